#include "StartupMessages.h"

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "Os.h"
#include "StartupDiagnosis.h"

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    std::string file;
    std::string function;
    int line;
    QString text;
};

// The whole of a memory file, read back from its start.
std::string ReadBack(int file) {
    std::string text;
    std::array<char, 4096> buffer{};
    for (;;) {
        const os::ReadResult got = os::ReadSomeAt(file, buffer, static_cast<long long>(text.size()));
        if (got.size == 0) return text;
        text.append(buffer.data(), got.size);
    }
}

// The same from a signal handler: nothing allocated, each piece written as it is read.
void CopyToStderr(int file) noexcept {
    std::array<char, 4096> buffer{};
    for (long long at = 0;;) {
        const os::ReadResult got = os::ReadSomeAt(file, buffer, at);
        if (got.size == 0 || os::WriteAll(STDERR_FILENO, std::string_view(buffer.data(), got.size)) != 0)
            return;
        at += static_cast<long long>(got.size);
    }
}

// While the platform starts, stderr goes to one memory file (what the libraries below Qt write there
// themselves: libxcb writes why an X server refused the connection), and each of Qt's messages is also
// written, as Qt's own handler would print it, to another. A crash or an abort in that time (a library
// that dies, Qt told to make warnings fatal) shows both on the real stderr before the process ends, from
// the signal handler, which is why these live in plain atomics.
std::atomic<int> heldOutput{-1};
std::atomic<int> heldMessages{-1};
std::atomic<int> realStderr{-1};

constexpr std::array kFatalSignals{SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
std::array<struct sigaction, kFatalSignals.size()> previousActions{};

void ShowWhatWasHeld() noexcept {
    const int stderrCopy = realStderr.exchange(-1);
    if (stderrCopy < 0) return;  // already given back
    static_cast<void>(dup2(stderrCopy, STDERR_FILENO));
    if (const int output = heldOutput.load(); output >= 0) CopyToStderr(output);
    if (const int messages = heldMessages.load(); messages >= 0) CopyToStderr(messages);
}

void OnFatalSignal(int signal) {
    ShowWhatWasHeld();
    // The signal's own ending (a core dump, the shell's "Aborted"), as if nothing had been in between.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    static_cast<void>(sigaction(signal, &standard, nullptr));
    static_cast<void>(raise(signal));
}

// A library that calls exit() while the platform starts ends the process as well.
void OnExit() {
    ShowWhatWasHeld();
}

class HeldOutput {
public:
    void Start() {
        static const bool exitHandled = std::atexit(OnExit) == 0;
        static_cast<void>(exitHandled);
        const int output = memfd_create("halvrin-startup-output", MFD_CLOEXEC);
        const int messages = memfd_create("halvrin-startup-messages", MFD_CLOEXEC);
        const int stderrCopy = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        heldOutput = output;
        heldMessages = messages;
        if (output < 0 || messages < 0 || stderrCopy < 0) {
            if (stderrCopy >= 0) close(stderrCopy);
            Stop();
            return;
        }
        realStderr = stderrCopy;
        struct sigaction action {};
        action.sa_handler = OnFatalSignal;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
            static_cast<void>(sigaction(kFatalSignals[i], &action, &previousActions[i]));
        if (dup2(output, STDERR_FILENO) < 0) Stop();
    }

    // Qt's message as its own handler would have printed it, for a crash to show.
    static void Keep(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        const int messages = heldMessages.load();
        if (messages < 0) return;
        const std::string line = qFormatLogMessage(type, context, text).toStdString() + "\n";
        static_cast<void>(os::WriteAll(messages, line));
    }

    // Gives stderr back and returns what was written meanwhile.
    std::string Stop() {
        if (const int stderrCopy = realStderr.exchange(-1); stderrCopy >= 0) {
            static_cast<void>(dup2(stderrCopy, STDERR_FILENO));
            close(stderrCopy);
            for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
                static_cast<void>(sigaction(kFatalSignals[i], &previousActions[i], nullptr));
        }
        std::string output;
        if (const int file = heldOutput.exchange(-1); file >= 0) {
            output = ReadBack(file);
            close(file);
        }
        if (const int file = heldMessages.exchange(-1); file >= 0) close(file);
        return output;
    }
};

void Write(const std::string& output) {
    static_cast<void>(os::WriteAll(STDERR_FILENO, output));
}

// The message handler is a plain function, so what it holds lives here. Qt may report from its own
// threads (D-Bus) while the platform starts, hence the lock.
struct Held {
    std::mutex mutex;
    std::vector<HeldMessage> messages;
    HeldOutput output;
    QtMessageHandler previous = nullptr;
};

Held& held() {
    static Held instance;
    return instance;
}

// The user asked Qt to tell more about starting its platform plugin: QT_DEBUG_PLUGINS, or logging rules
// (QT_LOGGING_RULES, or a qtlogging.ini) that turn on the debug messages of a platform category, which Qt
// keeps off by default. Qt has read the rules by now, so it is asked how they came out rather than read
// them again here; rules that ask for less ("*.debug=false") leave the one line alone.
bool PlatformDetailAsked() {
    if (!qEnvironmentVariableIsEmpty("QT_DEBUG_PLUGINS")) return true;
    for (const char* name : {"qt.qpa.plugin", "qt.qpa.xcb", "qt.qpa.wayland"}) {
        if (QLoggingCategory(name).isDebugEnabled()) return true;
    }
    return false;
}

void PassOn(const HeldMessage& message, QtMessageHandler to) {
    const QMessageLogContext context(message.file.empty() ? nullptr : message.file.c_str(), message.line,
                                     message.function.empty() ? nullptr : message.function.c_str(),
                                     message.category.c_str());
    to(message.type, context, message.text);
}

[[noreturn]] void ExplainAndExit(const QMessageLogContext& context, const QString& fatal) {
    Held& state = held();
    const std::string output = state.output.Stop();
    std::vector<startup::QtMessage> said;
    said.reserve(state.messages.size());
    for (const HeldMessage& message : state.messages)
        said.push_back({message.category, message.text.toStdString()});
    const startup::Diagnosis diagnosis = startup::DiagnoseStartFailure(
        said, fatal.toStdString(),
        {qEnvironmentVariable("DISPLAY").toStdString(), qEnvironmentVariable("WAYLAND_DISPLAY").toStdString(),
         qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString(),
         qEnvironmentVariable("XAUTHORITY").toStdString()},
        output);
    const startup::Shown shown = startup::WhatToShow(diagnosis, PlatformDetailAsked());
    if (shown.output) Write(output);
    if (shown.messages) {
        for (const HeldMessage& message : state.messages)
            PassOn(message, state.previous);
    }
    if (shown.fatal) {
        // As a critical message: handed on as fatal, the handler would abort.
        state.previous(QtCriticalMsg, context, fatal);
    }
    static_cast<void>(std::fprintf(stderr, "%s\n", diagnosis.line.c_str()));
    std::_Exit(EXIT_FAILURE);
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    Held& state = held();
    const std::lock_guard lock(state.mutex);
    if (type == QtFatalMsg) ExplainAndExit(context, text);
    HeldOutput::Keep(type, context, text);
    state.messages.push_back(
        {type, context.category == nullptr ? std::string() : std::string(context.category),
         context.file == nullptr ? std::string() : std::string(context.file),
         context.function == nullptr ? std::string() : std::string(context.function), context.line, text});
}

}  // namespace

StartupMessages::StartupMessages() {
    Held& state = held();
    const std::lock_guard lock(state.mutex);
    state.messages.clear();
    state.previous = qInstallMessageHandler(Hold);
    state.output.Start();
}

StartupMessages::~StartupMessages() {
    Held& state = held();
    const std::lock_guard lock(state.mutex);
    Write(state.output.Stop());
    qInstallMessageHandler(state.previous);
    for (const HeldMessage& message : state.messages)
        PassOn(message, state.previous);
    state.messages.clear();
}
