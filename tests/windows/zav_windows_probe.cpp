// Looks at zav.exe's windows from another process, with Win32 calls only, and says what they
// really are against what the program core describes: the tests drive the program with keys
// and ask this what came of them.
//   zav_windows_probe version                  what Windows the program is told it runs on
//   zav_windows_probe layout FORM              the window's frame, client size, and every control's
//                                              place, size and caption, scaled to its DPI; no check
//                                              box's caption cut off
//   zav_windows_probe colours                  the results area's colours against the system's
//   zav_windows_probe menubar                  the menu bar against one of the core's captions
//   zav_windows_probe focus FORM               which control has the keyboard
//   zav_windows_probe state FORM CONTROL       checked or not, enabled or not, shown or not
//   zav_windows_probe text FORM CONTROL        the control's text
//   zav_windows_probe shown FORM               whether the window is shown
//   zav_windows_probe enabled FORM             whether the window takes input
//   zav_windows_probe close FORM               what a click on the title bar's close button does
//   zav_windows_probe minimize FORM            what a click on the title bar's minimize button does,
//                                              or, the window disabled, what Windows does to it
//                                              (the taskbar, Win+D)
//   zav_windows_probe restore FORM             what a click on the taskbar button of a minimized
//                                              program does
//   zav_windows_probe iconic FORM              whether the window is minimized
//   zav_windows_probe limit FORM CONTROL       how many characters an EDIT takes (EM_GETLIMITTEXT)
//   zav_windows_probe accessible FORM CONTROL  the name and role a screen reader reads, through
//                                              MSAA (oleacc) and UI Automation
// FORM is Form1, Form2 or Form3. A check that fails prints a FAIL line and ends with status 1.
#include "window_texts.h"

#include <initguid.h>
#include <windows.h>
#include <oleacc.h>
#include <uiautomationclient.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

int failures = 0;

void Fail(const std::string& what)
{
    std::printf("FAIL: %s\n", what.c_str());
    ++failures;
}

std::wstring Wide(std::string_view text)
{
    std::wstring wide(text.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                           static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(length));
    return wide;
}

std::string Narrow(std::wstring_view text)
{
    std::string narrow(text.size() * 3, '\0');
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(),
                                           static_cast<int>(narrow.size()), nullptr, nullptr);
    narrow.resize(static_cast<std::size_t>(length));
    return narrow;
}

std::wstring WindowString(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

WindowId FormNamed(std::string_view name)
{
    for (const WindowId id : {WindowId::Form1, WindowId::Form2, WindowId::Form3}) {
        if (Window(id).Name == name) {
            return id;
        }
    }
    std::printf("FAIL: no window is named %.*s\n", static_cast<int>(name.size()), name.data());
    std::exit(2);
}

HWND FindForm(WindowId id)
{
    const HWND window = FindWindowW(nullptr, Wide(Window(id).Caption).c_str());
    if (window == nullptr) {
        std::printf("FAIL: no window captioned \"%.*s\"\n", static_cast<int>(Window(id).Caption.size()),
                    Window(id).Caption.data());
        std::exit(1);
    }
    return window;
}

// Controls carry their place in the description as their id, from 100.
constexpr int FirstControlId = 100;

HWND FindControl(HWND form, WindowId id, std::string_view name)
{
    const auto& controls = Window(id).Controls;
    for (std::size_t index = 0; index < controls.size(); ++index) {
        if (controls[index].Name == name) {
            if (const HWND control = GetDlgItem(form, FirstControlId + static_cast<int>(index))) {
                return control;
            }
            break;
        }
    }
    std::printf("FAIL: %.*s has no control %.*s\n", static_cast<int>(Window(id).Name.size()), Window(id).Name.data(),
                static_cast<int>(name.size()), name.data());
    std::exit(1);
}

// The DPI the window is drawn at: its own where Windows says (Windows 10 and later), else the
// system's, which is every window's on older Windows.
UINT DpiOf(HWND window)
{
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    if (const auto getDpi = reinterpret_cast<GetDpiForWindowFunction>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")))) {
        return getDpi(window);
    }
    const HDC screen = GetDC(nullptr);
    const UINT dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    return dpi;
}

// This process sees every window's true pixels, as a program aware of each monitor's DPI does.
void BecomeDpiAware()
{
    using SetContextFunction = BOOL(WINAPI*)(HANDLE);
    if (const auto setContext = reinterpret_cast<SetContextFunction>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")))) {
        if (setContext(reinterpret_cast<HANDLE>(-4))) { // per monitor, version 2
            return;
        }
    }
    SetProcessDPIAware();
}

int Scaled(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(dpi), 96); }

// Within a pixel: the front end may round each edge or each size.
bool Near(long actual, int expected) { return std::labs(actual - expected) <= 1; }

RECT ClientRectOf(HWND control, HWND form)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::string Describe(const RECT& rect)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%ld, %ld), %ld x %ld", rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top);
    return text;
}

// The screen's pixels of a rectangle of it, row by row from the top.
std::vector<COLORREF> ScreenPixels(const RECT& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ before = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    std::vector<COLORREF> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const auto* row = static_cast<const DWORD*>(bits);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = RGB((row[i] >> 16) & 0xff, (row[i] >> 8) & 0xff, row[i] & 0xff); // the DIB is BGRX
    }
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

int Distance(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

// A check box's caption runs from its box to the right: cut off by the control's edge, its
// letters reach that edge; drawn whole, the last columns are background, as its top-right
// corner is. Read from the screen, whatever font the program took.
void CheckCaptionFits(const ControlText& control, HWND handle)
{
    if (control.Kind != ControlKind::CheckBox) {
        return;
    }
    RECT rect{};
    GetWindowRect(handle, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const std::vector<COLORREF> pixels = ScreenPixels(rect);
    if (width < 4 || height < 2) {
        Fail(std::string(control.Name) + " is too small to read");
        return;
    }
    const COLORREF background = pixels[static_cast<std::size_t>(width - 1)];
    for (int y = 0; y < height; ++y) {
        for (int x = width - 2; x < width; ++x) {
            if (Distance(pixels[static_cast<std::size_t>(y * width + x)], background) > 96) {
                Fail(std::string(control.Name) + "'s caption reaches its right edge: it is cut off");
                return;
            }
        }
    }
}

void CheckFrame(HWND form, const WindowText& text)
{
    const LONG style = GetWindowLongW(form, GWL_STYLE);
    const bool minimize = (style & WS_MINIMIZEBOX) != 0;
    if ((style & WS_SYSMENU) == 0 || (style & WS_CAPTION) != WS_CAPTION) {
        Fail(std::string(text.Name) + " has no title bar with a system menu");
    }
    if ((style & (WS_MAXIMIZEBOX | WS_THICKFRAME)) != 0) {
        Fail(std::string(text.Name) + " can be maximized or resized");
    }
    if (minimize != (text.Border == WindowBorder::Single)) {
        Fail(std::string(text.Name) + (minimize ? " can" : " cannot") + " be minimized");
    }
}

int Layout(WindowId id)
{
    const WindowText& text = Window(id);
    const HWND form = FindForm(id);
    const UINT dpi = DpiOf(form);
    std::printf("%s at %u dots per inch\n", text.Name.data(), dpi);
    CheckFrame(form, text);
    RECT client{};
    GetClientRect(form, &client);
    if (!Near(client.right, Scaled(text.ClientWidth, dpi)) || !Near(client.bottom, Scaled(text.ClientHeight, dpi))) {
        Fail(std::string(text.Name) + "'s client area is " + Describe(client) + ", not " +
             std::to_string(Scaled(text.ClientWidth, dpi)) + " x " + std::to_string(Scaled(text.ClientHeight, dpi)));
    }
    if (WindowString(form) != Wide(text.Caption)) {
        Fail(std::string(text.Name) + "'s caption reads \"" + Narrow(WindowString(form)) + "\"");
    }
    for (const ControlText& control : text.Controls) {
        const HWND handle = FindControl(form, id, control.Name);
        const RECT rect = ClientRectOf(handle, form);
        const Rect& want = control.Geometry;
        const bool placed = Near(rect.left, Scaled(want.X, dpi)) && Near(rect.top, Scaled(want.Y, dpi));
        // A label is as large as its text: only its place is the description's.
        const bool sized = want.Width == 0 ||
                           (Near(rect.right - rect.left, Scaled(want.Width, dpi)) &&
                            Near(rect.bottom - rect.top, Scaled(want.Height, dpi)));
        std::printf("  %-10s %s\n", control.Name.data(), Describe(rect).c_str());
        if (!placed || !sized) {
            const RECT wanted{Scaled(want.X, dpi), Scaled(want.Y, dpi), Scaled(want.X + want.Width, dpi),
                              Scaled(want.Y + want.Height, dpi)};
            Fail(std::string(control.Name) + " is at " + Describe(rect) + ", not at " + Describe(wanted));
        }
        const std::wstring caption = WindowString(handle);
        const bool shown = control.Kind == ControlKind::Button || control.Kind == ControlKind::CheckBox ||
                           control.Kind == ControlKind::Label;
        if (shown) {
            if (caption != Wide(control.Caption)) {
                Fail(std::string(control.Name) + "'s caption reads \"" + Narrow(caption) + "\"");
            }
            CheckCaptionFits(control, handle);
        }
        const bool tabStop = (GetWindowLongW(handle, GWL_STYLE) & WS_TABSTOP) != 0;
        if (tabStop != (control.TabOrder != NoTabStop) && !control.Fixed) {
            Fail(std::string(control.Name) + (tabStop ? " is" : " is not") + " a tab stop");
        }
    }
    return failures == 0 ? 0 : 1;
}

COLORREF ScreenPixel(POINT point)
{
    const HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

std::string Hex(COLORREF colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

// The results area is the system's window colour, as an editable text is, not the button face
// Windows gives a read-only one; its text is the window text colour. Read from the screen, on
// its right, past the end of its longest line, and along its text.
int Colours()
{
    const HWND form = FindForm(WindowId::Form1);
    const HWND memo = FindControl(form, WindowId::Form1, "Memo1");
    if (!IsWindowVisible(memo)) {
        Fail("the results area is not shown");
        return 1;
    }
    RECT rect{};
    GetClientRect(memo, &rect);
    POINT empty{rect.right - Scaled(12, DpiOf(form)), rect.bottom / 2};
    ClientToScreen(memo, &empty);
    const COLORREF background = ScreenPixel(empty);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    std::printf("results area background %s; window colour %s, button face %s, window text %s\n",
                Hex(background).c_str(), Hex(window).c_str(), Hex(GetSysColor(COLOR_BTNFACE)).c_str(),
                Hex(GetSysColor(COLOR_WINDOWTEXT)).c_str());
    if (background != window) {
        Fail("the results area's background is " + Hex(background) + ", not the window colour " + Hex(window));
    }
    // The text: somewhere along the left of the lines, the window text colour.
    bool text = false;
    for (int y = 2; y < rect.bottom && !text; ++y) {
        for (int x = 2; x < rect.right / 3 && !text; ++x) {
            POINT point{x, y};
            ClientToScreen(memo, &point);
            text = ScreenPixel(point) == GetSysColor(COLOR_WINDOWTEXT);
        }
    }
    if (!text) {
        Fail("no pixel of the results area is in the window text colour");
    }
    return failures == 0 ? 0 : 1;
}

int Focus(WindowId id)
{
    const HWND form = FindForm(id);
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info) || info.hwndFocus == nullptr) {
        std::printf("none\n");
        return 0;
    }
    const auto& controls = Window(id).Controls;
    const int index = GetDlgCtrlID(info.hwndFocus) - FirstControlId;
    if (GetParent(info.hwndFocus) == form && index >= 0 && index < static_cast<int>(controls.size())) {
        std::printf("%s\n", controls[static_cast<std::size_t>(index)].Name.data());
    } else {
        std::printf("%s\n", info.hwndFocus == form ? "the window" : "elsewhere");
    }
    return 0;
}

int State(WindowId id, std::string_view name)
{
    const HWND control = FindControl(FindForm(id), id, name);
    const LRESULT check = SendMessageW(control, BM_GETCHECK, 0, 0);
    std::printf("%s %s %s\n", check == BST_CHECKED ? "checked" : "unchecked",
                IsWindowEnabled(control) ? "enabled" : "disabled", IsWindowVisible(control) ? "shown" : "hidden");
    return 0;
}

// Menus live in their program's own memory under Wine, where no other program reads them. So the
// menu bar is compared with one this probe makes from the core's captions, in a window of the
// same width at the same DPI, drawn by the same Windows: the two bars are the same pixels only if
// the captions, their order and their access keys' underlines are.
LRESULT CALLBACK PlainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

// The band of the screen between a window's top edge as it is drawn and its client area:
// the menu bar, the window manager's frame being none here.
RECT MenuBand(HWND window, int height)
{
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    RECT client{};
    GetClientRect(window, &client);
    return {origin.x, origin.y - height, origin.x + client.right, origin.y};
}

int MenuBar()
{
    const HWND form = FindForm(WindowId::Form1);
    const UINT dpi = DpiOf(form);
    const HMENU bar = CreateMenu();
    for (const MenuText& menu : MainMenu()) {
        const HMENU popup = CreatePopupMenu();
        for (const MenuItemText& item : menu.Items) {
            AppendMenuW(popup, MF_STRING, 1, Wide(item.Caption).c_str());
        }
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), Wide(menu.Caption).c_str());
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = PlainProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"ZavProbeMenu";
    RegisterClassW(&windowClass);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, Scaled(Window(WindowId::Form1).ClientWidth, dpi), Scaled(60, dpi)};
    AdjustWindowRect(&frame, style, TRUE);
    const HWND mine = CreateWindowW(L"ZavProbeMenu", L"zav_windows_probe", style, 0, 0, frame.right - frame.left,
                                    frame.bottom - frame.top, nullptr, bar, windowClass.hInstance, nullptr);
    ShowWindow(mine, SW_SHOWNOACTIVATE);
    UpdateWindow(mine);
    // Drawn once the messages that show it have been handled.
    const ULONGLONG until = GetTickCount64() + 1000;
    while (GetTickCount64() < until) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        Sleep(20);
    }
    MENUBARINFO info{};
    info.cbSize = sizeof info;
    GetMenuBarInfo(mine, OBJID_MENU, 0, &info);
    const int height = info.rcBar.bottom - info.rcBar.top;
    RECT client{};
    GetClientRect(form, &client);
    RECT ownClient{};
    GetClientRect(mine, &ownClient);
    if (height <= 0 || client.right != ownClient.right) {
        Fail("the probe's own menu bar could not be made like the main window's");
        return 1;
    }
    const std::vector<COLORREF> theirs = ScreenPixels(MenuBand(form, height));
    const std::vector<COLORREF> ours = ScreenPixels(MenuBand(mine, height));
    std::size_t differing = 0;
    for (std::size_t i = 0; i < theirs.size(); ++i) {
        differing += theirs[i] != ours[i];
    }
    std::printf("menu bar: %ld x %d pixels, %zu of them unlike the bar of the core's captions\n",
                static_cast<long>(client.right), height, differing);
    if (differing != 0) {
        Fail("the main window's menu bar is not drawn as the core's captions are");
    }
    DestroyWindow(mine);
    return failures == 0 ? 0 : 1;
}

// What Windows's own client interfaces hand over from the program: MSAA's name and role
// (oleacc's numbers), then UI Automation's name and control type.
int Accessible(HWND control)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    IAccessible* object = nullptr;
    if (SUCCEEDED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                             reinterpret_cast<void**>(&object)))) {
        BSTR name = nullptr;
        VARIANT role{};
        object->get_accName(self, &name);
        object->get_accRole(self, &role);
        std::printf("MSAA \"%s\" %ld\n", name ? Narrow(name).c_str() : "", role.vt == VT_I4 ? role.lVal : -1L);
        SysFreeString(name);
        object->Release();
    } else {
        std::printf("MSAA none\n");
    }
    IUIAutomation* automation = nullptr;
    IUIAutomationElement* element = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                                   reinterpret_cast<void**>(&automation))) &&
        SUCCEEDED(automation->ElementFromHandle(control, &element)) && element) {
        BSTR name = nullptr;
        CONTROLTYPEID type = 0;
        element->get_CurrentName(&name);
        element->get_CurrentControlType(&type);
        std::printf("UIA \"%s\" %d\n", name ? Narrow(name).c_str() : "", type);
        SysFreeString(name);
        element->Release();
    } else {
        std::printf("UIA none\n");
    }
    if (automation) {
        automation->Release();
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    BecomeDpiAware();
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "version") {
        using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
        const auto getVersion = reinterpret_cast<RtlGetVersionFunction>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
        OSVERSIONINFOW version{};
        version.dwOSVersionInfoSize = sizeof version;
        if (getVersion == nullptr || getVersion(&version) != 0) {
            std::printf("FAIL: RtlGetVersion says nothing\n");
            return 1;
        }
        std::printf("%lu.%lu.%lu\n", version.dwMajorVersion, version.dwMinorVersion, version.dwBuildNumber);
        return 0;
    }
    if (command == "colours") {
        return Colours();
    }
    if (command == "menubar") {
        return MenuBar();
    }
    if (argc > 2) {
        const WindowId id = FormNamed(argv[2]);
        if (command == "layout") {
            return Layout(id);
        }
        if (command == "focus") {
            return Focus(id);
        }
        if (command == "shown") {
            std::printf("%s\n", IsWindowVisible(FindForm(id)) ? "shown" : "hidden");
            return 0;
        }
        if (command == "enabled") {
            std::printf("%s\n", IsWindowEnabled(FindForm(id)) ? "enabled" : "disabled");
            return 0;
        }
        if (command == "close") {
            PostMessageW(FindForm(id), WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        }
        if (command == "minimize") {
            const HWND form = FindForm(id);
            if (IsWindowEnabled(form)) {
                PostMessageW(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            } else {
                ShowWindowAsync(form, SW_MINIMIZE);
            }
            return 0;
        }
        if (command == "restore") {
            ShowWindowAsync(FindForm(id), SW_RESTORE);
            return 0;
        }
        if (command == "iconic") {
            std::printf("%s\n", IsIconic(FindForm(id)) ? "minimized" : "not minimized");
            return 0;
        }
        if (argc > 3 && command == "accessible") {
            return Accessible(FindControl(FindForm(id), id, argv[3]));
        }
        if (argc > 3 && command == "limit") {
            std::printf("%lu\n", static_cast<unsigned long>(SendMessageW(
                                      FindControl(FindForm(id), id, argv[3]), EM_GETLIMITTEXT, 0, 0)));
            return 0;
        }
        if (argc > 3 && command == "state") {
            return State(id, argv[3]);
        }
        if (argc > 3 && command == "text") {
            std::printf("%s\n", Narrow(WindowString(FindControl(FindForm(id), id, argv[3]))).c_str());
            return 0;
        }
    }
    std::printf("usage: zav_windows_probe version|colours|menubar|layout FORM|focus FORM|shown FORM|enabled FORM|close FORM|"
                "minimize FORM|restore FORM|iconic FORM|state FORM CONTROL|text FORM CONTROL|limit FORM CONTROL|"
                "accessible FORM CONTROL\n");
    return 2;
}
