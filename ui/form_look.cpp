#include "form_look.h"

#include <QScreen>
#include <QStringList>
#include <QWidget>

QFont FormFont()
{
    QFont font;
    // Liberation Sans has the widths of the Windows sans-serif the layout was drawn with.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

QIcon ApplicationIcon()
{
    // A title bar and a task switcher need no larger size, and every size given here is
    // decoded when the main window appears; launchers take the installed theme icons.
    QIcon icon;
    for (int size : {16, 32, 48}) {
        icon.addFile(QStringLiteral(":/zav/zav-%1.png").arg(size), QSize(size, size));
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
