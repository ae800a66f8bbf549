#pragma once

#include "window_texts.h"

class ProgramCore;
class QDialog;
class QObject;

// Hands the keys that reach this dialog to the program core: what Enter, Space and Escape do
// with the focused control, and which control Alt + a letter focuses and presses (Qt's own
// mnemonics never fire). A key the core leaves alone goes on as usual. Returns the listener,
// which each control is given too (installEventFilter), so that the core is asked before the
// focused control acts on a key.
QObject& AnswerKeysByCore(QDialog& dialog, WindowId id, ProgramCore& core);
