#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Answer.h"

// The batch: lines "weight,width,length[,current[,temperature]]" in, one answer per good line out, in order.
// Input arrives in blocks of any size and any content; a line is only ever kept up to kLongestLine bytes, so
// neither a line of any length nor binary input can make it grow or stall.
namespace cli {

class Batch {
public:
    static constexpr std::size_t kLongestLine = 4096;

    // `defaults` gives the temperature and current of lines that leave them out.
    Batch(const Question& defaults, bool json, std::string decimalSeparator);

    // Answers go to `out` and complaints ("line N: ...") to `err`, both appended to. Stops right after a
    // line it complains about, so that a caller writing both to one terminal can keep them in order;
    // returns how much of `block` it has taken (all of it unless it stopped so).
    [[nodiscard]] std::size_t Feed(std::string_view block, std::string& out, std::string& err);
    // The end of the input: answers a last line that has no line end.
    void Finish(std::string& out, std::string& err);

    [[nodiscard]] bool anyBad() const { return bad_; }
    [[nodiscard]] long long lines() const { return lineNumber_; }

private:
    void Line(std::string_view line, std::string& out, std::string& err);
    void Complain(std::string_view what, std::string& err);

    Question defaults_;
    bool json_;
    std::string separator_;
    std::string pending_;  // the start of a line whose end has not arrived yet
    bool overlong_ = false;
    bool contentSeen_ = false;
    bool bad_ = false;
    long long lineNumber_ = 0;
};

}  // namespace cli
