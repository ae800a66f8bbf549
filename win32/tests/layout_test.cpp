// Builds the three windows as zav.exe does, in this process, and checks with Win32 calls what
// Windows does to them and what the program does back:
// - each window moved to other DPIs as Windows does when a window goes to another monitor
//   (WM_GETDPISCALEDSIZE, then WM_DPICHANGED with the rectangle to take), taller captions and
//   menu bars (WM_SETTINGCHANGE) and a new theme (WM_THEMECHANGED): every control where the
//   core places it, scaled to that DPI, with its font at that DPI and weight, and each window's
//   client area the core's, scaled; system colours passed on to the common controls;
// - each dialog shown modally while Windows hides and shows it (its owner minimized and
//   restored, the dialog minimized by its own button), its keys still working, the main window
//   disabled throughout; focus cues set up as the dialog manager does; Alt+O pressing OK; a
//   dialog placed on the main window's monitor, inside its work area, after a move;
// - Ctrl+A selecting all the results on an EDIT that does not do it itself (Windows 7's);
// - the caret on the core's line of the results with a font that wraps them;
// - a window class that cannot be registered, and memory running out inside a window procedure,
//   said in a message box, status 1 (this program started again as the fixture that makes each
//   happen).
// What Wine cannot show is checked against Microsoft's documented behaviour. A mismatch prints
// a FAIL line; the status is 1.
//   zav_windows_layout.exe          (under Wine: tests/windows/wine-run.sh zav_windows_layout.exe)
#include "forms.h"
#include "front_end.h"
#include "menu.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

// The fixture's allocator: every allocation fails once allocationsFail is set.
namespace {
bool allocationsFail = false;
}

void* operator new(std::size_t size)
{
    if (!allocationsFail) {
        if (void* memory = HeapAlloc(GetProcessHeap(), 0, size ? size : 1)) {
            return memory;
        }
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    if (memory) {
        HeapFree(GetProcessHeap(), 0, memory);
    }
}

void operator delete(void* memory, std::size_t) noexcept
{
    operator delete(memory);
}

namespace {

int failures = 0;

void Fail(const std::string& what)
{
    std::printf("FAIL: %s\n", what.c_str());
    ++failures;
}

// Within a pixel: each edge and size is rounded on its own.
bool Near(long actual, int expected)
{
    return std::labs(actual - expected) <= 1;
}

std::string At(const WindowText& window, const ControlText& control, UINT dpi)
{
    return std::string(window.Name) + "." + std::string(control.Name) + " at " + std::to_string(dpi) + " DPI";
}

void CheckControl(HWND form, const WindowText& window, std::size_t index, UINT dpi)
{
    const ControlText& control = window.Controls[index];
    const HWND handle = GetDlgItem(form, FirstControlId + static_cast<int>(index));
    RECT rect{};
    GetWindowRect(handle, &rect);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
    const Rect& want = control.Geometry;
    const bool placed = Near(rect.left, Scaled(want.X, dpi)) && Near(rect.top, Scaled(want.Y, dpi));
    // A label is as large as its text.
    const bool sized = want.Width == 0 || (Near(rect.right - rect.left, Scaled(want.Width, dpi)) &&
                                           Near(rect.bottom - rect.top, Scaled(want.Height, dpi)));
    if (!placed || !sized) {
        Fail(At(window, control, dpi) + ": (" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + "), " +
             std::to_string(rect.right - rect.left) + " x " + std::to_string(rect.bottom - rect.top));
    }
    if (control.Kind == ControlKind::Frame || control.Kind == ControlKind::Line ||
        control.Kind == ControlKind::Picture) {
        return; // no text, no font
    }
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(handle, WM_GETFONT, 0, 0)), sizeof font, &font);
    if (font.lfHeight != -Scaled(control.Font.PixelSize, dpi)) {
        Fail(At(window, control, dpi) + ": font height " + std::to_string(font.lfHeight));
    }
    if ((font.lfWeight >= FW_BOLD) != control.Font.Bold) {
        Fail(At(window, control, dpi) + ": font weight " + std::to_string(font.lfWeight));
    }
}

void CheckWindow(HWND form, const WindowText& window, UINT dpi)
{
    RECT client{};
    GetClientRect(form, &client);
    const bool wide = Near(client.right, Scaled(window.ClientWidth, dpi));
    if (!wide || !Near(client.bottom, Scaled(window.ClientHeight, dpi))) {
        Fail(std::string(window.Name) + " at " + std::to_string(dpi) + " DPI: client area " +
             std::to_string(client.right) + " x " + std::to_string(client.bottom));
    }
    for (std::size_t index = 0; index < window.Controls.size(); ++index) {
        CheckControl(form, window, index, dpi);
    }
}

HWND ControlOf(HWND form, WindowId id, std::string_view name)
{
    return GetDlgItem(form, FirstControlId + static_cast<int>(&Control(id, name) - Window(id).Controls.data()));
}

// Windows's frame around a client area shrinks it when captions and menu bars grow; the window
// must then size itself again. Windows redraws every frame with the new metrics before it
// broadcasts the change, which SWP_FRAMECHANGED does here.
void CheckSettingsChange(Win32FrontEnd& frontEnd, UINT message, const char* what)
{
    NONCLIENTMETRICSW before{};
    before.cbSize = sizeof before;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof before, &before, 0);
    NONCLIENTMETRICSW taller = before;
    taller.iCaptionHeight += 12;
    taller.iMenuHeight += 12;
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof taller, &taller, 0);
    for (const WindowId id : {WindowId::Form1, WindowId::Form2, WindowId::Form3}) {
        const HWND form = frontEnd.Handle(id);
        SetWindowPos(form, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        SendMessageW(form, message, SPI_SETNONCLIENTMETRICS, reinterpret_cast<LPARAM>(L"WindowMetrics"));
        RECT client{};
        GetClientRect(form, &client);
        const UINT dpi = WindowDpi(form);
        if (!Near(client.right, Scaled(Window(id).ClientWidth, dpi)) ||
            !Near(client.bottom, Scaled(Window(id).ClientHeight, dpi))) {
            Fail(std::string(Window(id).Name) + " after " + what + " with taller captions and menus: client area " +
                 std::to_string(client.right) + " x " + std::to_string(client.bottom));
        }
    }
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof before, &before, 0);
    for (const WindowId id : {WindowId::Form1, WindowId::Form2, WindowId::Form3}) {
        const HWND form = frontEnd.Handle(id);
        SetWindowPos(form, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        SendMessageW(form, message, SPI_SETNONCLIENTMETRICS, reinterpret_cast<LPARAM>(L"WindowMetrics"));
        CheckWindow(form, Window(id), WindowDpi(form));
    }
}

// A top-level window passes WM_SYSCOLORCHANGE on to its common controls (the status bar).
WNDPROC statusBarProcedure = nullptr;
bool statusBarToldColours = false;
LRESULT CALLBACK StatusBarSpy(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    statusBarToldColours = statusBarToldColours || message == WM_SYSCOLORCHANGE;
    return CallWindowProcW(statusBarProcedure, window, message, wParam, lParam);
}

void CheckColoursPassedOn(Win32FrontEnd& frontEnd)
{
    const HWND main = frontEnd.Handle(WindowId::Form1);
    const HWND bar = ControlOf(main, WindowId::Form1, "StatusBar1");
    statusBarProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StatusBarSpy)));
    SendMessageW(main, WM_SYSCOLORCHANGE, 0, 0);
    SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(statusBarProcedure));
    if (!statusBarToldColours) {
        Fail("WM_SYSCOLORCHANGE is not passed on to the status bar");
    }
}

// What happens, step by step from a timer, while a dialog is shown modally: what a user or
// Windows does meanwhile. After the last step the dialog must have closed; if it is still open
// a second later, this closes it, and that is a failure.
struct Scenario {
    std::vector<std::function<void()>> Steps;
    std::size_t Done = 0;
    int TicksAfter = 0;
    Win32FrontEnd* FrontEnd = nullptr;
    WindowId Dialog{};
};
Scenario* scenario = nullptr;

void CALLBACK NextStep(HWND, UINT, UINT_PTR, DWORD)
{
    if (scenario->Done < scenario->Steps.size()) {
        scenario->Steps[scenario->Done++]();
    } else if (++scenario->TicksAfter == 10) {
        scenario->FrontEnd->Close(scenario->Dialog);
    }
}

// Runs the dialog modally through the steps; true when it closed by the last one.
bool RunModal(Win32FrontEnd& frontEnd, WindowId dialog, std::vector<std::function<void()>> steps, const std::string& what)
{
    Scenario run{std::move(steps), 0, 0, &frontEnd, dialog};
    scenario = &run;
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, NextStep);
    frontEnd.ShowModal(dialog);
    KillTimer(nullptr, timer);
    scenario = nullptr;
    const HWND main = frontEnd.Handle(WindowId::Form1);
    if (run.Done != run.Steps.size() || run.TicksAfter >= 10) {
        Fail(std::string(Window(dialog).Name) + ", " + what + ": the modal loop ended after " +
             std::to_string(run.Done) + " of " + std::to_string(run.Steps.size()) + " steps" +
             (run.TicksAfter >= 10 ? ", the dialog still open" : ""));
        return false;
    }
    if (!IsWindowEnabled(main) || IsWindowVisible(frontEnd.Handle(dialog))) {
        Fail(std::string(Window(dialog).Name) + ", " + what + ": the main window is not enabled again");
    }
    return true;
}

void Key(UINT message, WPARAM key)
{
    PostMessageW(GetFocus(), message, key, 0);
}

// The keys that close each dialog as the core says: Escape the About box, Enter on OK the
// constraints dialog.
void CloseByKey(WindowId dialog)
{
    Key(WM_KEYDOWN, dialog == WindowId::Form2 ? VK_ESCAPE : VK_RETURN);
}

void ExpectModal(Win32FrontEnd& frontEnd, WindowId dialog, const std::string& when)
{
    const HWND form = frontEnd.Handle(dialog);
    if (IsWindowEnabled(frontEnd.Handle(WindowId::Form1))) {
        Fail(std::string(Window(dialog).Name) + ": the main window takes input " + when);
    }
    if (!IsWindowVisible(form) || IsIconic(form)) {
        Fail(std::string(Window(dialog).Name) + " is not shown " + when);
    }
    if (GetFocus() != ControlOf(form, dialog, "Button1")) {
        Fail(std::string(Window(dialog).Name) + ": the focus is not back on OK " + when);
    }
}

// The dialog manager sends WM_CHANGEUISTATE with UIS_INITIALIZE to a dialog it shows, so that
// Windows shows the focus cues when the keyboard opened it. Wine keeps no UI state to read back.
HWND watchedDialog = nullptr;
bool cuesInitialised = false;
LRESULT CALLBACK WatchUiState(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->hwnd == watchedDialog && sent->message == WM_CHANGEUISTATE &&
        LOWORD(sent->wParam) == UIS_INITIALIZE) {
        cuesInitialised = true;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CheckDialogs(Win32FrontEnd& frontEnd)
{
    const HWND main = frontEnd.Handle(WindowId::Form1);
    for (const WindowId id : {WindowId::Form2, WindowId::Form3}) {
        const HWND form = frontEnd.Handle(id);
        watchedDialog = form;
        cuesInitialised = false;
        const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, WatchUiState, nullptr, GetCurrentThreadId());
        RunModal(frontEnd, id,
                 {[&] { ShowWindow(form, SW_HIDE); }, // as Windows does to the windows of a minimized owner
                  [&] { ShowWindow(form, SW_SHOW); },
                  [&] { ExpectModal(frontEnd, id, "after it was hidden and shown again"); },
                  [&] { CloseByKey(id); }},
                 "hidden and shown again");
        UnhookWindowsHookEx(hook);
        if (!cuesInitialised) {
            Fail(std::string(Window(id).Name) + ": no WM_CHANGEUISTATE with UIS_INITIALIZE when shown");
        }
        RunModal(frontEnd, id,
                 {[&] { ShowWindow(main, SW_MINIMIZE); },
                  [&] { ShowWindow(main, SW_RESTORE); },
                  [&] { ExpectModal(frontEnd, id, "after the main window was minimized and restored"); },
                  [&] { CloseByKey(id); }},
                 "the main window minimized and restored");
    }
    const HWND about = frontEnd.Handle(WindowId::Form2);
    RunModal(frontEnd, WindowId::Form2,
             {[&] { SendMessageW(about, WM_SYSCOMMAND, SC_MINIMIZE, 0); },
              [&] {
                  if (!IsIconic(main) || IsIconic(about)) {
                      Fail("the About box minimized alone by its own button, not the program");
                  }
                  ShowWindow(main, SW_RESTORE);
              },
              [&] { ExpectModal(frontEnd, WindowId::Form2, "after it was minimized by its button and restored"); },
              [&] { CloseByKey(WindowId::Form2); }},
             "minimized by its own button");
    // Alt+O presses OK, as its access key says, rather than only focusing it.
    RunModal(frontEnd, WindowId::Form3, {[] { Key(WM_SYSKEYDOWN, 'O'); }}, "Alt+O");
    // Left where no monitor is any longer (undocked), and the main window moved: the dialog
    // opens inside the main window's monitor's work area.
    SetWindowPos(about, nullptr, -5000, -5000, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(main, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT shown{};
    RunModal(frontEnd, WindowId::Form2, {[&] { GetWindowRect(about, &shown); }, [] { CloseByKey(WindowId::Form2); }},
             "after the main window moved");
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(main, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    if (shown.left < work.left || shown.top < work.top || shown.right > work.right || shown.bottom > work.bottom) {
        Fail("Form2 opens at (" + std::to_string(shown.left) + ", " + std::to_string(shown.top) +
             "), outside the main window's monitor's work area");
    }
}

// Windows 7's EDIT does nothing with Ctrl+A: played here by an EDIT that drops it.
WNDPROC editProcedure = nullptr;
LRESULT CALLBACK EditWithoutSelectAll(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == WM_KEYDOWN && wParam == 'A') || (message == WM_CHAR && wParam == 1)) {
        return 0;
    }
    return CallWindowProcW(editProcedure, window, message, wParam, lParam);
}

void CheckSelectAll(Win32FrontEnd& frontEnd)
{
    const HWND memo = ControlOf(frontEnd.Handle(WindowId::Form1), WindowId::Form1, "Memo1");
    SetWindowTextW(memo, L"SEND\r\nMORE\r\nMONEY");
    SendMessageW(memo, EM_SETSEL, 0, 0);
    editProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(memo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditWithoutSelectAll)));
    BYTE keys[256]{};
    GetKeyboardState(keys);
    const BYTE before = keys[VK_CONTROL];
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    PostMessageW(memo, WM_KEYDOWN, 'A', 0);
    PostQuitMessage(7);
    const int status = frontEnd.Run();
    keys[VK_CONTROL] = before;
    SetKeyboardState(keys);
    SetWindowLongPtrW(memo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editProcedure));
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(memo, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (start != 0 || end != static_cast<DWORD>(GetWindowTextLengthW(memo))) {
        Fail("Ctrl+A in the results selects " + std::to_string(start) + " to " + std::to_string(end));
    }
    if (status != 7) {
        Fail("Run returns " + std::to_string(status) + ", not WM_QUIT's code 7");
    }
}

// The caret goes to the start of the core's line of the text, however the EDIT wraps it: the
// same character with a font so wide that every line wraps as with the window's own.
DWORD CaretAfterSearch(Win32FrontEnd& frontEnd)
{
    const HWND main = frontEnd.Handle(WindowId::Form1);
    SendMessageW(main, WM_COMMAND, CommandId(ItemId::RsolutionavecuneoptimisationMAX1), 0);
    DWORD start = 0;
    SendMessageW(ControlOf(main, WindowId::Form1, "Memo1"), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return start;
}

void CheckCaretLine(Win32FrontEnd& frontEnd)
{
    const HWND memo = ControlOf(frontEnd.Handle(WindowId::Form1), WindowId::Form1, "Memo1");
    const DWORD unwrapped = CaretAfterSearch(frontEnd);
    const HFONT own = reinterpret_cast<HFONT>(SendMessageW(memo, WM_GETFONT, 0, 0));
    const HFONT wide = CreateFontW(-40, 30, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Courier New");
    SendMessageW(memo, WM_SETFONT, reinterpret_cast<WPARAM>(wide), TRUE);
    const DWORD wrapped = CaretAfterSearch(frontEnd);
    SendMessageW(memo, WM_SETFONT, reinterpret_cast<WPARAM>(own), TRUE);
    DeleteObject(wide);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(memo)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(memo, text.data(), static_cast<int>(text.size()))));
    if (unwrapped == 0 || unwrapped >= text.size() || text[unwrapped - 1] != L'\n') {
        Fail("the caret is at " + std::to_string(unwrapped) + ", not at the start of a line of the results");
    }
    if (wrapped != unwrapped) {
        Fail("with the results wrapped, the caret is at " + std::to_string(wrapped) + ", not " +
             std::to_string(unwrapped));
    }
}

// This program again, as the fixture that makes a failure happen: the program must say so and
// end with status 1, not wait with no window or let the exception cross Windows's code.
constexpr char ClassTaken[] = "--window-class-taken";
constexpr char MemoryRunsOut[] = "--memory-runs-out";

int RunFixture(std::string_view failure)
{
    if (failure == ClassTaken) {
        WNDCLASSEXW taken{};
        taken.cbSize = sizeof taken;
        taken.lpfnWndProc = DefWindowProcW;
        taken.hInstance = GetModuleHandleW(nullptr);
        taken.lpszClassName = L"ZAVForm";
        RegisterClassExW(&taken);
    }
    Win32FrontEnd frontEnd;
    if (failure == MemoryRunsOut) {
        const HWND main = frontEnd.Handle(WindowId::Form1);
        allocationsFail = true;
        SendMessageW(main, WM_COMMAND, CommandId(ItemId::RsolutionavecuneoptimisationMAX1), 0);
        allocationsFail = false;
    }
    return 0;
}

void CheckFailureSaid(const wchar_t* argument, const wchar_t* named, const std::string& what)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" " + argument;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        Fail("the fixture could not be started");
        return;
    }
    // The message box, found by its caption in the fixture's process, read and answered.
    std::wstring said;
    for (int tries = 0; tries < 100 && said.empty(); ++tries) {
        for (HWND box = FindWindowW(L"#32770", L"ZAV"); box; box = FindWindowExW(nullptr, box, L"#32770", L"ZAV")) {
            DWORD owner = 0;
            GetWindowThreadProcessId(box, &owner);
            if (owner == process.dwProcessId) {
                wchar_t text[1024]{};
                GetDlgItemTextW(box, 0xFFFF, text, 1024);
                said = text;
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                break;
            }
        }
        Sleep(100);
    }
    DWORD status = 0;
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 2);
        Fail(what + ": the program does not end");
    }
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (said.find(named) == std::wstring::npos || said.find(L"a échoué") == std::wstring::npos) {
        Fail(what + ": no message box says what failed");
    }
    if (status != 1) {
        Fail(what + ": the program ends with status " + std::to_string(status));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1) {
        return RunFixture(argv[1]);
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    Win32FrontEnd frontEnd;
    if (!frontEnd.Handle(WindowId::Form1)) {
        std::printf("FAIL: the windows could not be made (no display?)\n");
        return 1;
    }
    for (const WindowId id : {WindowId::Form1, WindowId::Form2, WindowId::Form3}) {
        const HWND form = frontEnd.Handle(id);
        const UINT startDpi = WindowDpi(form);
        CheckWindow(form, Window(id), startDpi);
        // The suggested rectangle is Windows's; the window keeps its client size in its own pixels.
        // Windows asks the size first (WM_GETDPISCALEDSIZE), then gives a rectangle of it, moved.
        for (const UINT dpi : {144u, 192u, 120u, startDpi}) {
            RECT suggested{};
            GetWindowRect(form, &suggested);
            SIZE size{};
            if (!SendMessageW(form, 0x02E4, dpi, reinterpret_cast<LPARAM>(&size)) ||
                size.cx < Scaled(Window(id).ClientWidth, dpi) || size.cy <= Scaled(Window(id).ClientHeight, dpi)) {
                Fail(std::string(Window(id).Name) + ": no size for " + std::to_string(dpi) + " DPI (WM_GETDPISCALEDSIZE)");
            } else {
                suggested = {suggested.left + 7, suggested.top + 5, suggested.left + 7 + size.cx, suggested.top + 5 + size.cy};
            }
            SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
            CheckWindow(form, Window(id), dpi);
            RECT now{};
            GetWindowRect(form, &now);
            if (now.left != suggested.left || now.top != suggested.top) {
                Fail(std::string(Window(id).Name) + " at " + std::to_string(dpi) + " DPI is not where Windows put it");
            }
        }
    }
    CheckSettingsChange(frontEnd, WM_SETTINGCHANGE, "WM_SETTINGCHANGE");
    CheckSettingsChange(frontEnd, WM_THEMECHANGED, "WM_THEMECHANGED");
    CheckColoursPassedOn(frontEnd);
    CheckSelectAll(frontEnd);
    CheckDialogs(frontEnd);
    CheckCaretLine(frontEnd);
    CheckFailureSaid(L"--window-class-taken", L"RegisterClassExW", "with its window class taken");
    CheckFailureSaid(L"--memory-runs-out", L"le programme", "with no memory left in a search");
    std::printf("%s\n", failures == 0 ? "PASS" : "failed");
    return failures == 0 ? 0 : 1;
}
