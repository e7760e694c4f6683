// Starts a program and prints how long it took, in milliseconds, until the window manager
// mapped its first window (the frame's MapNotify on the root window), its process id, and the
// CPU time its threads had used by then (milliseconds, from /proc/<pid>/task/*/schedstat):
//   start_to_map <program> [args...]  ->  "<ms> <pid> <cpu-ms>"
// The program goes on running; the caller ends it. A time-out prints "-1 <pid> -1".
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// CPU time of every thread of pid, in milliseconds; -1 when it cannot be read.
double CpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    double ns = 0;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        if (FILE* f = std::fopen((tasks + "/" + e->d_name + "/schedstat").c_str(), "r")) {
            unsigned long long run = 0;
            if (std::fscanf(f, "%llu", &run) == 1)
                ns += double(run);
            std::fclose(f);
        }
    }
    closedir(dir);
    return ns / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: start_to_map program [args...]\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "start_to_map: no X server\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    const double start = NowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    double mapped = -1;
    double cpu = -1;
    const int fd = xcb_get_file_descriptor(c);
    while (mapped < 0 && NowMs() - start < 20000) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            if ((e->response_type & 0x7F) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
                if (!map->override_redirect && mapped < 0) {
                    mapped = NowMs() - start;
                    cpu = CpuMs(pid);
                }
            }
            std::free(e);
        }
        if (mapped >= 0 || xcb_connection_has_error(c))
            break;
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 100);
    }
    std::printf("%.1f %d %.1f\n", mapped, int(pid), cpu);
    xcb_disconnect(c);
    return 0;
}
