// Starts a program on the current X display and reports how long it took until its first
// top-level window was drawn into (an XDamage report on it), and the program's peak memory.
//   zav_first_paint [--session COMMAND] PROGRAM [ARGS...]
// Without --session the program is ended once it has painted; with it, COMMAND (a shell
// command, typically xdotool driving the window) runs next and must make the program quit.
// Prints: first_paint_ms=<ms> peak_rss_kb=<kB>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[])
{
    int first = 1;
    const char* session = nullptr;
    if (argc > 2 && std::strcmp(argv[1], "--session") == 0) {
        session = argv[2];
        first = 3;
    }
    if (first >= argc) {
        std::fputs("usage: zav_first_paint [--session COMMAND] PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0;
    int damageError = 0;
    if (display == nullptr || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fputs("zav_first_paint: needs an X display with the DAMAGE extension\n", stderr);
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        std::perror("exec");
        _exit(127);
    }

    double firstPaintMs = -1;
    while (firstPaintMs < 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.event == root) {
            XDamageCreate(display, event.xmap.window, XDamageReportNonEmpty);
        } else if (event.type == damageEvent + XDamageNotify) {
            firstPaintMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
    }
    XCloseDisplay(display);

    if (session != nullptr) {
        if (std::system(session) != 0) {
            std::fputs("zav_first_paint: the session command failed\n", stderr);
        }
    } else {
        usleep(200 * 1000); // let it settle after its first paint
        kill(child, SIGTERM);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::printf("first_paint_ms=%.1f peak_rss_kb=%ld\n", firstPaintMs, usage.ru_maxrss);
    return 0;
}
