// When the platform starts, nothing is lost: what was held while it started, Qt's messages and what the
// libraries wrote to stderr themselves, comes out once the start has succeeded.
#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "StartupMessages.h"

namespace {

std::vector<std::string> passedOn;

void Record(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& text) {
    passedOn.push_back(text.toStdString());
}

// Everything written to file descriptor 2 while it lives, for the test to read.
class StderrCapture {
public:
    StderrCapture() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO)) {
        static_cast<void>(std::fflush(stderr));
        static_cast<void>(dup2(fileno(file_), STDERR_FILENO));
    }
    ~StderrCapture() {
        static_cast<void>(dup2(saved_, STDERR_FILENO));
        close(saved_);
        static_cast<void>(std::fclose(file_));
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    std::string Text() {
        static_cast<void>(std::fflush(stderr));
        std::rewind(file_);
        std::string text;
        for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_))
            text.push_back(static_cast<char>(c));
        return text;
    }

private:
    std::FILE* file_;
    int saved_;
};

TEST(StartupMessagesTest, PassesOnEverythingHeldOnceTheStartSucceeds) {
    passedOn.clear();
    const QtMessageHandler before = qInstallMessageHandler(Record);
    StderrCapture stderrOutput;
    // More than any one read brings back.
    std::string written;
    for (int i = 0; written.size() < 100000; ++i)
        written += "written straight to stderr, line " + std::to_string(i) + "\n";
    {
        const StartupMessages held;
        static_cast<void>(std::fputs(written.c_str(), stderr));
        static_cast<void>(std::fflush(stderr));
        qWarning("first");
        qWarning("second");
        EXPECT_EQ(stderrOutput.Text(), "") << "held while the platform starts";
        EXPECT_TRUE(passedOn.empty()) << "held while the platform starts";
    }
    EXPECT_EQ(stderrOutput.Text(), written);
    EXPECT_EQ(passedOn, (std::vector<std::string>{"first", "second"}));
    qWarning("after");
    EXPECT_EQ(passedOn.back(), "after") << "the handler from before is back";
    qInstallMessageHandler(before);
}

// A library that crashes or aborts while the platform starts, or Qt told to make warnings fatal: what was
// written and said meanwhile still reaches stderr, and the process still ends by its signal.
TEST(StartupMessagesDeathTest, ACrashWhileHoldingShowsWhatWasHeld) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signal : {SIGABRT, SIGSEGV, SIGBUS}) {
        EXPECT_EXIT(
            {
                const StartupMessages held;
                static_cast<void>(std::fputs("written by a library\n", stderr));
                static_cast<void>(std::fflush(stderr));
                qWarning("said by Qt");
                static_cast<void>(std::raise(signal));
            },
            ::testing::KilledBySignal(signal), "written by a library\n.*said by Qt");
    }
    EXPECT_EXIT(
        {
            const StartupMessages held;
            static_cast<void>(std::fputs("written before exit\n", stderr));
            static_cast<void>(std::fflush(stderr));
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "written before exit");
}

}  // namespace
