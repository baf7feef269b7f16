#include "StartupMessages.h"

#include <QString>
#include <QtGlobal>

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

// The message handler is a plain function, so what it holds lives here. Qt may report from its own
// threads (D-Bus) while the platform starts, hence the lock.
struct Held {
    std::mutex mutex;
    std::vector<HeldMessage> messages;
    QtMessageHandler previous = nullptr;
};

Held& held() {
    static Held instance;
    return instance;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

void PassOn(const HeldMessage& message, QtMessageHandler to) {
    const QMessageLogContext context(message.file.empty() ? nullptr : message.file.c_str(), message.line,
                                     message.function.empty() ? nullptr : message.function.c_str(),
                                     message.category.c_str());
    to(message.type, context, message.text);
}

[[noreturn]] void ExplainAndExit(const QMessageLogContext& context, const QString& fatal) {
    Held& state = held();
    std::vector<startup::QtMessage> said;
    said.reserve(state.messages.size());
    for (const HeldMessage& message : state.messages)
        said.push_back({message.category, message.text.toStdString()});
    const startup::Diagnosis diagnosis = startup::DiagnoseStartFailure(
        said, fatal.toStdString(),
        {Environment("DISPLAY"), Environment("WAYLAND_DISPLAY"), Environment("XDG_RUNTIME_DIR")});
    const bool detailAsked =
        !Environment("QT_DEBUG_PLUGINS").empty() || !Environment("QT_LOGGING_RULES").empty();
    if (!diagnosis.causeKnown || detailAsked) {
        for (const HeldMessage& message : state.messages)
            PassOn(message, state.previous);
    }
    if (detailAsked) {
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
}

StartupMessages::~StartupMessages() {
    Held& state = held();
    const std::lock_guard lock(state.mutex);
    qInstallMessageHandler(state.previous);
    for (const HeldMessage& message : state.messages)
        PassOn(message, state.previous);
    state.messages.clear();
}
