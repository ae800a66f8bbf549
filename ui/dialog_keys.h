#pragma once

#include "window_texts.h"

class QDialog;
class QKeyEvent;
class QPushButton;

// Enter and Escape in a dialog, as the program core says: returns true when the key was the
// core's to answer (OK pressed, the dialog closed, or the key taken to do nothing), false when it
// is left to the dialog and its controls.
bool AnswerDialogKey(QDialog& dialog, WindowId id, QPushButton& ok, QKeyEvent& event);
