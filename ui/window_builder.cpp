#include "window_builder.h"

#include "dialog_keys.h"
#include "form_look.h"
#include "program_core.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <stdexcept>

namespace {

// The title picture at its own size, 277 x 244, from the top-left corner, clipped and never
// scaled; on a screen scaled by 1.5 or more, the same picture drawn at twice the size, so that it
// stays sharp at the same place and size. It is read when first shown rather than at start-up,
// which the main window would wait for, and so suits the screen it is shown on.
class Picture final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void showEvent(QShowEvent* event) override
    {
        if (pixmap().isNull()) {
            const bool sharp = devicePixelRatioF() >= 1.5;
            QPixmap picture = QPixmap::fromImage(sharp ? ReadBuiltInImage(QStringLiteral(":/zav/title@2x.png"), "png")
                                                       : ReadBuiltInImage(QStringLiteral(":/zav/title.bmp"), "bmp"));
            picture.setDevicePixelRatio(sharp ? 2 : 1);
            setPixmap(picture);
        }
        QLabel::showEvent(event);
    }
};

QWidget* MakeControl(const ControlText& text, QWidget* window)
{
    const QString caption = Text(text.Caption);
    switch (text.Kind) {
    case ControlKind::Button: return new QPushButton(caption, window);
    case ControlKind::CheckBox: return new QCheckBox(caption, window);
    case ControlKind::Label: return new QLabel(caption, window);
    case ControlKind::Picture: {
        auto* picture = new Picture(window);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        picture->setAccessibleName(caption);
        return picture;
    }
    case ControlKind::Frame:
    case ControlKind::Line: {
        auto* frame = new QFrame(window);
        frame->setFrameStyle((text.Kind == ControlKind::Frame ? QFrame::Box : QFrame::HLine) | QFrame::Sunken);
        return frame;
    }
    case ControlKind::Text:
    case ControlKind::StatusBar: break;
    }
    throw std::logic_error("a kind of control that only the main window has");
}

void SetUp(QWidget& control, const ControlText& text)
{
    control.setObjectName(Text(text.Name));
    if (text.Kind == ControlKind::Label) {
        control.move(text.Geometry.X, text.Geometry.Y); // Qt sizes it to its text when first shown
    } else {
        control.setGeometry(Geometry(text.Geometry));
    }
    if (text.Font != FormFontText) {
        control.setFont(FontOf(text.Font)); // the others keep the one the application has
    }
    if (text.TabOrder == NoTabStop) {
        control.setFocusPolicy(Qt::NoFocus);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(&control); button && text.Fixed) {
        button->setChecked(true);
    }
    control.setEnabled(!text.Fixed);
}

} // namespace

void SetUpFrame(QWidget& window, const WindowText& text)
{
    window.setObjectName(Text(text.Name));
    window.setWindowTitle(Text(text.Caption));
    Qt::WindowFlags flags = (window.windowFlags() & Qt::WindowType_Mask) | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (text.Border == WindowBorder::Single) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    window.setWindowFlags(flags);
}

void BuildDialog(QDialog& dialog, WindowId id, ProgramCore& core)
{
    const WindowText& window = Window(id);
    SetUpFrame(dialog, window);
    dialog.setFixedSize(window.ClientWidth, window.ClientHeight);
    QObject& keys = AnswerKeysByCore(dialog, id, core);
    for (const ControlText& text : window.Controls) {
        QWidget* control = MakeControl(text, &dialog);
        SetUp(*control, text);
        control->installEventFilter(&keys);
        // A dialog's one push button is its OK, which the core answers.
        if (auto* ok = qobject_cast<QPushButton*>(control)) {
            QObject::connect(ok, &QPushButton::clicked, &dialog, [&core, id] { core.PressOk(id); });
        }
    }
    QWidget* previous = nullptr;
    for (const ControlText* stop : TabStops(id)) {
        auto* control = dialog.findChild<QWidget*>(Text(stop->Name));
        if (previous == nullptr) {
            control->setFocus();
        } else {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
    CentreOnScreen(dialog);
}
