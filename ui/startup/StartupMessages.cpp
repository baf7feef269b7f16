#include "StartupMessages.h"

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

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

// What the libraries below Qt write to stderr themselves while the platform starts (libxcb writes there
// why an X server refused the connection), kept in memory and put back where it was going afterwards.
class HeldOutput {
public:
    void Start() {
        file_ = memfd_create("halvrin-startup-output", MFD_CLOEXEC);
        if (file_ < 0) return;
        stderr_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        if (stderr_ < 0 || dup2(file_, STDERR_FILENO) < 0) Stop();
    }

    // Gives stderr back and returns what was written meanwhile.
    std::string Stop() {
        std::string output;
        if (stderr_ >= 0) {
            static_cast<void>(dup2(stderr_, STDERR_FILENO));
            close(stderr_);
            stderr_ = -1;
        }
        if (file_ >= 0) {
            std::array<char, 4096> buffer{};
            for (off_t at = 0;;) {
                const ssize_t got = pread(file_, buffer.data(), buffer.size(), at);
                if (got <= 0) break;
                output.append(buffer.data(), static_cast<std::size_t>(got));
                at += got;
            }
            close(file_);
            file_ = -1;
        }
        return output;
    }

private:
    int file_ = -1;
    int stderr_ = -1;
};

void Write(const std::string& output) {
    for (std::size_t written = 0; written < output.size();) {
        const ssize_t now = write(STDERR_FILENO, output.data() + written, output.size() - written);
        if (now <= 0) break;
        written += static_cast<std::size_t>(now);
    }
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
