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

class DialogKeys final : public QObject {
public:
    DialogKeys(QDialog& dialog, WindowId id, ProgramCore& core)
        : QObject(&dialog)
        , dialog_(dialog)
        , id_(id)
        , core_(core)
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        auto& key = static_cast<QKeyEvent&>(*event);
        if (!AnswerDialogKey(key) && !PressAccessKey(key)) {
            return false;
        }
        key.accept();
        return true;
    }

private:
    bool AnswerDialogKey(const QKeyEvent& event)
    {
        const std::optional<DialogKey> key = KeyOf(event);
        if (!key || event.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) {
            return false;
        }
        const QWidget* focused = dialog_.focusWidget();
        const QByteArray name = focused ? focused->objectName().toUtf8() : QByteArray();
        switch (ProgramCore::KeyInDialog(id_, *key, std::string_view(name.constData(), name.size()))) {
        case DialogKeyAction::Nothing: break;
        case DialogKeyAction::PressOk: core_.PressOk(id_); break;
        case DialogKeyAction::Close: dialog_.reject(); break;
        case DialogKeyAction::ControlOwn: return false;
        }
        return true;
    }

    // Alt + a letter, with Shift or without, as Windows's dialogs take it.
    bool PressAccessKey(const QKeyEvent& event)
    {
        if ((event.modifiers() & ~Qt::ShiftModifier) != Qt::AltModifier || event.key() > 0x7f) {
            return false;
        }
        const std::optional<std::string_view> name = ProgramCore::AccessKeyControl(id_, static_cast<char>(event.key()));
        auto* control = name ? dialog_.findChild<QAbstractButton*>(Text(*name)) : nullptr;
        if (control == nullptr) {
            return false;
        }
        control->setFocus(Qt::ShortcutFocusReason);
        control->click();
        return true;
    }

    QDialog& dialog_;
    WindowId id_;
    ProgramCore& core_;
};

} // namespace

QObject& AnswerKeysByCore(QDialog& dialog, WindowId id, ProgramCore& core)
{
    return *new DialogKeys(dialog, id, core);
}
