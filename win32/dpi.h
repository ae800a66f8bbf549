#pragma once

#include <windows.h>

// The windows are laid out in 96-DPI pixels and drawn at the DPI of the monitor they are on.
// Windows 7 has neither per-monitor DPI nor the functions that tell it: they are looked up at
// run time, and the system DPI stands in where they are missing.

inline constexpr UINT BaseDpi = 96;

inline int Scaled(int pixels, UINT dpi)
{
    return MulDiv(pixels, static_cast<int>(dpi), BaseDpi);
}

UINT WindowDpi(HWND window);

// The window rectangle, from (0, 0), around a client area of the given size.
RECT FrameAround(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, bool hasMenu, UINT dpi);
