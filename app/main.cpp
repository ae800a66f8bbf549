#include "platform.h"
#include "startup.h"

#include <QApplication>

#include <cstdio>
#include <optional>

int main(int argc, char* argv[])
{
    if (const std::string reason = MissingDisplayReason(); !reason.empty()) {
        std::fprintf(stderr, "zav: %s\n", reason.c_str());
        return 1;
    }
    PlatformStartup platformStartup;
    // The check above sees only Qt's own plugin folder; Qt may look elsewhere (qt.conf) or fail
    // to start the platform it finds.
    std::optional<PlatformRefusal> refusal(std::in_place);
    QApplication app(argc, argv);
    refusal.reset();
    platformStartup.Finish();
    PrepareApplication();
    ApplicationWindows windows;
    // In its normal state, at its fixed size: show() would make it full screen where the
    // platform shows new windows so.
    windows.Form1.showNormal();
    return QApplication::exec();
}
