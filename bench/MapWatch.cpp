// Starts a program and reports how long it took until its first window was mapped on the X display, then,
// after it has settled, its resident memory. Prints: "<milliseconds> <kilobytes>".
// Usage: map_watch SETTLE_MS PROGRAM [ARGS...]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

long ResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        static_cast<void>(std::fputs("usage: map_watch SETTLE_MS PROGRAM [ARGS...]\n", stderr));
        return 2;
    }
    const long settleMs = std::strtol(argv[1], nullptr, 10);
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, nullptr),
                                                                                  &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0) {
        static_cast<void>(std::fputs("map_watch: cannot connect to the X display\n", stderr));
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection.get(), screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection.get());

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
        std::perror("map_watch: spawn");
        return 1;
    }
    // Without a window manager, a top-level window maps straight onto the root.
    while (true) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_wait_for_event(connection.get()),
                                                                               &std::free);
        if (!event) return 1;
        if ((event->response_type & 0x7FU) == XCB_MAP_NOTIFY) break;
    }
    const auto mapped = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long rss = ResidentKilobytes(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    static_cast<void>(std::printf("%.1f %ld\n", std::chrono::duration<double, std::milli>(mapped - start).count(), rss));
    return 0;
}
