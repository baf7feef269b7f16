// The page's way to the command line: the arguments a person would type after `halvrin`, answered as the
// program answers them (web/page/any.js). Everything the program does between reading its arguments and
// writing its answer is cli/'s own code; what it would write to standard output and standard error and the
// exit status it would return come back together. The modes that read standard input or open the window
// have no place in a page and are refused, as the page never asks for them.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Answer.h"
#include "Options.h"

namespace {

// The exit statuses, as the program's help lists them.
constexpr int kSuccess = 0;
constexpr int kUsage = 2;

struct Said {
    int status = kSuccess;
    std::string out;
    std::string error;
};

Said Complain(std::string_view what) {
    return {kUsage, {}, "halvrin: " + std::string(what) + "\n"};
}

Said Run(std::span<const char* const> arguments, std::string_view separator) {
    const cli::Request request = cli::ParseArguments(arguments);
    switch (request.mode) {
        case cli::Mode::Window:
        case cli::Mode::Batch:
            return {-1, {}, {}};
        case cli::Mode::Error:
            return Complain(request.error);
        case cli::Mode::Help:
            return {kSuccess, cli::HelpText(), {}};
        case cli::Mode::Version:
            return {kSuccess, cli::VersionText(), {}};
        case cli::Mode::Answer:
            break;
    }
    const cli::Outcome outcome = cli::Calculate(request.question);
    if (!outcome.ok()) return Complain(outcome.problem);
    Said said;
    if (request.json) {
        cli::AppendJson(said.out, request.question, outcome.answer, separator);
    } else {
        cli::AppendText(said.out, outcome.answer, separator, "\n");
    }
    said.out += '\n';
    return said;
}

}  // namespace

extern "C" {

// `arguments`: `count` arguments, each ended by a NUL (an argument may be empty), as the page writes them
// into the module's memory. Answers "STATUS\nOUT-LENGTH\n" then the standard output, then the standard error;
// a status of -1 for what only the program itself can do (read standard input, open the window).
EMSCRIPTEN_KEEPALIVE const char* Ask(const char* arguments, std::int32_t count, const char* separator) {
    std::vector<const char*> list;
    const char* at = arguments;
    for (std::int32_t i = 0; i < count; ++i, at += std::string_view(at).size() + 1)
        list.push_back(at);
    const Said said = Run(list, separator);
    static std::string held;
    held =
        std::to_string(said.status) + "\n" + std::to_string(said.out.size()) + "\n" + said.out + said.error;
    return held.c_str();
}

}  // extern "C"
