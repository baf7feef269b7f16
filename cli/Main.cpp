// The `halvrin` users call. With options of its own it answers on standard output and never loads Qt; with
// none it becomes the window program (exec), which gets every argument unchanged.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "Batch.h"
#include "DecimalSeparator.h"
#include "Options.h"

#ifndef HALVRIN_WINDOW_PROGRAM
#error \
    "the build passes the window program's path, relative to this program's folder, as HALVRIN_WINDOW_PROGRAM"
#endif

namespace {

constexpr int kBad = 1;
constexpr int kUsage = 2;

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

int Complain(int status, const std::string& what) {
    static_cast<void>(WriteAll(STDERR_FILENO, "halvrin: " + what + "\n"));
    return status;
}

// Found beside this program, the way the package and the build tree lay them out; never through PATH or
// the environment, so that nothing but the installed window can be started in its place.
std::string WindowProgram() {
    std::vector<char> path(4096);
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
    std::string self(path.data(), static_cast<std::size_t>(length));
    return self.substr(0, self.rfind('/') + 1) + HALVRIN_WINDOW_PROGRAM;
}

int RunWindow(char* argv[]) {
    const std::string program = WindowProgram();
    if (!program.empty()) ::execv(program.c_str(), argv);
    const int error = program.empty() ? ENOENT : errno;
    return Complain(kBad, "cannot start the window program " + (program.empty() ? "" : program + ": ") +
                              std::strerror(error));
}

// The same choice the window makes, so both write the user's decimal separator.
std::string UsersDecimalSeparator() {
    mystrings::UseUsersNumericLocale();
    return mystrings::PlatformDecimalSeparator();
}

int RunBatch(const cli::Request& request, const std::string& separator) {
    constexpr std::size_t kBlock = std::size_t{1} << 20U;
    constexpr std::size_t kFlushAt = std::size_t{1} << 16U;
    cli::Batch batch(request.question, request.json, separator);
    std::vector<char> block(kBlock);
    std::string out;
    std::string err;
    out.reserve(kFlushAt * 2);
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0)
            return Complain(kBad, std::string("cannot read standard input: ") + std::strerror(errno));
        if (got == 0) break;
        std::string_view rest(block.data(), static_cast<std::size_t>(got));
        // Answers are written as they grow, so that the buffer stays small and the answers flow; before a
        // complaint the answers of the lines above it, so that a terminal shows both in the input's order.
        while (!rest.empty()) {
            rest.remove_prefix(batch.Feed(rest.substr(0, std::min(rest.size(), kFlushAt)), out, err));
            if (!err.empty()) {
                if (!WriteAll(STDOUT_FILENO, out) || !WriteAll(STDERR_FILENO, err)) return kBad;
                out.clear();
                err.clear();
            } else if (out.size() >= kFlushAt) {
                if (!WriteAll(STDOUT_FILENO, out)) return kBad;
                out.clear();
            }
        }
    }
    batch.Finish(out, err);
    if (!WriteAll(STDOUT_FILENO, out) || !WriteAll(STDERR_FILENO, err)) return kBad;
    return batch.anyBad() ? kBad : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::span<const char* const> arguments(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
    const cli::Request request = cli::ParseArguments(arguments);
    switch (request.mode) {
        case cli::Mode::Window:
            return RunWindow(argv);
        case cli::Mode::Error:
            return Complain(kUsage, request.error);
        case cli::Mode::Help:
            return WriteAll(STDOUT_FILENO, cli::HelpText()) ? 0 : kBad;
        case cli::Mode::Version:
            return WriteAll(STDOUT_FILENO, cli::VersionText()) ? 0 : kBad;
        default:
            break;
    }
    const std::string separator = UsersDecimalSeparator();
    if (request.mode == cli::Mode::Batch) return RunBatch(request, separator);

    const cli::Outcome outcome = cli::Calculate(request.question);
    if (!outcome.ok()) return Complain(kUsage, outcome.problem);
    std::string out;
    if (request.json) {
        cli::AppendJson(out, request.question, outcome.answer, separator);
    } else {
        cli::AppendText(out, outcome.answer, separator, "\n");
    }
    out += '\n';
    return WriteAll(STDOUT_FILENO, out) ? 0 : kBad;
}
