#include "platform.h"

#include <QDir>
#include <QLibraryInfo>

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Qt's Wayland platform comes in a package of its own (qt6-wayland), which may be missing.
bool QtHasWaylandPlatform()
{
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("*wayland*")}, QDir::Files).isEmpty();
}

} // namespace

std::string MissingDisplayReason()
{
    // A platform chosen explicitly (offscreen, for one) needs no display server; an X11
    // display always works, since Qt's X11 platform comes with Qt itself.
    if (IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY")) {
        return {};
    }
    if (IsSet("WAYLAND_DISPLAY")) {
        if (QtHasWaylandPlatform()) {
            return {};
        }
        return "a Wayland display is set but Qt's Wayland platform is not installed (Debian package "
               "qt6-wayland), and no X11 display (DISPLAY) is set";
    }
    return "no display to show its window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

QString QtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

// Reading the font configuration (fontconfig) is the longest single step before the main
// window can draw any text, and it needs nothing from Qt: it runs on another core while Qt
// connects to the display, and Qt then finds it loaded.
struct PlatformStartup::Work {
    std::thread fontConfiguration{[] { FcInit(); }};
};

PlatformStartup::PlatformStartup()
{
#ifdef __GLIBC__
    // The few threads here allocate little; one heap for all of them keeps the program small.
    mallopt(M_ARENA_MAX, 1);
#endif
    work_ = std::make_unique<Work>();
}

PlatformStartup::~PlatformStartup()
{
    Finish();
}

void PlatformStartup::Finish()
{
    if (work_->fontConfiguration.joinable()) {
        work_->fontConfiguration.join();
    }
}
