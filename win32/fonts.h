#pragma once

#include "window_texts.h"

#include <windows.h>

// The font a control is drawn with at this DPI: the first of FontFamilies(font) the system
// has. The caller deletes it.
HFONT MakeFont(const FontText& font, UINT dpi);
