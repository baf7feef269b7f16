// When the platform starts, nothing is lost: what was held while it started, Qt's messages and what the
// libraries wrote to stderr themselves, comes out once the start has succeeded.
#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <unistd.h>

#include <cstdio>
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
    {
        const StartupMessages held;
        static_cast<void>(std::fputs("written straight to stderr\n", stderr));
        qWarning("first");
        qWarning("second");
        EXPECT_EQ(stderrOutput.Text(), "") << "held while the platform starts";
        EXPECT_TRUE(passedOn.empty()) << "held while the platform starts";
    }
    EXPECT_EQ(stderrOutput.Text(), "written straight to stderr\n");
    EXPECT_EQ(passedOn, (std::vector<std::string>{"first", "second"}));
    qWarning("after");
    EXPECT_EQ(passedOn.back(), "after") << "the handler from before is back";
    qInstallMessageHandler(before);
}

}  // namespace
