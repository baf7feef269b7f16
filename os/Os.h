#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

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

// The system's words for an error number ("No space left on device").
std::string ErrorText(int error);

// The folder this program's file is in, ending in its separator; empty with `problem` set when the
// system cannot tell (problem names what could not be read and why).
struct OwnFolderResult {
    std::string folder;
    std::string problem;
};
OwnFolderResult OwnFolder();

// Hands this run over to `program` (found by its path alone, never through PATH) with these arguments
// (argv[0] first, null-terminated). Where a process can become another one it does (exec), and this
// returns only when that failed; elsewhere it starts the program, waits for it and returns its status.
struct HandOverResult {
    int error = 0;   // why the program could not be started
    int status = 0;  // its exit status, where it ran as a program of its own
};
HandOverResult HandOver(const std::string& program, char* const argv[]);

}  // namespace os
