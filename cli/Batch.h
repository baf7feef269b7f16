#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Answer.h"

// The batch: lines "weight,width,length[,current[,temperature]]" in, one answer per good line out, in order.
// An allowed rise (--rise) comes from the options and holds for every line.
// Input arrives in blocks of any size and any content; a line is only ever kept up to kLongestLine bytes, so
// neither a line of any length nor binary input can make it grow or stall.
namespace cli {

class Batch {
public:
    static constexpr std::size_t kLongestLine = 4096;

    // `defaults` gives the temperature and current of lines that leave them out.
    Batch(const Question& defaults, bool json, std::string decimalSeparator);

    // --max-rise: a line whose rise by `model` exceeds `mostC` on either layer is answered and reported.
    void CheckRise(trace::HeatingModel model, double mostC);

    // Begins the next input: its lines are numbered from 1 again, a byte-order mark at its start is skipped
    // and its first line may name the columns. A `name` (given when there are several inputs; "-" is
    // standard input) is written in its complaints and before each of its answers.
    void StartInput(std::string_view name = {});

    // Answers go to `out` and complaints ("line N: ...") to `err`, both appended to. Stops right after a
    // line it complains about, so that a caller writing both to one terminal can keep them in order;
    // returns how much of `block` it has taken (all of it unless it stopped so).
    [[nodiscard]] std::size_t Feed(std::string_view block, std::string& out, std::string& err);
    // The end of the input: answers a last line that has no line end.
    void Finish(std::string& out, std::string& err);
    // The input broke off (a read error): a line it had begun is cut short, so it gets no answer.
    void Abandon();

    [[nodiscard]] bool anyBad() const { return bad_; }
    [[nodiscard]] long long lines() const { return lineNumber_; }

private:
    void Line(std::string_view line, std::string& out, std::string& err);
    void Complain(std::string_view what, std::string& err);

    Question defaults_;
    std::optional<double> maxRiseC_;
    trace::HeatingModel limitModel_ = trace::HeatingModel::Ipc2152;
    bool json_;
    std::string separator_;
    std::string name_;            // as answers write it; empty when inputs are not named
    std::string nameInMessages_;  // " of \"file\"" or " of standard input"
    std::string pending_;         // the start of a line whose end has not arrived yet
    bool overlong_ = false;
    bool contentSeen_ = false;
    bool bad_ = false;
    long long lineNumber_ = 0;
};

}  // namespace cli
