#pragma once

#include "form_look.h"
#include "window_texts.h"

#include <QWidget>

class ProgramCore;
class QDialog;

// A window's frame as the program core describes it: object name, caption, and the title-bar
// buttons of its border.
void SetUpFrame(QWidget& window, const WindowText& text);

// Makes a dialog from the core's description: its frame and fixed client size, then each
// control by its kind, with its object name, caption, place, font and fixed state, in drawing
// order; the tab order the core gives, the first stop focused; the keys go to the core.
void BuildDialog(QDialog& dialog, WindowId id, ProgramCore& core);

// A control that BuildDialog made, by its object name.
template <class Control>
Control* Built(const QWidget& window, std::string_view name)
{
    return window.findChild<Control*>(Text(name), Qt::FindDirectChildrenOnly);
}
