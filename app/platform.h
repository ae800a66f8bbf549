#pragma once

#include <QString>

#include <memory>
#include <string>

// What only one desktop platform needs, behind one seam: CMake builds this header with
// platform_linux.cpp on Linux and platform_windows.cpp on Windows. Nothing else in the program
// differs between platforms.

// Why Qt would have no window system to show the main window on, in one sentence for the
// user; empty when it has one. Asked before Qt starts, since Qt aborts without one.
std::string MissingDisplayReason();

// The folder holding Qt's own translations (qtbase_fr.qm): the system's on Linux, the copy
// built into the program elsewhere.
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
