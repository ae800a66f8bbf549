#include "dpi.h"

#include "system_function.h"

namespace {

// Looked up once for each function: each caller keeps what it found.
template <typename Function>
Function User32Function(const char* name)
{
    return SystemFunction<Function>(GetModuleHandleW(L"user32.dll"), name);
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

UINT SystemDpi()
{
    HDC screen = GetDC(nullptr);
    const UINT dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    return dpi;
}

} // namespace

UINT WindowDpi(HWND window)
{
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow) {
        if (const UINT dpi = getDpiForWindow(window)) {
            return dpi;
        }
    }
    return SystemDpi();
}

RECT FrameAround(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, bool hasMenu, UINT dpi)
{
    static const auto adjustForDpi = User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    RECT frame{0, 0, clientWidth, clientHeight};
    if (adjustForDpi) {
        adjustForDpi(&frame, style, hasMenu, exStyle, dpi);
    } else {
        // Without per-monitor DPI every window is at the system DPI, which this function uses.
        AdjustWindowRectEx(&frame, style, hasMenu, exStyle);
    }
    return frame;
}
