#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the programs need from the operating system, and nothing else: every call that differs between
// systems is behind these functions. Errors are the system's error numbers (0 for none), so that a caller
// can say why in the system's own words (ErrorText).
namespace os {

inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// Writes every byte, going on after interruptions and after a full non-blocking pipe has drained. Returns
// 0, or the error that stopped it. Allocates nothing and takes no lock, so a signal handler may call it.
int WriteAll(int file, std::string_view text) noexcept;

struct ReadResult {
    std::size_t size = 0;  // 0 with no error: the end of the input
    int error = 0;
};
// Reads what is there, up to `buffer`'s size, going on after interruptions.
ReadResult ReadSome(int file, std::span<char> buffer) noexcept;
// The same at an offset, leaving the file's position alone.
ReadResult ReadSomeAt(int file, std::span<char> buffer, long long offset) noexcept;

struct OpenResult {
    int file = -1;
    int error = 0;
};
// For reading, never inherited by a program started from here.
OpenResult OpenForReading(const std::string& path);
void Close(int file) noexcept;

bool IsTerminal(int file) noexcept;

// The system's words for an error number ("No space left on device"), in one line.
std::string ErrorText(int error);

// Whether a write failed only because the reader of the pipe has gone (`| more` quit, `| head` has what it
// wanted): the end of the output, which a program ends on quietly, not a fault to report.
bool IsBrokenPipe(int error) noexcept;

// The files a command-line operand names. Where the shell expands wildcards (POSIX) that is the operand
// itself. On Windows, where each program does, "*" and "?" in its last part name the files that match,
// sorted by name as Windows compares names (case aside); an operand that matches nothing stays itself, so
// that the message about it names what the user typed.
std::vector<std::string> ExpandOperand(const std::string& operand);

// The folder this program's file is in, ending in its separator; empty with `problem` set when the
// system cannot tell (problem names what could not be read and why).
struct OwnFolderResult {
    std::string folder;
    std::string problem;
};
OwnFolderResult OwnFolder();

// Hands this run over to `program` (found by its path alone, never through PATH) with these arguments
// (argv[0] first, null-terminated). Where a process can become another one it does (exec), and this
// returns only when that failed. On Windows, where a console program cannot become a window program, it
// starts the program and returns at once, as starting a window program from a console does there.
struct HandOverResult {
    int error = 0;   // why the program could not be started
    int status = 0;  // this program's exit status when it is done (Windows)
};
HandOverResult HandOver(const std::string& program, char* const argv[]);

// The decimal separator of the system's regional settings where the system keeps them apart from the C
// runtime's locale (Windows: Control Panel, Region, the user's own choice included), in UTF-8 and whole;
// nothing where the locale the environment names is the user's choice (LC_ALL, LC_NUMERIC, LANG).
std::optional<std::string> RegionalDecimalSeparator();

// The program's arguments in UTF-8 on every system: main's own on POSIX, Windows' UTF-16 command line
// converted there (main's narrow ones are in a code page that may not hold them).
class Arguments {
public:
    Arguments(int argc, char* argv[]);
    [[nodiscard]] int count() const { return static_cast<int>(pointers_.size()) - 1; }
    [[nodiscard]] char** values() { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;  // into texts_, or main's own; null-terminated
};

#ifdef _WIN32
// Where the program's UTF-8 meets Windows' UTF-16.
std::wstring Utf16(std::string_view utf8);
std::string Utf8(std::wstring_view utf16);
// A command line that Windows' own rules (CommandLineToArgvW, the C runtime) read back as these arguments.
std::wstring CommandLine(std::span<const std::string> arguments);
#endif

}  // namespace os
