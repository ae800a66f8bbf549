#pragma once

// Helpers shared by the tests that drive the program's windows.

#include "solving_command.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QString>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

// The component of `window` with this object name, found as any tool would find it. A missing
// one fails the running test with its name, in the test runner's own report, and stops the
// test program there (QtTest reports an exception that leaves a test function, then ends),
// rather than letting a null pointer crash it somewhere later.
template <class Component>
Component* Find(const QObject& window, const char* objectName)
{
    auto* found = window.findChild<Component*>(QString::fromLatin1(objectName), Qt::FindChildrenRecursively);
    if (found == nullptr) {
        const QByteArray message = QStringLiteral("%1 has no %2 named %3")
                                       .arg(window.objectName(), QString::fromLatin1(Component::staticMetaObject.className()),
                                            QString::fromLatin1(objectName))
                                       .toUtf8();
        QTest::qFail(message.constData(), __FILE__, __LINE__);
        throw std::runtime_error(message.toStdString());
    }
    return found;
}

// The main window's parts by their names.
inline QAction* Item(const QObject& mainWindow, const char* name) { return Find<QAction>(mainWindow, name); }
inline QMenu* Menu(const QObject& mainWindow, const char* name) { return Find<QMenu>(mainWindow, name); }
inline QPlainTextEdit* Memo(const QObject& mainWindow) { return Find<QPlainTextEdit>(mainWindow, "Memo1"); }
// The text the status bar shows: its temporary message while it has one (which hides all else
// there), otherwise its label's.
inline QString StatusText(const QObject& mainWindow)
{
    const auto* bar = Find<QStatusBar>(mainWindow, "StatusBar1");
    if (!bar->currentMessage().isEmpty()) {
        return bar->currentMessage();
    }
    const auto* label = bar->findChild<QLabel*>();
    return label != nullptr ? label->text() : QString();
}

// Whether the window's frame is centred on the available area of its screen, within the few
// pixels a window frame adds.
inline bool CentredOnItsScreen(const QWidget& window)
{
    const QPoint screenCentre = window.screen()->availableGeometry().center();
    return (window.frameGeometry().center() - screenCentre).manhattanLength() <= 6;
}

// One of the fixed reference texts in tests/data, which the program did not make: what a solving
// command must leave in the main window's text view.
inline QString ReferenceText(const QString& file)
{
    QFile reference(QStringLiteral(ZAV_TEST_DATA_DIR "/") + file);
    if (!reference.open(QIODevice::ReadOnly)) {
        const QByteArray message = QStringLiteral("cannot read %1").arg(reference.fileName()).toUtf8();
        QTest::qFail(message.constData(), __FILE__, __LINE__);
        throw std::runtime_error(message.toStdString());
    }
    return QString::fromUtf8(reference.readAll());
}

// What a solving command leaves in the main window's text view, computed by the solver alone.
inline QString TextInWindow(const SolvingCommand& command)
{
    return QString::fromStdString(CommandOutput(command)).replace("\r\n", "\n");
}

// Chooses `item`, which should open `dialog` modally, and runs `inside` once the dialog is the
// active modal window; returns whether it was. Whatever modal window is still open afterwards
// is closed, so that a failing test cannot hang; an item that opens nothing returns false at
// once, with `inside` not run.
inline bool RunWhileModal(QAction* item, QDialog& dialog, const std::function<void()>& inside)
{
    bool wasModal = false;
    // A timer of this call's own: it fires inside the dialog's event loop, or never, and so can
    // never run after this call has returned.
    QTimer whileOpen;
    whileOpen.setSingleShot(true);
    QObject::connect(&whileOpen, &QTimer::timeout, &dialog, [&] {
        wasModal = QApplication::activeModalWidget() == &dialog
                && QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; });
        if (wasModal) {
            inside();
        }
        while (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    whileOpen.start(0);
    item->trigger();
    return wasModal;
}
