#pragma once

// Helpers shared by the tests that drive the program's windows.

#include "solving_command.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTest>
#include <QTimer>

#include <functional>

// What a solving command leaves in the main window's text view, computed by the solver alone.
inline QString TextInWindow(const SolvingCommand& command)
{
    return QString::fromStdString(CommandOutput(command)).replace("\r\n", "\n");
}

// Chooses `item`, which opens `dialog` modally, and runs `inside` once the dialog is the active
// modal window; returns whether it was. A dialog that `inside` left open is closed, so that a
// failing test cannot hang.
inline bool RunWhileModal(QAction* item, QDialog& dialog, const std::function<void()>& inside)
{
    bool wasModal = false;
    QTimer::singleShot(0, &dialog, [&] {
        wasModal = QApplication::activeModalWidget() == &dialog
                && QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; });
        inside();
        if (dialog.isVisible()) {
            dialog.reject();
        }
    });
    item->trigger();
    return wasModal;
}
