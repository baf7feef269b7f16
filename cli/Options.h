#pragma once

#include <span>
#include <string>
#include <string_view>

#include "Answer.h"

// The command line: which of the program's modes the arguments ask for, and the question they put.
namespace cli {

enum class Mode {
    Window,   // no argument of ours: the window program gets every argument unchanged
    Answer,   // one answer on standard output
    Batch,    // one answer per line of standard input
    Help,     // --help
    Version,  // --version
    Error,    // a bad argument: `error` says which, in one line
};

struct Request {
    Mode mode = Mode::Window;
    Question question = StartQuestion();  // for a batch only its temperature and current count (defaults)
    bool json = false;
    std::string error;
};

// `arguments` leaves out the program name (argv[1] on).
Request ParseArguments(std::span<const char* const> arguments);

// Whether `argument` is one of Qt's own command-line options (QGuiApplication's and QApplication's,
// with one dash or two), and whether it takes the next argument as its value.
struct QtOption {
    bool known = false;
    bool takesValue = false;
};
QtOption ClassifyQtOption(std::string_view argument);

std::string HelpText();
std::string VersionText();

}  // namespace cli
