#include "startup.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (!DisplayAvailable()) {
        std::fputs("zav: no display to show its window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    PrepareApplication();
    ApplicationWindows windows;
    windows.Form1.show();
    return QApplication::exec();
}
