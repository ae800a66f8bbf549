#pragma once

#include <QString>

class QDialog;
class QWidget;

#include <memory>
#include <string>

// What only some platforms need, behind one seam: CMake builds this header with
// platform_linux.cpp on Linux, platform_windows.cpp on Windows and platform_web.cpp on the web
// (WebAssembly); both desktops add platform_desktop.cpp. Nothing else in the program differs
// between platforms.

// Why Qt would have no window system to show the main window on, in one sentence for the
// user; empty when it has one. Asked before Qt starts, since Qt aborts without one.
std::string MissingDisplayReason();

// The folder holding Qt's own translations (qtbase_fr.qm): the system's on Linux, the copy
// built into the program elsewhere.
QString QtTranslationsFolder();

// Shows the main window in its normal state, at its fixed size, with the keyboard's focus.
void ShowMainWindow(QWidget& window);

// Shows a dialog modally. On the desktop it returns once the dialog is closed. A web page has
// no nested event loop to wait in (without Asyncify, which would cost a third more download
// and slow every search), so there the dialog is shown application-modal and the call returns
// at once; the program uses nothing the dialog returns, so the user sees the same.
void ShowModal(QDialog& dialog);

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
