#include "form_look.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QWidget>

QStringList InstalledFamilies(const QStringList& wanted)
{
    // One look at the whole list: QFontDatabase::hasFamily() would first ask fontconfig for
    // aliases of each name, which costs more than the list itself.
    const QStringList installed = QFontDatabase::families();
    QStringList found;
    for (const QString& family : wanted) {
        // A bitmap font comes in a few fixed sizes: asked for another, it shows its nearest
        // (Windows's and Wine's "MS Sans Serif" draw 11 pixels as 16), so only outline fonts count.
        if (installed.contains(family, Qt::CaseInsensitive) && QFontDatabase::isSmoothlyScalable(family)) {
            found << family;
        }
    }
    return found;
}

QFont FontOf(const FontText& text)
{
    QStringList families;
    for (std::string_view family : FontFamilies(text)) {
        families << Text(family);
    }
    QFont font;
    font.setFamilies(InstalledFamilies(families));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(text.PixelSize);
    font.setBold(text.Bold);
    return font;
}

QImage ReadBuiltInImage(const QString& path, const char* format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon ApplicationIcon()
{
    // A title bar and a task switcher need no larger size, and every size given here is
    // decoded at start-up; launchers take the installed theme icons.
    QIcon icon;
    for (int size : {16, 32, 48}) {
        icon.addPixmap(QPixmap::fromImage(ReadBuiltInImage(QStringLiteral(":/zav/zav-%1.bmp").arg(size), "bmp")));
    }
    return icon;
}

void CentreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}
