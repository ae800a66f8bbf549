#include "platform.h"

#include <QDialog>

void ShowModal(QDialog& dialog)
{
    dialog.exec();
}
