#pragma once

#include <QFont>
#include <QIcon>

class QWidget;

// The font of every window: "MS Sans Serif" at 11 pixels where it exists, otherwise a
// sans-serif narrow enough that no caption outgrows its control at the windows' fixed sizes.
QFont FormFont();

// The program's window icon, in the sizes a title bar and a task switcher use.
QIcon ApplicationIcon();

// Places a window in the middle of its screen's available area.
void CentreOnScreen(QWidget& window);
