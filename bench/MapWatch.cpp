// Starts a program and reports how long it took until its first window was mapped on the X display, then,
// after it has settled, its resident memory. Prints: "<milliseconds> <kilobytes>".
// Gives up with a message and status 1 when the program exits, or maps nothing within the time limit
// (10 s unless -t says otherwise), so a broken build cannot hang a benchmark.
// The program finds the moment it was spawned in MAP_WATCH_SPAWN_NS (steady clock, nanoseconds).
// Usage: map_watch [-t TIMEOUT_MS] SETTLE_MS PROGRAM [ARGS...]
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kDefaultTimeoutMs = 10000;

long ResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

// Ends the child whatever happens to the watcher, and reaps it.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid), pidfd_(OpenPidfd(pid)) {}
    ~Child() {
        if (pidfd_ >= 0) close(pidfd_);
        if (!reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    [[nodiscard]] pid_t Pid() const { return pid_; }
    // Readable once the child has exited; -1 where the kernel has no pidfd, and then exits go unnoticed
    // until the deadline.
    [[nodiscard]] int ExitFd() const { return pidfd_; }

    void Terminate() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        reaped_ = true;
    }
    // The exit status, once the child has exited.
    int Reap() {
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return status;
    }

private:
    // The system call itself: glibc 2.36's <sys/pidfd.h> declares pidfd_open without C linkage, so C++
    // cannot link against it there. The kernel sets close-on-exec on a pidfd by itself.
    static int OpenPidfd(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

    pid_t pid_;
    int pidfd_;
    bool reaped_ = false;
};

int Fail(const std::string& message) {
    static_cast<void>(std::fprintf(stderr, "map_watch: %s\n", message.c_str()));
    return 1;
}

std::string Describe(int status) {
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "was killed by signal " + std::to_string(WTERMSIG(status));
    return "ended";
}

}  // namespace

int main(int argc, char* argv[]) {
    std::vector<char*> args(argv + 1, argv + argc);
    long timeoutMs = kDefaultTimeoutMs;
    if (args.size() >= 2 && std::string_view(args[0]) == "-t") {
        timeoutMs = std::strtol(args[1], nullptr, 10);
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() < 2 || timeoutMs <= 0) {
        static_cast<void>(
            std::fputs("usage: map_watch [-t TIMEOUT_MS] SETTLE_MS PROGRAM [ARGS...]\n", stderr));
        return 2;
    }
    const long settleMs = std::strtol(args[0], nullptr, 10);
    const char* program = args[1];
    std::vector<char*> programArgs(args.begin() + 1, args.end());
    programArgs.push_back(nullptr);

    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0) return Fail("cannot connect to the X display");
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection.get(), screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection.get());

    const auto start = Clock::now();
    std::string spawned =
        "MAP_WATCH_SPAWN_NS=" +
        std::to_string(
            std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count());
    std::vector<char*> environment;
    for (char** variable = environ; *variable != nullptr; ++variable)
        environment.push_back(*variable);
    environment.push_back(spawned.data());
    environment.push_back(nullptr);
    pid_t pid = 0;
    if (const int error =
            posix_spawn(&pid, program, nullptr, nullptr, programArgs.data(), environment.data());
        error != 0) {
        return Fail(std::string("cannot start ") + program + ": " + std::strerror(error));
    }
    Child child(pid);

    // Without a window manager, a top-level window maps straight onto the root.
    const auto deadline = start + std::chrono::milliseconds(timeoutMs);
    const int xFd = xcb_get_file_descriptor(connection.get());
    bool mapped = false;
    while (!mapped) {
        while (const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event{
            xcb_poll_for_event(connection.get()), &std::free}) {
            if ((event->response_type & 0x7FU) == XCB_MAP_NOTIFY) {
                mapped = true;
                break;
            }
        }
        if (mapped) break;
        if (xcb_connection_has_error(connection.get()) != 0)
            return Fail("lost the connection to the X display");
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return Fail(std::string(program) + " mapped no window within " + std::to_string(timeoutMs) +
                        " ms; giving up (raise the limit with -t)");
        }
        pollfd watched[2] = {{xFd, POLLIN, 0}, {child.ExitFd(), POLLIN, 0}};
        if (poll(watched, child.ExitFd() >= 0 ? 2 : 1, static_cast<int>(left)) < 0 && errno != EINTR) {
            return Fail(std::string("poll: ") + std::strerror(errno));
        }
        if ((watched[1].revents & POLLIN) != 0 && (watched[0].revents & POLLIN) == 0) {
            return Fail(std::string(program) + " " + Describe(child.Reap()) + " before mapping a window");
        }
    }
    const auto mappedAt = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long rss = ResidentKilobytes(child.Pid());
    child.Terminate();
    static_cast<void>(
        std::printf("%.1f %ld\n", std::chrono::duration<double, std::milli>(mappedAt - start).count(), rss));
    return 0;
}
