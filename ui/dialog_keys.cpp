/*
 * Maps a key press to a DialogKey and lets ProgramCore::KeyInDialog decide, from the window and
 * the focused control's object name, whether to press OK, close, do nothing or leave the key
 * alone.
 */
#include "dialog_keys.h"

#include "program_core.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

#include <optional>

namespace {

std::optional<DialogKey> KeyOf(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return DialogKey::Enter;
    case Qt::Key_Escape: return DialogKey::Escape;
    case Qt::Key_Space: return DialogKey::Space;
    default: return std::nullopt;
    }
}

} // namespace

bool AnswerDialogKey(QDialog& dialog, WindowId id, QPushButton& ok, QKeyEvent& event)
{
    const std::optional<DialogKey> key = KeyOf(event);
    // Shift is not in this mask: Shift+Enter is answered like Enter, while Ctrl+Enter goes back to
    // the caller.
    if (!key || event.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) {
        return false;
    }
    const QWidget* focused = dialog.focusWidget();
    const QByteArray focusedName = focused ? focused->objectName().toUtf8() : QByteArray();
    switch (ProgramCore::KeyInDialog(id, *key, std::string_view(focusedName.constData(), focusedName.size()))) {
    case DialogKeyAction::Nothing: break;
    case DialogKeyAction::PressOk: ok.click(); break;
    case DialogKeyAction::Close: dialog.reject(); break;
    // Returns before accept(), so the caller still hands the event to QDialog.
    case DialogKeyAction::ControlOwn: return false;
    }
    event.accept();
    return true;
}
