#include "ZAV2.h"

#include "program_core.h"
#include "window_builder.h"

#include <QPushButton>

TForm2::TForm2(QWidget* parent, ProgramCore& core)
    : QDialog(parent)
    , core_(core)
{
    BuildDialog(*this, WindowId::Form2, core);
    Button1 = findChild<QPushButton*>(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, [this] { core_.PressOk(WindowId::Form2); });
}
