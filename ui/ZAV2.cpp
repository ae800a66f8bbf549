/*
 * A shared builder fills the About box, which adds no state.
 */
#include "ZAV2.h"

#include "window_builder.h"

TForm2::TForm2(QWidget* parent, ProgramCore& core)
    : QDialog(parent)
{
    BuildDialog(*this, WindowId::Form2, core);
}
