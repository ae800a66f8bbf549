#pragma once

#include <windows.h>

#include <string_view>

// Gives a control the name screen readers read for it where no label names it, through
// Windows's accessibility annotations, for MSAA and UI Automation clients alike.
void SetAccessibleName(HWND control, std::string_view name);

// The same, and the control read as a graphic (a picture), not as text.
void SetAccessibleGraphic(HWND control, std::string_view name);
