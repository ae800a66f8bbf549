/*
 * Builds a fixed-size dialog from the shared window texts and passes its input to the core. A
 * click on Button1 and each change of CheckBox1 go straight to core_, and Redraw brings the core's
 * value back into the box. Key presses are offered to AnswerDialogKey first and reach QDialog only
 * when it declines them.
 */
#include "Unit3.h"

#include "dialog_keys.h"
#include "form_look.h"
#include "program_core.h"
#include "window_texts.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

template <class Widget>
Widget* AddControl(QWidget* dialog, const char* name)
{
    const ControlText& text = Control(WindowId::Form3, name);
    auto* control = new Widget(Text(text.Caption), dialog);
    control->setObjectName(Text(text.Name));
    control->setGeometry(text.Geometry.X, text.Geometry.Y, text.Geometry.Width, text.Geometry.Height);
    // A control the core calls fixed is shown ticked and greyed out, so the user can see it but
    // not change it.
    if (ProgramCore::ControlFixed(WindowId::Form3, text.Name)) {
        control->setChecked(true);
        control->setEnabled(false);
    }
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
    CheckBox2 = AddControl<QCheckBox>(this, "CheckBox2");

    setTabOrder(Button1, CheckBox1);
    setTabOrder(CheckBox1, CheckBox2);
    Button1->setFocus();
    CentreOnScreen(*this);
    // Runs last because it needs CheckBox1 to exist.
    Redraw();
}

void TForm3::Redraw()
{
    // setChecked emits toggled only when the state changes, so the core gets back at most the
    // value it has just given, and no loop arises.
    CheckBox1->setChecked(core_.AllDifferentChecked());
}

void TForm3::Button1Click()
{
    core_.PressOk(WindowId::Form3);
}

void TForm3::keyPressEvent(QKeyEvent* event)
{
    if (!AnswerDialogKey(*this, WindowId::Form3, *Button1, *event)) {
        QDialog::keyPressEvent(event);
    }
}
