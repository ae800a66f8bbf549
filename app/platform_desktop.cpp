#include "platform.h"

#include <QDialog>

// How both desktops (Linux and Windows) show the windows: the window system places and
// activates them itself.

void ShowMainWindow(QWidget& window)
{
    // In its normal state, at its fixed size: show() would make it full screen where the
    // platform shows new windows so.
    window.showNormal();
}

void ShowModal(QDialog& dialog)
{
    dialog.exec();
}
