#include "Program.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Batch.h"
#include "DecimalSeparator.h"
#include "Decoder.h"
#include "Options.h"
#include "Os.h"
#include "Text.h"

#ifndef HALVRIN_WINDOW_PROGRAM
#error \
    "the build passes the window program's path, relative to this program's folder, as HALVRIN_WINDOW_PROGRAM"
#endif

namespace cli {
namespace {

// The exit statuses, as the help and the manual page list them.
constexpr int kSuccess = 0;
constexpr int kBadInput = 1;
constexpr int kUsage = 2;
constexpr int kInputOutput = 3;

constexpr std::size_t kBlock = std::size_t{1} << 20U;
constexpr std::size_t kFlushAt = std::size_t{1} << 16U;

// One line on standard error. When even that cannot be written, nothing is left to say it on.
void Say(std::string_view what) {
    std::string line = "halvrin: ";
    line.append(what).append("\n");
    static_cast<void>(os::WriteAll(os::kStandardError, line));
}

int Complain(int status, std::string_view what) {
    Say(what);
    return status;
}

int WriteFailed(int error) {
    // The reader has gone (`| more` quit): nobody is left to tell, as on Linux, where SIGPIPE ends it.
    if (os::IsBrokenPipe(error)) return kInputOutput;
    return Complain(kInputOutput, "write error: " + os::ErrorText(error));
}

int WriteAnswer(std::string_view text) {
    const int error = os::WriteAll(os::kStandardOutput, text);
    return error == 0 ? kSuccess : WriteFailed(error);
}

// The batch's answers and complaints on their way out. Answers go in large pieces through a pipe or into
// a file, and each at once at a terminal, where a person waits for it; a complaint comes after the answers
// of the lines above it, so that one terminal shows both in the input's order.
class Replies {
public:
    explicit Replies(bool eager) : eager_(eager) { answers_.reserve(2 * kFlushAt); }

    std::string& answers() { return answers_; }
    std::string& complaints() { return complaints_; }

    // After each piece of input; false once an answer could not be written (error() says why).
    bool Pass() {
        if (!complaints_.empty()) {
            if (!Flush()) return false;
            // A standard error that fails costs its complaints, never an answer.
            static_cast<void>(os::WriteAll(os::kStandardError, complaints_));
            complaints_.clear();
            return true;
        }
        return eager_ || answers_.size() >= kFlushAt ? Flush() : true;
    }

    bool Flush() {
        if (error_ == 0 && !answers_.empty()) error_ = os::WriteAll(os::kStandardOutput, answers_);
        answers_.clear();
        return error_ == 0;
    }

    [[nodiscard]] int error() const { return error_; }

private:
    bool eager_;
    std::string answers_;
    std::string complaints_;
    int error_ = 0;
};

// Feeds one input to the batch up to its end. Returns the read error that ended it early, or 0; stops
// as well when an answer could not be written, or the input is refused as a whole (decoder.refused()).
int Drain(int file, Batch& batch, Replies& replies, std::span<char> block, Decoder& decoder) {
    for (;;) {
        const os::ReadResult got = os::ReadSome(file, block);
        if (got.error != 0) {
            batch.Abandon();
            return got.error;
        }
        std::string_view rest =
            got.size == 0 ? decoder.Finish() : decoder.Take(std::string_view(block.data(), got.size));
        if (decoder.refused()) return 0;
        if (got.size == 0) {
            while (!rest.empty()) {
                rest.remove_prefix(batch.Feed(rest, replies.answers(), replies.complaints()));
                if (!replies.Pass()) return 0;
            }
            batch.Finish(replies.answers(), replies.complaints());
            static_cast<void>(replies.Pass());
            return 0;
        }
        while (!rest.empty()) {
            rest.remove_prefix(batch.Feed(rest.substr(0, std::min(rest.size(), kFlushAt)), replies.answers(),
                                          replies.complaints()));
            if (!replies.Pass()) return 0;
        }
    }
}

int RunBatch(const Request& request, std::string separator) {
    Batch batch(request.question, request.json, std::move(separator));
    if (request.maxRiseC) batch.CheckRise(request.limitModel, *request.maxRiseC);
    Replies replies(os::IsTerminal(os::kStandardOutput));
    std::vector<char> block(kBlock);
    std::vector<std::string> inputs;
    for (const std::string& operand : request.inputs) {
        if (operand == "-") {
            inputs.push_back(operand);
            continue;
        }
        std::vector<std::string> files = os::ExpandOperand(operand);
        inputs.insert(inputs.end(), files.begin(), files.end());
    }
    if (inputs.empty()) inputs.emplace_back("-");
    bool readFailed = false;
    bool refused = false;
    for (const std::string& input : inputs) {
        batch.StartInput(inputs.size() > 1 ? std::string_view(input) : std::string_view());
        const bool standard = input == "-";
        const os::OpenResult opened =
            standard ? os::OpenResult{os::kStandardInput, 0} : os::OpenForReading(input);
        int error = opened.error;
        Decoder decoder;
        if (error == 0) {
            error = Drain(opened.file, batch, replies, block, decoder);
            if (!standard) os::Close(opened.file);
        }
        if (replies.error() != 0) break;
        if (decoder.refused()) {
            refused = true;
            if (!replies.Flush()) break;
            Say((standard ? std::string("standard input") : QuotedName(input)) + " " + decoder.Why());
        }
        if (error != 0) {
            readFailed = true;
            if (!replies.Flush()) break;
            Say("cannot read " + (standard ? std::string("standard input") : QuotedName(input)) + ": " +
                os::ErrorText(error));
        }
    }
    if (!replies.Flush()) return WriteFailed(replies.error());
    if (readFailed) return kInputOutput;
    return batch.anyBad() || refused ? kBadInput : kSuccess;
}

// Found beside this program, the way the package and the build tree lay them out; never through PATH or
// the environment, so that nothing but the installed window can be started in its place.
int RunWindow(int argc, char* argv[], std::size_t argumentCount) {
    const os::OwnFolderResult own = os::OwnFolder();
    if (!own.problem.empty()) return Complain(kBadInput, "cannot find the window program: " + own.problem);
    const std::string program = own.folder + HALVRIN_WINDOW_PROGRAM;
    static char fallbackName[] = "halvrin";
    std::vector<char*> arguments{argc > 0 ? argv[0] : fallbackName};
    arguments.insert(arguments.end(), argv + 1, argv + 1 + argumentCount);
    arguments.push_back(nullptr);
    const os::HandOverResult ran = os::HandOver(program, arguments.data());
    if (ran.error != 0)
        return Complain(kBadInput,
                        "cannot start the window program " + program + ": " + os::ErrorText(ran.error));
    return ran.status;
}

// The same choice the window makes, so both write the user's decimal separator: the regional settings
// where the system keeps them (Windows, whose C runtime knows only the language's own separator), the
// locale the environment names elsewhere.
std::string UsersDecimalSeparator() {
    if (std::optional<std::string> regional = os::RegionalDecimalSeparator()) return *std::move(regional);
    mystrings::UseUsersNumericLocale();
    return mystrings::PlatformDecimalSeparator();
}

}  // namespace

int RunProgram(int argc, char* argv[]) {
    const std::span<const char* const> arguments(argv + (argc > 0 ? 1 : 0),
                                                 static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
    const Request request = ParseArguments(arguments);
    switch (request.mode) {
        case Mode::Window:
            return RunWindow(argc, argv, request.windowArguments);
        case Mode::Error:
            return Complain(kUsage, request.error);
        case Mode::Help:
            return WriteAnswer(HelpText());
        case Mode::Version:
            return WriteAnswer(VersionText());
        case Mode::Batch:
            return RunBatch(request, UsersDecimalSeparator());
        case Mode::Answer:
            break;
    }
    const Outcome outcome = Calculate(request.question);
    if (!outcome.ok()) return Complain(kUsage, outcome.problem);
    const std::string separator = UsersDecimalSeparator();
    std::string out;
    if (request.json) {
        AppendJson(out, request.question, outcome.answer, separator);
    } else {
        AppendText(out, outcome.answer, separator, "\n");
    }
    out += '\n';
    const int written = WriteAnswer(out);
    if (written != kSuccess || !request.maxRiseC) return written;
    const std::string hot = RiseAboveLimit(outcome.answer.heating, request.limitModel, *request.maxRiseC);
    return hot.empty() ? kSuccess : Complain(kBadInput, hot);
}

}  // namespace cli
