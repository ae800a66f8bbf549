/*
 * Has a shared builder fill the constraints dialog, then ties its check box to the core both ways.
 */
#include "Unit3.h"

#include "program_core.h"
#include "window_builder.h"

#include <QCheckBox>

TForm3::TForm3(QWidget& mainWindow, ProgramCore& core)
    : QDialog(&mainWindow)
    , core_(core)
{
    BuildDialog(*this, WindowId::Form3, core);
    CheckBox1 = findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool checked) { core_.SetAllDifferentChecked(checked); });
    Redraw();
}

void TForm3::Redraw()
{
    // setChecked emits toggled only when the state changes, so this cannot loop.
    CheckBox1->setChecked(core_.AllDifferentChecked());
}
