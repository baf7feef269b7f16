/*
 * Maps the os functions onto POSIX calls and Linux's /proc, with errno values as the error
 * numbers. Writing, reading and opening repeat a call that a signal interrupted; writing also
 * waits out a full pipe. Other failures come back in the result, and ErrorText puts them into
 * words.
 */
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "Os.h"

namespace os {

int WriteAll(int file, std::string_view text) noexcept {
    while (!text.empty()) {
        const ssize_t written = ::write(file, text.data(), text.size());
        if (written >= 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        const int error = errno;
        if (error == EINTR) continue;
        if (error == EAGAIN || error == EWOULDBLOCK) {
            // Someone else's non-blocking pipe: wait until it takes more rather than drop the rest.
            pollfd ready{file, POLLOUT, 0};
            // The result is not needed: whether room, a signal or a closed reader ended the wait,
            // the next write finds out.
            static_cast<void>(::poll(&ready, 1, -1));
            continue;
        }
        return error;
    }
    return 0;
}

ReadResult ReadSome(int file, std::span<char> buffer) noexcept {
    for (;;) {
        const ssize_t got = ::read(file, buffer.data(), buffer.size());
        if (got >= 0) return {static_cast<std::size_t>(got), 0};
        if (errno != EINTR) return {0, errno};
    }
}

ReadResult ReadSomeAt(int file, std::span<char> buffer, long long offset) noexcept {
    for (;;) {
        const ssize_t got = ::pread(file, buffer.data(), buffer.size(), static_cast<off_t>(offset));
        if (got >= 0) return {static_cast<std::size_t>(got), 0};
        if (errno != EINTR) return {0, errno};
    }
}

OpenResult OpenForReading(const std::string& path) {
    for (;;) {
        const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (file >= 0) return {file, 0};
        if (errno != EINTR) return {-1, errno};
    }
}

void Close(int file) noexcept {
    // Not repeated on EINTR: Linux has freed the number by then, and a second close could hit a
    // file opened since.
    static_cast<void>(::close(file));
}

bool IsTerminal(int file) noexcept {
    return ::isatty(file) == 1;
}

std::string ErrorText(int error) {
    return std::strerror(error);
}

bool IsBrokenPipe(int error) noexcept {
    return error == EPIPE;
}

std::vector<std::string> ExpandOperand(const std::string& operand) {
    return {operand};
}

OwnFolderResult OwnFolder() {
    constexpr const char* kSelf = "/proc/self/exe";
    std::vector<char> path(4096);
    const ssize_t length = ::readlink(kSelf, path.data(), path.size());
    if (length < 0) return {{}, std::string("cannot read ") + kSelf + ": " + ErrorText(errno)};
    // readlink cuts a long target without an error, so a result filling all 4096 bytes may be
    // incomplete; 4095 is the longest accepted.
    if (static_cast<std::size_t>(length) >= path.size())
        return {{}, std::string("cannot read ") + kSelf + ": " + ErrorText(ENAMETOOLONG)};
    const std::string self(path.data(), static_cast<std::size_t>(length));
    // The slash stays: "/usr/bin/tool" gives "/usr/bin/".
    return {self.substr(0, self.rfind('/') + 1), {}};
}

HandOverResult HandOver(const std::string& program, char* const argv[]) {
    ::execv(program.c_str(), argv);
    return {errno, 0};
}

std::optional<std::string> RegionalDecimalSeparator() {
    return std::nullopt;
}

// Copies main's pointers, not the texts, so texts_ stays empty. An argc of 0 or less leaves only
// the closing null, and count() is 0.
Arguments::Arguments(int argc, char* argv[]) : pointers_(argv, argv + (argc > 0 ? argc : 0)) {
    pointers_.push_back(nullptr);
}

}  // namespace os
