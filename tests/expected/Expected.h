#pragma once
// The rows of tests/expected/texts.json by name, and the texts they make: the lines of an answer joined as
// the command line or a batch joins them, a batch's output line by line.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ExpectedTexts.h"

namespace expected {

template <typename Row>
const Row& Find(const std::vector<Row>& rows, std::string_view name) {
    for (const Row& row : rows) {
        if (row.name == name) return row;
    }
    throw std::invalid_argument("texts.json has no row \"" + std::string(name) + "\"");
}

inline const table::Answer& Answer(std::string_view name) {
    return Find(table::kAnswers, name);
}
inline const table::Refusal& Refusal(std::string_view name) {
    return Find(table::kRefusals, name);
}
inline const table::Batch& Batch(std::string_view name) {
    return Find(table::kBatches, name);
}
inline std::string_view Complaint(std::string_view name) {
    return Find(table::kComplaints, name).text;
}

// The answer's lines with `between` between them: "\n" on the command line, "\t" in a batch.
inline std::string Lines(const table::Answer& answer, std::string_view between) {
    std::string joined;
    for (const std::string_view line : answer.lines) {
        if (!joined.empty()) joined.append(between);
        joined.append(line);
    }
    return joined;
}
inline std::string Lines(std::string_view answer, std::string_view between) {
    return Lines(Answer(answer), between);
}

// What the windows and the page show for the answer row `answer`, which must be one they can put.
struct WindowTexts {
    std::string thickness;
    std::string width;
    std::string length;
    std::string result;
};
inline WindowTexts Shown(std::string_view answer) {
    const table::Answer& row = Answer(answer);
    if (!row.window) throw std::invalid_argument("row \"" + std::string(answer) + "\" is no window's");
    return {std::string(row.window->thickness), std::string(row.window->width),
            std::string(row.window->length), std::string(row.lines.at(0))};
}

// What a batch writes for its input's line `line`, answered as the answer row `answer` is.
inline std::string BatchLine(long long line, std::string_view answer) {
    return std::to_string(line) + "\t" + Lines(answer, "\t") + "\n";
}

// What a batch says about its input's line `line`.
inline std::string ComplaintLine(long long line, std::string_view complaint) {
    return "line " + std::to_string(line) + ": " + std::string(Complaint(complaint)) + "\n";
}

// A batch row's standard output and standard error.
inline std::string BatchOut(const table::Batch& batch) {
    std::string out;
    for (const table::Numbered& answered : batch.answers)
        out += BatchLine(answered.line, answered.row);
    return out;
}
inline std::string BatchErr(const table::Batch& batch) {
    std::string err;
    for (const table::Numbered& complained : batch.complaints)
        err += ComplaintLine(complained.line, complained.row);
    return err;
}

// The members of an answer row's JSON object, without its braces, to follow a batch's "line" member.
inline std::string_view JsonMembers(std::string_view answer) {
    const std::string_view json = Answer(answer).json;
    if (json.size() < 2) throw std::invalid_argument("row \"" + std::string(answer) + "\" has no JSON");
    return json.substr(1, json.size() - 2);
}

}  // namespace expected
