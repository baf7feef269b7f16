#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ConsolePiece.h"
#include "Os.h"

namespace os {
namespace {

// A folder given where a file is read: Windows says "Access is denied", which sends the user looking at
// permissions. An application's own error code (bit 29 set), which ErrorText words.
constexpr int kIsAFolder = 0x20000001;

HANDLE HandleOf(int file) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(file));
}

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// A console shows UTF-16 whatever its code page; pipes and files get the bytes as they are (UTF-8).
int WriteToConsole(HANDLE console, std::string_view text) {
    const std::wstring wide = Utf16(text);
    std::wstring_view rest(wide);
    while (!rest.empty()) {
        DWORD written = 0;
        const auto piece = static_cast<DWORD>(ConsolePiece(rest, 16384));
        if (!WriteConsoleW(console, rest.data(), piece, &written, nullptr))
            return static_cast<int>(GetLastError());
        rest.remove_prefix(written);
    }
    return 0;
}

// Windows' command-line rules (those CommandLineToArgvW reads back): quotes around an argument with a blank
// or quote, quotes inside escaped, and backslashes doubled only where a quote follows them.
void AppendQuoted(std::wstring& line, std::wstring_view argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring_view::npos) {
        line.append(argument);
        return;
    }
    line += L'"';
    for (std::size_t i = 0;; ++i) {
        std::size_t backslashes = 0;
        while (i < argument.size() && argument[i] == L'\\') {
            ++backslashes;
            ++i;
        }
        if (i == argument.size()) {
            line.append(backslashes * 2, L'\\');
            break;
        }
        if (argument[i] == L'"') {
            line.append(backslashes * 2 + 1, L'\\');
        } else {
            line.append(backslashes, L'\\');
        }
        line += argument[i];
    }
    line += L'"';
}

}  // namespace

std::wstring Utf16(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int size = static_cast<int>(utf16.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

int WriteAll(int file, std::string_view text) noexcept {
    const HANDLE handle = HandleOf(file);
    if (handle == INVALID_HANDLE_VALUE) return ERROR_INVALID_HANDLE;
    if (IsConsole(handle)) {
        try {
            return WriteToConsole(handle, text);
        } catch (...) {
            return ERROR_NOT_ENOUGH_MEMORY;
        }
    }
    while (!text.empty()) {
        DWORD written = 0;
        const auto piece = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1U << 30U));
        if (!WriteFile(handle, text.data(), piece, &written, nullptr))
            return static_cast<int>(GetLastError());
        text.remove_prefix(written);
    }
    return 0;
}

namespace {

// What is typed at a console, as text: ReadFile would give it in the console's code page (OEM), where
// "µ" is not UTF-8. A line typed as Ctrl-Z alone ends the input, as it does for ReadFile.
ReadResult ReadTyped(HANDLE console, std::span<char> buffer) {
    constexpr std::size_t kMostUnits = 4096;
    // Each unit is at most three bytes of UTF-8 (a pair of two is four).
    std::wstring wide(std::min(kMostUnits, buffer.size() / 3), L'\0');
    if (wide.empty()) return {0, ERROR_INSUFFICIENT_BUFFER};
    DWORD got = 0;
    if (!ReadConsoleW(console, wide.data(), static_cast<DWORD>(wide.size() - 1), &got, nullptr))
        return {0, static_cast<int>(GetLastError())};
    // The other half of a pair cut at the end of the buffer.
    if (got > 0 && IS_HIGH_SURROGATE(wide[got - 1])) {
        DWORD more = 0;
        if (ReadConsoleW(console, wide.data() + got, 1, &more, nullptr)) got += more;
    }
    if (got == 0 || wide[0] == L'\x1a') return {0, 0};
    const std::string text = Utf8(std::wstring_view(wide.data(), got));
    std::copy(text.begin(), text.end(), buffer.begin());
    return {text.size(), 0};
}

}  // namespace

ReadResult ReadSome(int file, std::span<char> buffer) noexcept {
    const HANDLE handle = HandleOf(file);
    if (handle == INVALID_HANDLE_VALUE) return {0, ERROR_INVALID_HANDLE};
    if (IsConsole(handle)) {
        try {
            return ReadTyped(handle, buffer);
        } catch (...) {
            return {0, ERROR_NOT_ENOUGH_MEMORY};
        }
    }
    DWORD got = 0;
    const auto size = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), 1U << 30U));
    if (ReadFile(handle, buffer.data(), size, &got, nullptr)) return {got, 0};
    const DWORD error = GetLastError();
    // The writer of a pipe closing it is the end of the input, not an error.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return {0, 0};
    return {0, static_cast<int>(error)};
}

ReadResult ReadSomeAt(int file, std::span<char> buffer, long long offset) noexcept {
    const HANDLE handle = HandleOf(file);
    if (handle == INVALID_HANDLE_VALUE) return {0, ERROR_INVALID_HANDLE};
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(static_cast<unsigned long long>(offset) & 0xffffffffU);
    at.OffsetHigh = static_cast<DWORD>(static_cast<unsigned long long>(offset) >> 32U);
    DWORD got = 0;
    const auto size = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), 1U << 30U));
    if (ReadFile(handle, buffer.data(), size, &got, &at)) return {got, 0};
    const DWORD error = GetLastError();
    if (error == ERROR_HANDLE_EOF) return {0, 0};
    return {0, static_cast<int>(error)};
}

OpenResult OpenForReading(const std::string& path) {
    const HANDLE handle = CreateFileW(Utf16(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_ACCESS_DENIED) {
            const DWORD attributes = GetFileAttributesW(Utf16(path).c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                return {-1, kIsAFolder};
        }
        return {-1, static_cast<int>(error)};
    }
    const int file = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (file < 0) {
        CloseHandle(handle);
        return {-1, ERROR_TOO_MANY_OPEN_FILES};
    }
    return {file, 0};
}

void Close(int file) noexcept {
    static_cast<void>(_close(file));
}

bool IsTerminal(int file) noexcept {
    return IsConsole(HandleOf(file));
}

std::string ErrorText(int error) {
    if (error == kIsAFolder) return "It is a folder";
    wchar_t* text = nullptr;
    const DWORD size = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message(text != nullptr ? std::wstring_view(text, size) : std::wstring_view());
    LocalFree(text);
    // Windows ends its messages with a full stop and a line end; a message here is part of one line.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L'.' || message.back() == L' '))
        message.pop_back();
    if (message.empty()) message = L"error " + std::to_wstring(error);
    // Some messages have places for what they are about ("%1 is not a valid Win32 application"), which
    // FormatMessage leaves as they are without values to fill them; the message follows the name of what
    // it is about, so "it" reads right.
    for (std::size_t at = message.find(L'%'); at != std::wstring::npos; at = message.find(L'%', at)) {
        std::size_t end = at + 1;
        while (end < message.size() && iswdigit(message[end]) != 0)
            ++end;
        if (end == at + 1) {
            ++at;
            continue;
        }
        const std::wstring_view it = at == 0 ? L"It" : L"it";
        message.replace(at, end - at, it);
        at += it.size();
    }
    return Utf8(message);
}

bool IsBrokenPipe(int error) noexcept {
    // Being closed, closed, or never to be read again: which one depends on how far the reader got.
    return error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED;
}

std::vector<std::string> ExpandOperand(const std::string& operand) {
    const std::wstring pattern = Utf16(operand);
    const std::size_t folderEnd = pattern.find_last_of(L"\\/:") + 1;  // 0 where there is no folder part
    if (pattern.find_first_of(L"*?", folderEnd) == std::wstring::npos) return {operand};
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return {operand};
    std::vector<std::wstring> names;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.emplace_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    if (names.empty()) return {operand};
    std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
        return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
    });
    std::vector<std::string> files;
    const std::wstring folder = pattern.substr(0, folderEnd);
    for (const std::wstring& name : names)
        files.push_back(Utf8(folder + name));
    return files;
}

OwnFolderResult OwnFolder() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {{},
                    "cannot find this program's own file: " + ErrorText(static_cast<int>(GetLastError()))};
        if (length < path.size()) {
            const std::wstring self(path.data(), length);
            return {Utf8(self.substr(0, self.find_last_of(L"\\/") + 1)), {}};
        }
        path.resize(path.size() * 2);
    }
}

std::wstring CommandLine(std::span<const std::string> arguments) {
    std::wstring line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) line += L' ';
        AppendQuoted(line, Utf16(argument));
    }
    return line;
}

HandOverResult HandOver(const std::string& program, char* const argv[]) {
    std::vector<std::string> arguments{program};  // argv[0] as the started program sees it: its own path
    for (char* const* argument = argv + 1; *argument != nullptr; ++argument)
        arguments.emplace_back(*argument);
    const std::wstring path = Utf16(program);
    std::wstring line = CommandLine(arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The application name is given, so that nothing is looked up on PATH or in the current folder.
    if (!CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return {static_cast<int>(GetLastError()), 0};
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {0, 0};
}

std::optional<std::string> RegionalDecimalSeparator() {
    wchar_t separator[8]{};  // LOCALE_SDECIMAL holds at most 4 characters
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    if (length <= 1) return ".";
    return Utf8(std::wstring_view(separator, static_cast<std::size_t>(length - 1)));
}

}  // namespace os
