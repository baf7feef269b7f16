// The operating system's seam where programs meet other people's pipes: a writer that neither drops bytes
// into a full non-blocking pipe nor gives up when a signal interrupts it, and a reader likewise.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "Os.h"

namespace {

struct Pipe {
    std::array<int, 2> ends{-1, -1};
    Pipe() { EXPECT_EQ(pipe2(ends.data(), O_CLOEXEC), 0); }
    ~Pipe() {
        for (const int end : ends) {
            if (end >= 0) close(end);
        }
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
};

// Interrupts `thread` with a signal that restarts nothing, every few milliseconds, while it lives.
class Interrupter {
public:
    explicit Interrupter(pthread_t thread) : thread_(thread) {
        struct sigaction action {};
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no SA_RESTART: the interrupted call returns EINTR
        sigaction(SIGUSR1, &action, &previous_);
        worker_ = std::thread([this] {
            while (!stop_) {
                pthread_kill(thread_, SIGUSR1);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~Interrupter() {
        stop_ = true;
        worker_.join();
        sigaction(SIGUSR1, &previous_, nullptr);
    }
    Interrupter(const Interrupter&) = delete;
    Interrupter& operator=(const Interrupter&) = delete;

private:
    pthread_t thread_;
    struct sigaction previous_ {};
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

std::string Drain(int file, std::size_t size) {
    std::string got;
    std::array<char, 65536> buffer{};
    while (got.size() < size) {
        const os::ReadResult read = os::ReadSome(file, buffer);
        if (read.error != 0 || read.size == 0) break;
        got.append(buffer.data(), read.size);
    }
    return got;
}

TEST(Os, WritesEverythingIntoAFullNonBlockingPipeWhileInterrupted) {
    Pipe pipe;
    ASSERT_EQ(fcntl(pipe.ends[1], F_SETFL, O_NONBLOCK), 0);
    std::string text;
    for (int i = 0; text.size() < 4 * 1024 * 1024; ++i)
        text += "answer " + std::to_string(i) + "\n";
    std::string received;
    std::thread reader([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let the pipe fill first
        received = Drain(pipe.ends[0], text.size());
    });
    {
        const Interrupter interrupter(pthread_self());
        EXPECT_EQ(os::WriteAll(pipe.ends[1], text), 0);
    }
    close(pipe.ends[1]);  // the end of the text, also for a writer that gave up early
    pipe.ends[1] = -1;
    reader.join();
    EXPECT_TRUE(received == text) << received.size() << " of " << text.size() << " bytes arrived";
}

TEST(Os, ReadsOnWhenASignalInterruptsAWait) {
    Pipe pipe;
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the reader waits, interrupted
        EXPECT_EQ(os::WriteAll(pipe.ends[1], "1,20,50\n"), 0);
    });
    std::string got;
    {
        const Interrupter interrupter(pthread_self());
        got = Drain(pipe.ends[0], 8);
    }
    writer.join();
    EXPECT_EQ(got, "1,20,50\n");
}

TEST(Os, SaysWhyAFileCannotBeRead) {
    const os::OpenResult missing = os::OpenForReading("/nonexistent/halvrin.csv");
    EXPECT_EQ(missing.file, -1);
    EXPECT_EQ(os::ErrorText(missing.error), "No such file or directory");
    const os::OpenResult folder = os::OpenForReading("/");
    ASSERT_GE(folder.file, 0);
    std::array<char, 16> buffer{};
    EXPECT_EQ(os::ErrorText(os::ReadSome(folder.file, buffer).error), "Is a directory");
    os::Close(folder.file);
}

}  // namespace
