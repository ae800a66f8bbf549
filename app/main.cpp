#include "font_configuration.h"
#include "startup.h"

#include <QApplication>

#include <cstdio>

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char* argv[])
{
    if (!DisplayAvailable()) {
        std::fputs("zav: no display to show its window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
        return 1;
    }
#ifdef __GLIBC__
    // The few threads here allocate little; one heap for all of them keeps the program small.
    mallopt(M_ARENA_MAX, 1);
#endif
    FontConfigurationLoader fontConfiguration;
    QApplication app(argc, argv);
    fontConfiguration.WaitUntilLoaded();
    PrepareApplication();
    ApplicationWindows windows;
    windows.Form1.show();
    return QApplication::exec();
}
