#include "Unit3.h"

#include "form_look.h"
#include "program_core.h"
#include "window_texts.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>

namespace {

template <class Widget>
Widget* AddControl(QWidget* dialog, const char* name)
{
    const ControlText& text = Control(WindowId::Form3, name);
    auto* control = new Widget(Text(text.Caption), dialog);
    control->setObjectName(Text(text.Name));
    control->setGeometry(text.Geometry.X, text.Geometry.Y, text.Geometry.Width, text.Geometry.Height);
    return control;
}

} // namespace

TForm3::TForm3(QWidget& mainWindow, ProgramCore& core)
    : QDialog(&mainWindow)
    , core_(core)
{
    const WindowText& window = Window(WindowId::Form3);
    setObjectName(Text(window.Name));
    setWindowTitle(Text(window.Caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(window.ClientWidth, window.ClientHeight);

    // Created in tab order: the button first, so it has the focus at the first opening.
    Button1 = AddControl<QPushButton>(this, "Button1");
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    CheckBox1 = AddControl<QCheckBox>(this, "CheckBox1");
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool checked) { core_.SetAllDifferentChecked(checked); });
    // States the domain; the letters can take no other.
    CheckBox2 = AddControl<QCheckBox>(this, "CheckBox2");
    CheckBox2->setChecked(true);
    CheckBox2->setEnabled(false);

    setTabOrder(Button1, CheckBox1);
    setTabOrder(CheckBox1, CheckBox2);
    Button1->setFocus();
    CentreOnScreen(*this);
    Redraw();
}

void TForm3::Redraw()
{
    CheckBox1->setChecked(core_.AllDifferentChecked());
}

void TForm3::Button1Click()
{
    core_.PressOk(WindowId::Form3);
}

void TForm3::keyPressEvent(QKeyEvent* event)
{
    // Only the OK button applies: Enter would press OK from any control, so it does nothing
    // unless OK itself has the focus; Escape does what the core says of this dialog.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if ((event->key() == Qt::Key_Escape && !ProgramCore::EscapeCloses(WindowId::Form3))
        || (enter && focusWidget() != Button1)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
