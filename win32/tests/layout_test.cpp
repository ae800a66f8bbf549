// Builds the three windows as zav.exe does, moves each to other DPIs as Windows does when a
// window goes to another monitor (WM_DPICHANGED), and checks with Win32 calls that every control
// is where the core places it, scaled to that DPI, with its font at that DPI, and that each
// window's client area is the core's, scaled. A mismatch prints a FAIL line; the status is 1.
//   zav_windows_layout.exe          (under Wine: tests/windows/wine-run.sh zav_windows_layout.exe)
#include "forms.h"
#include "front_end.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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

} // namespace

int main()
{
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
        for (const UINT dpi : {144u, 192u, 120u, startDpi}) {
            RECT suggested{};
            GetWindowRect(form, &suggested);
            SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
            CheckWindow(form, Window(id), dpi);
        }
    }
    std::printf("%s\n", failures == 0 ? "PASS" : "failed");
    return failures == 0 ? 0 : 1;
}
