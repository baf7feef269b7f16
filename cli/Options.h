#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
    // --max-rise: an answer whose rise by `limitModel` exceeds it is reported, with status 1.
    std::optional<double> maxRiseC;
    trace::HeatingModel limitModel = trace::HeatingModel::Ipc2152;
    std::vector<std::string> inputs;  // what a batch reads, in order ("-": standard input); none: stdin
    // How many of the arguments the window program gets: those before a "--", after which every argument
    // is a word, which the window has no use for and Qt must not read as an option.
    std::size_t windowArguments = 0;
    std::string error;
};

// The conventions a command line follows: they differ in how help is asked for and what the help speaks
// of, never in what an answer is.
enum class System { Posix, Windows };
#ifdef _WIN32
inline constexpr System kThisSystem = System::Windows;
#else
inline constexpr System kThisSystem = System::Posix;
#endif

// `all` leaves out the program name (argv[1] on). A "--" ends the options; "--help" anywhere
// before it asks for the help, whatever else is there (on Windows "/?", "-?" and "/help" as well).
Request ParseArguments(std::span<const char* const> all, System system = kThisSystem);

// Whether `argument` is one of Qt's own command-line options (QGuiApplication's and QApplication's,
// with one dash or two), and whether it takes the next argument as its value.
struct QtOption {
    bool known = false;
    bool takesValue = false;
};
QtOption ClassifyQtOption(std::string_view argument);

std::string HelpText(System system = kThisSystem);
std::string VersionText();

}  // namespace cli
