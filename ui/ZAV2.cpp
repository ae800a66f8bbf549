#include "ZAV2.h"

#include "program_core.h"
#include "window_builder.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

TForm2::TForm2(QWidget* parent, ProgramCore& core)
    : QDialog(parent)
    , core_(core)
{
    BuildDialog(*this, WindowId::Form2, core);
    Bevel2 = Built<QFrame>(*this, "Bevel2");
    Image1 = Built<QLabel>(*this, "Image1");
    Label1 = Built<QLabel>(*this, "Label1");
    Label3 = Built<QLabel>(*this, "Label3");
    Label2 = Built<QLabel>(*this, "Label2");
    Bevel1 = Built<QFrame>(*this, "Bevel1");
    Label4 = Built<QLabel>(*this, "Label4");
    Button1 = Built<QPushButton>(*this, "Button1");
    connect(Button1, &QPushButton::clicked, this, [this] { core_.PressOk(WindowId::Form2); });
}
