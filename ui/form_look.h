#pragma once

#include "window_texts.h"

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QRect>
#include <QStringList>

#include <string_view>

class QWidget;

// A text of the program core (UTF-8) as Qt holds it.
inline QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A place of the core's description as Qt holds it.
inline QRect Geometry(const Rect& rect)
{
    return {rect.X, rect.Y, rect.Width, rect.Height};
}

// The families among these that this system has as outline fonts, in the same order. A font
// that asks for a missing family makes Qt work out a list of look-alikes for it first, which
// takes a while.
QStringList InstalledFamilies(const QStringList& wanted);

// A font of the core's description: the installed ones of the families the core asks for,
// then any sans-serif, at its pixel size.
QFont FontOf(const FontText& text);

// The font of every window, 11 pixels high: MS Sans Serif in its outline version where it
// exists (Windows), otherwise a sans-serif narrow enough that no caption outgrows its control
// at the windows' fixed sizes.
inline QFont FormFont()
{
    return FontOf(FormFontText);
}

// Reads one of the program's own images, whose format is known. Telling the reader the
// format keeps Qt from loading every image-format plugin installed to ask each of them.
QImage ReadBuiltInImage(const QString& path, const char* format);

// The program's window icon, in the sizes a title bar and a task switcher use.
QIcon ApplicationIcon();

// Places a window in the middle of its screen's available area.
void CentreOnScreen(QWidget& window);
