// The operating system's seam on Windows: the command line handed to the window program reads back as the
// very arguments given, the program's own arguments arrive as UTF-8, pipes are read to their end, and
// Windows' error texts fit into one line.
#include <gtest/gtest.h>

#include <windows.h>

#include <io.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "Os.h"

namespace {

std::vector<std::string> ReadBack(const std::wstring& line) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(os::Utf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

TEST(OsWindows, ACommandLineReadsBackAsItsArguments) {
    const std::vector<std::vector<std::string>> kCases = {
        {"C:\\Program Files\\Halvrin\\halvrin.exe", "-platform", "windows"},
        {"halvrin.exe", "", "two words", "\"quoted\"", "a\\\"b", "tail\\", "tail two\\\\",
         "\\\\server\\share\\"},
        {"halvrin.exe", "\t", "x\"y\"z", "\xc2\xb5m", "\xe2\x80\xae"},
    };
    for (const auto& arguments : kCases) {
        EXPECT_EQ(ReadBack(os::CommandLine(arguments)), arguments);
    }
}

TEST(OsWindows, ReadsAPipeToItsEndAndSaysErrorsInOneLine) {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    ASSERT_TRUE(CreatePipe(&read, &write, nullptr, 0));
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(write, "1,20,50\n\x1a", 9, &written, nullptr));
    CloseHandle(write);
    const int file = _open_osfhandle(reinterpret_cast<intptr_t>(read), 0);
    std::string got;
    char buffer[4];
    for (;;) {
        const os::ReadResult result = os::ReadSome(file, buffer);
        ASSERT_EQ(result.error, 0);
        if (result.size == 0) break;
        got.append(buffer, result.size);
    }
    os::Close(file);
    EXPECT_EQ(got, "1,20,50\n\x1a") << "Ctrl-Z is a byte like any other";

    const os::OpenResult missing = os::OpenForReading("C:\\nonexistent\\halvrin.csv");
    EXPECT_EQ(missing.file, -1);
    const std::string text = os::ErrorText(missing.error);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
    EXPECT_NE(text.back(), '.') << text;
}

TEST(OsWindows, TheProgramFindsItsOwnFolder) {
    const os::OwnFolderResult own = os::OwnFolder();
    EXPECT_EQ(own.problem, "");
    EXPECT_TRUE(own.folder.ends_with("\\")) << own.folder;
}

// What is typed at a console arrives as UTF-8 whatever the console's code page (ReadFile gives the OEM
// code page's bytes, where "µ" is 0xe6), and a line of Ctrl-Z alone ends the input. The keys are put into a
// console of the test's own, as a keyboard would.
TEST(OsWindows, ReadsWhatIsTypedAtAConsoleAsText) {
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    const HANDLE console =
        CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(console, INVALID_HANDLE_VALUE);
    SetConsoleCP(437);
    const auto type = [console](std::wstring_view keys) {
        std::vector<INPUT_RECORD> records;
        for (const wchar_t key : keys) {
            for (const BOOL down : {TRUE, FALSE}) {
                INPUT_RECORD record{};
                record.EventType = KEY_EVENT;
                record.Event.KeyEvent.bKeyDown = down;
                record.Event.KeyEvent.wRepeatCount = 1;
                record.Event.KeyEvent.wVirtualKeyCode = key == L'\r' ? VK_RETURN : 0;
                record.Event.KeyEvent.uChar.UnicodeChar = key;
                records.push_back(record);
            }
        }
        DWORD written = 0;
        return WriteConsoleInputW(console, records.data(), static_cast<DWORD>(records.size()), &written) &&
               written == records.size();
    };
    const int file = _open_osfhandle(reinterpret_cast<intptr_t>(console), 0);
    ASSERT_TRUE(os::IsTerminal(file));
    char buffer[256];
    ASSERT_TRUE(type(L"18\u00b5m,20,50 \U0001f50c\r"));
    const os::ReadResult line = os::ReadSome(file, buffer);
    EXPECT_EQ(line.error, 0);
    EXPECT_EQ(std::string(buffer, line.size), "18\xc2\xb5m,20,50 \xf0\x9f\x94\x8c\r\n");
    ASSERT_TRUE(type(L"\x1a\r"));
    const os::ReadResult end = os::ReadSome(file, buffer);
    EXPECT_EQ(end.error, 0);
    EXPECT_EQ(end.size, 0U);
    os::Close(file);
    FreeConsole();
}

}  // namespace
