#pragma once

#include "window_texts.h"

#include <windows.h>

// The one helper that makes every control of the three windows from its description: the
// kind gives Windows's own control class and style, the caption is converted once. A control
// starts at no size: PlaceControl gives it its place, size and font at a DPI.
HWND MakeControl(HWND form, const ControlText& control, int id);

// Places the control at its description's rectangle scaled to dpi, drawn with font; a label
// is as large as its text.
void PlaceControl(HWND handle, const ControlText& control, HFONT font, UINT dpi);
