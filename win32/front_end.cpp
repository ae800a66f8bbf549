#include "front_end.h"

#include "accessible_name.h"
#include "failure.h"
#include "menu.h"
#include "text.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// Sent from Windows 10 1703 on, before WM_DPICHANGED; Windows 7's headers lack it.
constexpr UINT WmGetDpiScaledSize = 0x02E4;

} // namespace

Win32FrontEnd::Win32FrontEnd()
    : core_(*this)
{
    RegisterFormClass(FormProcedure);
    CreateForm(FormOf(WindowId::Form1), WindowId::Form1, nullptr,
               Checked(MakeMenuBar(), L"la création de la barre de menus (CreateMenu)"), this);
    results_.Attach(FormOf(WindowId::Form1).Control("Memo1"));
    PlaceOnMonitorOf(FormOf(WindowId::Form1), nullptr);
    Redraw();
}

void Win32FrontEnd::MakeDialogs()
{
    if (dialogsMade_) {
        return;
    }
    dialogsMade_ = true;
    const HWND main = FormOf(WindowId::Form1).Handle;
    CreateForm(FormOf(WindowId::Form2), WindowId::Form2, main, nullptr, this);
    CreateForm(FormOf(WindowId::Form3), WindowId::Form3, main, nullptr, this);
    ShowCheckBox();
}

int Win32FrontEnd::Run()
{
    ShowWindow(FormOf(WindowId::Form1).Handle, SW_SHOWNORMAL);
    const HWND memo = FormOf(WindowId::Form1).Control("Memo1");
    MSG message;
    while (true) {
        // The dialogs are made as soon as the main window is drawn and no message waits: before
        // any key or click is answered, but after the window the user waits for.
        if (!dialogsMade_ && !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            MakeDialogs();
        }
        if (const BOOL got = GetMessageW(&message, nullptr, 0, 0); got <= 0) {
            // WM_QUIT's code, or a failure, which leaves message as it was.
            return got == 0 ? static_cast<int>(message.wParam) : 1;
        }
        // An EDIT does not select all on Ctrl+A by itself before Windows 8.
        if (message.hwnd == memo && message.message == WM_KEYDOWN && message.wParam == 'A' &&
            GetKeyState(VK_CONTROL) < 0) {
            SendMessageW(memo, EM_SETSEL, 0, -1);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32FrontEnd::Redraw()
{
    const Form& main = FormOf(WindowId::Form1);
    ShowMenuState(main.Handle, core_);
    results_.Show();
    const HWND memo = main.Control("Memo1");
    if (core_.ResultsShown() && !resultsNamed_) {
        // No label names the results: the band above them stays empty. Named when first shown,
        // as no screen reader reaches them before, so that start-up does not wait for COM.
        SetAccessibleName(memo, ResultsName);
        resultsNamed_ = true;
    }
    ShowWindow(memo, core_.ResultsShown() ? SW_SHOWNA : SW_HIDE);
    SendMessageW(main.Control("StatusBar1"), SB_SETTEXTW, SB_SIMPLEID,
                 reinterpret_cast<LPARAM>(Wide(core_.StatusText()).c_str()));
    ShowCheckBox();
    if (core_.SearchRunning()) {
        // The search takes no message until it ends: what it starts with is painted now, the
        // status bar and the results area included.
        RedrawWindow(main.Handle, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

void Win32FrontEnd::ShowCheckBox()
{
    if (dialogsMade_) {
        SendMessageW(FormOf(WindowId::Form3).Control("CheckBox1"), BM_SETCHECK,
                     core_.AllDifferentChecked() ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void Win32FrontEnd::ShowModal(WindowId dialog)
{
    MakeDialogs();
    Form& form = FormOf(dialog);
    const HWND main = FormOf(WindowId::Form1).Handle;
    if (dialog == WindowId::Form2 && !pictureNamed_) {
        // A screen reader reads the picture as a graphic with its name, once it can be reached.
        SetAccessibleGraphic(form.Control("Image1"), TitlePictureName);
        pictureNamed_ = true;
    }
    PlaceOnMonitorOf(form, main);
    form.Open = true;
    EnableWindow(main, FALSE);
    ShowWindow(form.Handle, SW_SHOW);
    FocusInDialog(form);
    // As Windows's dialog manager does: focus rectangles and access keys shown when the dialog
    // was opened by the keyboard, hidden after a click.
    SendMessageW(form.Handle, WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
    // Modal until the core closes it, whatever hides and shows it meanwhile (a minimized owner).
    MSG message;
    while (form.Open) {
        if (const BOOL got = GetMessageW(&message, nullptr, 0, 0); got <= 0) {
            PostQuitMessage(got == 0 ? static_cast<int>(message.wParam) : 1);
            break;
        }
        // The core answers Enter, Space, Escape and access keys; Windows's own dialog keys
        // (Tab, arrows) come next, and never see a character, so that they press no button.
        if (AnswerDialogKey(form, message)) {
            continue;
        }
        const bool character = message.message == WM_CHAR || message.message == WM_SYSCHAR;
        if (character || !IsDialogMessageW(form.Handle, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    EnableWindow(main, TRUE);
}

void Win32FrontEnd::HideDialog(Form& dialog)
{
    dialog.Open = false;
    // The main window is enabled before the dialog goes, so that Windows activates it.
    EnableWindow(FormOf(WindowId::Form1).Handle, TRUE);
    ShowWindow(dialog.Handle, SW_HIDE);
}

void Win32FrontEnd::FocusInDialog(Form& dialog)
{
    SetFocus(dialog.LastFocus ? dialog.LastFocus : dialog.Control(TabStops(dialog.Id).front()->Name));
}

Form* Win32FrontEnd::OpenDialog()
{
    for (Form& form : forms_) {
        if (form.Open) {
            return &form;
        }
    }
    return nullptr;
}

void Win32FrontEnd::Close(WindowId window)
{
    if (window == WindowId::Form1) {
        DestroyWindow(FormOf(window).Handle);
    } else {
        HideDialog(FormOf(window));
    }
}

void Win32FrontEnd::FocusResults(std::size_t caretLine)
{
    const HWND memo = FormOf(WindowId::Form1).Control("Memo1");
    SetFocus(memo);
    // The view goes to the end first; placing the caret afterwards does not scroll it back.
    const LPARAM end = GetWindowTextLengthW(memo);
    SendMessageW(memo, EM_SETSEL, end, end);
    SendMessageW(memo, EM_SCROLLCARET, 0, 0);
    // The core's line is a line of the text: EM_LINEINDEX would count the lines as wrapped.
    const std::string& text = results_.Text();
    std::size_t start = 0;
    for (std::size_t line = 0; line < caretLine && start < text.size(); ++line) {
        start = std::min(text.find('\n', start), text.size() - 1) + 1;
    }
    // The EDIT counts UTF-16 units.
    const int caret = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(start), nullptr, 0);
    SendMessageW(memo, EM_SETSEL, static_cast<WPARAM>(caret), caret);
}

void Win32FrontEnd::Clicked(Form& form, HWND control)
{
    const std::optional<std::size_t> index = form.ControlIndex(control);
    if (!index) {
        return;
    }
    const ControlText& text = form.Text().Controls[*index];
    if (text.Kind == ControlKind::Button) {
        core_.PressOk(form.Id);
    } else if (text.Name == "CheckBox1") {
        core_.SetAllDifferentChecked(SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
    }
}

LRESULT CALLBACK Win32FrontEnd::FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* frontEnd = reinterpret_cast<Win32FrontEnd*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (frontEnd) {
        for (Form& form : frontEnd->forms_) {
            if (form.Handle == window) {
                // No exception may cross USER32's callbacks back into Windows.
                try {
                    return frontEnd->Answer(form, message, wParam, lParam);
                } catch (const std::exception& error) {
                    FailWith(L"le programme", error.what());
                } catch (...) {
                    FailWith(L"le programme");
                }
            }
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32FrontEnd::Answer(Form& form, UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool main = form.Id == WindowId::Form1;
    switch (message) {
    case WM_COMMAND:
        if (lParam == 0) {
            if (const std::optional<ItemId> item = ItemOfCommand(LOWORD(wParam)); item && HIWORD(wParam) == 0) {
                core_.Choose(*item);
            }
        } else if (HIWORD(wParam) == BN_CLICKED) {
            Clicked(form, reinterpret_cast<HWND>(lParam));
        }
        return 0;
    case WM_CTLCOLORSTATIC:
        // A read-only EDIT asks for the button face; the results are in the window colour.
        if (main && reinterpret_cast<HWND>(lParam) == form.Control("Memo1")) {
            const HDC context = reinterpret_cast<HDC>(wParam);
            SetTextColor(context, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(context, GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        break;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        picture_.Draw(item->hDC, item->rcItem, form.Dpi);
        return TRUE;
    }
    case WmGetDpiScaledSize:
        // The frame and menu bar do not scale as the client area does: the size it needs.
        *reinterpret_cast<SIZE*>(lParam) = FrameSize(form, LOWORD(wParam));
        return TRUE;
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        const POINT topLeft{suggested->left, suggested->top};
        LayOut(form, LOWORD(wParam), &topLeft);
        return 0;
    }
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
        // Captions, menu bars and borders may have changed height: the client area stays.
        LayOut(form, form.Dpi);
        break;
    case WM_SYSCOLORCHANGE:
        // Top-level windows pass it on to the common controls, which keep their own colours.
        for (const HWND control : form.Controls) {
            SendMessageW(control, message, wParam, lParam);
        }
        break;
    case WM_SYSCOMMAND:
        // An owned window minimized alone leaves the disabled main window in the way: the whole
        // program is minimized, and restored with the dialog, as Windows's own dialogs are.
        if (!main && (wParam & 0xFFF0) == SC_MINIMIZE) {
            ShowWindow(FormOf(WindowId::Form1).Handle, SW_MINIMIZE);
            return 0;
        }
        break;
    case WM_SIZE:
        if (main && wParam != SIZE_MINIMIZED) {
            if (Form* dialog = OpenDialog()) {
                ShowWindow(dialog->Handle, SW_SHOW);
                SetActiveWindow(dialog->Handle);
            }
        }
        break;
    case WM_ACTIVATE:
        // A dialog keeps its focus while another window is active, as the dialog manager does.
        if (!main) {
            if (LOWORD(wParam) == WA_INACTIVE) {
                if (const HWND focused = GetFocus(); IsChild(form.Handle, focused)) {
                    form.LastFocus = focused;
                }
            } else {
                FocusInDialog(form);
            }
            return 0;
        }
        break;
    case WM_SETFOCUS:
        // Back from a dialog or another program, the keyboard is where the results are.
        if (main && IsWindowVisible(form.Control("Memo1"))) {
            SetFocus(form.Control("Memo1"));
            return 0;
        }
        break;
    case WM_CLOSE:
        // A dialog closed by its title bar applies nothing.
        Close(form.Id);
        return 0;
    case WM_DESTROY:
        if (main) {
            PostQuitMessage(0);
        }
        return 0;
    }
    return DefWindowProcW(form.Handle, message, wParam, lParam);
}
