#include "Batch.h"

#include <array>
#include <charconv>
#include <cstring>

#include "Quantity.h"

namespace cli {
namespace {

constexpr std::size_t kLeastFields = 3;
constexpr std::size_t kMostFields = 5;

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A header names its columns: it starts with a letter, or a quote as spreadsheets write it.
bool StartsLikeHeader(std::string_view text) {
    const char c = text.front();
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '"';
}

constexpr std::array<std::string_view, kMostFields> kFieldNames{"weight", "width", "length", "current",
                                                                "temperature"};
constexpr std::array<Quantity, kMostFields> kFieldQuantities{
    Quantity::Weight, Quantity::Width, Quantity::Length, Quantity::Current, Quantity::Temperature};

}  // namespace

Batch::Batch(const Question& defaults, bool json, std::string decimalSeparator)
    : defaults_(defaults), json_(json), separator_(std::move(decimalSeparator)) {}

std::size_t Batch::Feed(std::string_view block, std::string& out, std::string& err) {
    const std::size_t size = block.size();
    const std::size_t complaints = err.size();
    while (!block.empty()) {
        const void* found = std::memchr(block.data(), '\n', block.size());
        const std::size_t end =
            found == nullptr ? block.size()
                             : static_cast<std::size_t>(static_cast<const char*>(found) - block.data());
        const std::string_view piece = block.substr(0, end);
        if (!overlong_) {
            if (pending_.size() + piece.size() > kLongestLine) {
                overlong_ = true;
                pending_.clear();
            } else if (found != nullptr && pending_.empty()) {
                ++lineNumber_;
                Line(piece, out, err);  // the whole line is in this block: no copy
                block.remove_prefix(end + 1);
                if (err.size() != complaints) break;
                continue;
            } else {
                pending_.append(piece);
            }
        }
        if (found == nullptr) return size;
        ++lineNumber_;
        if (overlong_) {
            Complain("longer than 4096 bytes", err);
        } else {
            Line(pending_, out, err);
        }
        pending_.clear();
        overlong_ = false;
        block.remove_prefix(end + 1);
        if (err.size() != complaints) break;
    }
    return size - block.size();
}

void Batch::Finish(std::string& out, std::string& err) {
    if (pending_.empty() && !overlong_) return;
    static_cast<void>(Feed("\n", out, err));
}

void Batch::Complain(std::string_view what, std::string& err) {
    bad_ = true;
    err.append("line ").append(std::to_string(lineNumber_)).append(": ").append(what).append("\n");
}

void Batch::Line(std::string_view line, std::string& out, std::string& err) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trim(line);
    if (line.empty() || line.front() == '#') return;
    const bool first = !contentSeen_;
    contentSeen_ = true;
    if (first && StartsLikeHeader(line)) return;

    std::array<std::string_view, kMostFields> fields{};
    std::size_t count = 0;
    for (std::string_view rest = line;;) {
        const std::size_t comma = rest.find(',');
        if (count == kMostFields) {
            count = kMostFields + 1;
            break;
        }
        fields[count++] = rest.substr(0, comma);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (count < kLeastFields || count > kMostFields) {
        Complain(count > kMostFields ? "more than 5 fields (weight,width,length[,current[,temperature]])"
                                     : "fewer than 3 fields (weight,width,length[,current[,temperature]])",
                 err);
        return;
    }

    Question question = defaults_;
    for (std::size_t i = 0; i < count; ++i) {
        Reading reading = Read(kFieldQuantities[i], fields[i]);
        if (i == 0 && reading.unknownUnit) {
            // A weight field with a length unit is a thickness of its own ("18um").
            reading = Read(Quantity::Thickness, fields[i]);
            if (reading.ok()) {
                question.weightOz.reset();
                question.thicknessMm = static_cast<float>(reading.value);
                continue;
            }
            if (reading.unknownUnit) {
                reading.problem = "is neither a weight (oz) nor a thickness (";
                reading.problem.append(UnitsOf(Quantity::Thickness)).append(")");
            }
        }
        if (!reading.ok()) {
            std::string what(kFieldNames[i]);
            what.append(" ").append(Quoted(Trim(fields[i]))).append(" ").append(reading.problem);
            Complain(what, err);
            return;
        }
        switch (i) {
            case 0:
                question.weightOz = static_cast<int>(reading.value);
                question.thicknessMm = *ThicknessOfWeight(reading.value);
                break;
            case 1:
                question.widthMil = static_cast<float>(reading.value);
                break;
            case 2:
                question.lengthMm = static_cast<float>(reading.value);
                break;
            case 3:
                question.currentA = reading.value;
                break;
            default:
                question.temperatureC = reading.value;
                break;
        }
    }

    const Outcome outcome = Calculate(question);
    if (!outcome.ok()) {
        Complain(outcome.problem, err);
        return;
    }
    if (json_) {
        AppendJson(out, question, outcome.answer, separator_, lineNumber_);
    } else {
        out.append(std::to_string(lineNumber_)).append("\t");
        AppendText(out, outcome.answer, separator_, "\t");
    }
    out += '\n';
}

}  // namespace cli
