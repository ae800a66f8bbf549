#include "platform.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFontDatabase>
#include <QScreen>
#include <QTranslator>
#include <QWidget>

#include <algorithm>

// The web (WebAssembly): the page is the window system, always there. It has none of the
// fonts the windows are laid out with and no system translations, so both travel inside the
// program; the keyboard, the dialogs and the page's size need the care said below.

namespace {

// Qt's web platform names its switch for screen readers in English, and qtbase_fr.qm has no
// French for it.
class WebPlatformTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        if (qstrcmp(context, "QWasmAccessibility") == 0 && qstrcmp(sourceText, "Enable Screen Reader") == 0) {
            return QStringLiteral("Activer le lecteur d’écran");
        }
        return {};
    }

    bool isEmpty() const override { return false; }
};

// Keeps every top-level window whole and centred in the page when the page changes size (a
// browser window made smaller, a tablet turned): the page is the screen, and a window left
// where it was could end up partly outside it, with no way to scroll to it.
void CentreWindowsIn(const QRect& screen)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowType() == Qt::Popup) {
            continue;
        }
        const QRect frame = window->frameGeometry();
        const QPoint centred(screen.x() + std::max(0, (screen.width() - frame.width()) / 2),
                             screen.y() + std::max(0, (screen.height() - frame.height()) / 2));
        window->move(centred);
    }
}

} // namespace

struct PlatformStartup::Work { };

std::string MissingDisplayReason()
{
    return {};
}

QString QtTranslationsFolder()
{
    return QStringLiteral(":/translations");
}

void ShowMainWindow(QWidget& window)
{
    // In its normal state: show() makes a new window full screen in a page.
    window.showNormal();
    // Qt asks the page to focus the window before it is displayed, which the page refuses;
    // asked again now that it is, the keys go to it from the start, with no click first.
    window.activateWindow();
}

void ShowModal(QDialog& dialog)
{
    // Modal to the whole program, as exec() makes it on the desktop; the dialog's own buttons
    // and its close button end it.
    dialog.setWindowModality(Qt::ApplicationModal);
    // Qt's web platform activates a new window before its controls are shown, so Qt would give
    // the focus to the next control in the chain; the control that had it takes it back.
    QWidget* focused = dialog.focusWidget();
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    if (focused != nullptr && focused->isVisible() && focused->isEnabled()) {
        focused->setFocus(Qt::ActiveWindowFocusReason);
    }
}

PlatformStartup::PlatformStartup()
    : work_(std::make_unique<Work>())
{
    // The program takes no text input. Qt's web input context would hold the page's keyboard
    // focus in an input element of its own, which loses it when a menu or dialog closes, and
    // commits what is typed to the focus widget even when that is read-only; without it, keys
    // go to the active window as on the desktop.
    qputenv("QT_IM_MODULE", "none");
}

PlatformStartup::~PlatformStartup() = default;

void PlatformStartup::Finish()
{
    const QDir fonts(QStringLiteral(":/fonts"));
    for (const QString& file : fonts.entryList(QDir::Files)) {
        QFontDatabase::addApplicationFont(fonts.filePath(file));
    }
    QCoreApplication::installTranslator(new WebPlatformTexts(QCoreApplication::instance()));
    QScreen* page = QGuiApplication::primaryScreen();
    QObject::connect(page, &QScreen::availableGeometryChanged, page, &CentreWindowsIn);
}
