#pragma once

#include "window_texts.h"

class ProgramCore;
class QDialog;
class QWidget;

// A window's frame as the program core describes it: object name, caption, and the title-bar
// buttons of its border.
void SetUpFrame(QWidget& window, const WindowText& text);

// Makes a dialog from the core's description: its frame and fixed client size, then each
// control by its kind, with its object name, caption, place, font and fixed state, in drawing
// order; the tab order the core gives, the first stop focused; the keys and OK go to the core.
void BuildDialog(QDialog& dialog, WindowId id, ProgramCore& core);
