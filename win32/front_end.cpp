#include "front_end.h"

#include "accessible_name.h"
#include "menu.h"
#include "text.h"

#include <commctrl.h>

Win32FrontEnd::Win32FrontEnd()
    : core_(*this)
{
    RegisterFormClass(FormProcedure);
    CreateForm(FormOf(WindowId::Form1), WindowId::Form1, nullptr, MakeMenuBar(), this);
    results_.Attach(FormOf(WindowId::Form1).Control("Memo1"));
    Centre(FormOf(WindowId::Form1));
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
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            break;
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
    return static_cast<int>(message.wParam);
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
    if (!form.Placed) {
        Centre(form);
        form.Placed = true;
    }
    EnableWindow(main, FALSE);
    ShowWindow(form.Handle, SW_SHOW);
    SetFocus(form.LastFocus ? form.LastFocus : form.Control(TabStops(dialog).front()->Name));
    MSG message;
    while (IsWindowVisible(form.Handle)) {
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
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
    const HWND focused = GetFocus();
    if (IsChild(dialog.Handle, focused)) {
        dialog.LastFocus = focused;
    }
    // The main window is enabled before the dialog goes, so that Windows activates it.
    EnableWindow(FormOf(WindowId::Form1).Handle, TRUE);
    ShowWindow(dialog.Handle, SW_HIDE);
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
    const LRESULT caret = SendMessageW(memo, EM_LINEINDEX, caretLine, 0);
    SendMessageW(memo, EM_SETSEL, caret, caret);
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
                return frontEnd->Answer(form, message, wParam, lParam);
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
    case WM_DPICHANGED: {
        LayOut(form, LOWORD(wParam));
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(form.Handle, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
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
