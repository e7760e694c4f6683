// wm_ready [seconds]: waits until the window manager on $DISPLAY takes on a newly mapped
// window (at most `seconds`, 20 by default). Exits 0 when it does, 1 when it does not in time
// or the display cannot be opened, 2 on a wrong argument. The shell sessions of the program
// tests and the benchmarks (tests/program/x11-session.sh) run it after starting openbox.
#include "WindowManagerReady.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    long seconds = 20;
    if (argc > 2 || (argc == 2 && (seconds = std::strtol(argv[1], nullptr, 10)) <= 0)) {
        std::fprintf(stderr, "usage: wm_ready [seconds]\n");
        return 2;
    }
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fprintf(stderr, "wm_ready: DISPLAY is not set\n");
        return 1;
    }
    if (!xtest::WaitForWindowManager(display, std::chrono::seconds(seconds))) {
        std::fprintf(stderr, "wm_ready: no window manager on %s took on a window within %ld s\n",
                     display, seconds);
        return 1;
    }
    return 0;
}
