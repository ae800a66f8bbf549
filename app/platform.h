#pragma once

#include <QString>

#include <memory>
#include <string>

// What the Qt desktop needs of its platform, behind one seam (platform_linux.cpp). Windows has
// a front end of its own, drawn by Windows itself (win32/).

// Why Qt would have no window system to show the main window on, in one sentence for the
// user; empty when it has one. Asked before Qt starts, since Qt aborts without one.
std::string MissingDisplayReason();

// While it lives, Qt's messages are held back, and Qt finding no platform it can start (which
// would abort the program) ends it with status 1 and one line for the user instead. Made around
// the application object's construction, where Qt chooses its platform; once it has one, the
// messages held are passed on.
class PlatformRefusal {
public:
    PlatformRefusal();
    ~PlatformRefusal();
    PlatformRefusal(const PlatformRefusal&) = delete;
    PlatformRefusal& operator=(const PlatformRefusal&) = delete;
};

// The folder holding Qt's own translations (qtbase_fr.qm).
QString QtTranslationsFolder();

// Start-up work begun before Qt starts and finished before the first text is laid out.
class PlatformStartup {
public:
    PlatformStartup();
    ~PlatformStartup();
    PlatformStartup(const PlatformStartup&) = delete;
    PlatformStartup& operator=(const PlatformStartup&) = delete;

    // Returns once the work begun is done; call it before the first text is laid out.
    void Finish();

private:
    struct Work;
    std::unique_ptr<Work> work_;
};
