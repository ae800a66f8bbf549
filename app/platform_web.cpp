#include "platform.h"

#include <QDialog>
#include <QDir>
#include <QFontDatabase>

// The web (WebAssembly): the page is the window system, always there. It has none of the
// fonts the windows are laid out with and no system translations, so both travel inside the
// program.

struct PlatformStartup::Work {
    bool fontsAdded = false;
};

std::string MissingDisplayReason()
{
    return {};
}

QString QtTranslationsFolder()
{
    return QStringLiteral(":/translations");
}

void ShowModal(QDialog& dialog)
{
    // Modal to the whole program, as exec() makes it on the desktop; the dialog's own buttons
    // and its close button end it.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

PlatformStartup::PlatformStartup()
    : work_(std::make_unique<Work>())
{
}

PlatformStartup::~PlatformStartup() = default;

void PlatformStartup::Finish()
{
    if (work_->fontsAdded) {
        return;
    }
    const QDir fonts(QStringLiteral(":/fonts"));
    for (const QString& file : fonts.entryList(QDir::Files)) {
        QFontDatabase::addApplicationFont(fonts.filePath(file));
    }
    work_->fontsAdded = true;
}
