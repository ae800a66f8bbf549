#include "platform.h"

#include <QDir>
#include <QLibraryInfo>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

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

namespace {

struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};
// Qt's platform may start threads of its own (X11's event reader) that report too.
std::mutex heldMessagesMutex;
std::vector<HeldMessage> heldMessages;
QtMessageHandler passedOn = nullptr;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Qt's own lines before this one name plugins and folders, which tell the user nothing.
        std::fprintf(stderr, "zav: no display Qt can show its window on (DISPLAY: %s, WAYLAND_DISPLAY: %s)\n",
                     IsSet("DISPLAY") ? std::getenv("DISPLAY") : "not set",
                     IsSet("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "not set");
        std::fflush(stderr);
        std::_Exit(1);
    }
    const std::lock_guard lock(heldMessagesMutex);
    heldMessages.push_back({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

PlatformRefusal::PlatformRefusal()
{
    passedOn = qInstallMessageHandler(HoldMessage);
}

PlatformRefusal::~PlatformRefusal()
{
    qInstallMessageHandler(passedOn);
    const std::lock_guard lock(heldMessagesMutex);
    for (const HeldMessage& message : heldMessages) {
        const QMessageLogContext context(message.file, message.line, message.function, message.category);
        if (passedOn != nullptr) {
            passedOn(message.type, context, message.text);
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(message.type, context, message.text)));
        }
    }
    heldMessages.clear();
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
