#pragma once

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QStringList>

class QWidget;

// The families among these that this system has as outline fonts, in the same order. A font
// that asks for a missing family makes Qt work out a list of look-alikes for it first, which
// takes a while.
QStringList InstalledFamilies(const QStringList& wanted);

// The font of every window, 11 pixels high: MS Sans Serif in its outline version where it
// exists (Windows), otherwise a sans-serif narrow enough that no caption outgrows its control
// at the windows' fixed sizes.
QFont FormFont();

// Reads one of the program's own images, whose format is known. Telling the reader the
// format keeps Qt from loading every image-format plugin installed to ask each of them.
QImage ReadBuiltInImage(const QString& path, const char* format);

// The program's window icon, in the sizes a title bar and a task switcher use.
QIcon ApplicationIcon();

// Places a window in the middle of its screen's available area.
void CentreOnScreen(QWidget& window);
