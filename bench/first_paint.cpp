// Starts a program on the current X display and reports how long it took until its first
// top-level window was drawn into (an XDamage report on it), and the program's peak memory.
//   zav_first_paint [--session COMMAND] PROGRAM [ARGS...]
// Without --session the program is ended once it has painted; with it, COMMAND (a shell
// command, typically xdotool driving the window) runs next and must make the program quit.
// Prints: first_paint_ms=<ms> peak_rss_kb=<kB>
// The peak memory is that of the process the window belongs to (its _NET_WM_PID) when it names
// one that is not the process started: a launcher may run the program as a process of its own
// (Wine's 32-bit loader does so for a 64-bit program), which the kernel's accounting of the
// process waited for does not cover.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// The process a window says it belongs to (EWMH's _NET_WM_PID), or 0.
pid_t windowProcess(Display* display, Window window)
{
    const Atom property = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &items, &left,
            &data) == Success && data != nullptr) {
        if (format == 32 && items == 1) {
            pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
        }
        XFree(data);
    }
    return pid;
}

// A live process's peak resident memory so far (VmHWM), in kB; 0 once it has gone.
long peakKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return 0;
}

} // namespace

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
    pid_t painter = 0;
    while (firstPaintMs < 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.event == root) {
            XDamageCreate(display, event.xmap.window, XDamageReportNonEmpty);
            painter = painter != 0 ? painter : windowProcess(display, event.xmap.window);
        } else if (event.type == damageEvent + XDamageNotify) {
            firstPaintMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
    }
    XCloseDisplay(display);

    if (session != nullptr) {
        if (std::system(session) != 0) {
            std::fputs("zav_first_paint: the session command failed\n", stderr);
        }
    }
    long painterPeakKb = 0;
    if (session == nullptr) {
        usleep(200 * 1000); // let it settle after its first paint
        if (painter != 0 && painter != child) {
            painterPeakKb = peakKb(painter);
            kill(painter, SIGTERM);
        }
        kill(child, SIGTERM);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::printf("first_paint_ms=%.1f peak_rss_kb=%ld\n", firstPaintMs, std::max(usage.ru_maxrss, painterPeakKb));
    return 0;
}
