#include "dialog_keys.h"

#include "form_look.h"
#include "program_core.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>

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

// Enter, Space or Escape as the core says; false when it leaves the key to the focused control.
bool AnswerDialogKey(QDialog& dialog, WindowId id, ProgramCore& core, const QKeyEvent& event)
{
    const std::optional<DialogKey> key = KeyOf(event);
    if (!key || event.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) {
        return false;
    }
    const QByteArray focused = dialog.focusWidget() ? dialog.focusWidget()->objectName().toUtf8() : QByteArray();
    switch (ProgramCore::KeyInDialog(id, *key, std::string_view(focused.constData(), focused.size()))) {
    case DialogKeyAction::Nothing: break;
    case DialogKeyAction::PressOk: core.PressOk(id); break;
    case DialogKeyAction::Close: dialog.reject(); break;
    case DialogKeyAction::ControlOwn: return false;
    }
    return true;
}

// The character of Alt + a key, Shift or not, as Windows's dialogs take it; else 0.
char ChordCharacter(const QKeyEvent& event)
{
    const bool chord = (event.modifiers() & ~Qt::ShiftModifier) == Qt::AltModifier;
    return chord && event.key() <= 0x7f ? static_cast<char>(event.key()) : 0;
}

bool PressAccessKey(QDialog& dialog, WindowId id, const QKeyEvent& event)
{
    const std::optional<std::string_view> name = ProgramCore::AccessKeyControl(id, ChordCharacter(event));
    auto* control = name ? dialog.findChild<QAbstractButton*>(Text(*name)) : nullptr;
    if (control == nullptr) {
        return false;
    }
    control->setFocus(Qt::ShortcutFocusReason);
    control->click();
    return true;
}

class DialogKeys final : public QObject {
public:
    DialogKeys(QDialog& dialog, WindowId id, ProgramCore& core)
        : QObject(&dialog)
        , id_(id)
        , core_(core)
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
            return false;
        }
        auto& dialog = static_cast<QDialog&>(*parent());
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // A chord comes as a key press, never as a Qt mnemonic, which the buttons keep only to
        // tell screen readers their access key.
        const bool answered = event->type() == QEvent::ShortcutOverride
                                ? ChordCharacter(key) != 0
                                : AnswerDialogKey(dialog, id_, core_, key) || PressAccessKey(dialog, id_, key);
        if (answered) {
            event->accept();
        }
        return answered;
    }

private:
    WindowId id_;
    ProgramCore& core_;
};

} // namespace

QObject& AnswerKeysByCore(QDialog& dialog, WindowId id, ProgramCore& core)
{
    return *new DialogKeys(dialog, id, core);
}
