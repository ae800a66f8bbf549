#pragma once

#include <windows.h>

#include <string_view>

// Gives a control the name screen readers read for it where no label names it, through
// Windows's accessibility annotations.
void SetAccessibleName(HWND control, std::string_view name);
