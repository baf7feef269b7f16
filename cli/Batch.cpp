#include "Batch.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "Quantity.h"
#include "Text.h"

namespace cli {
namespace {

constexpr std::size_t kLeastFields = 3;
constexpr std::size_t kMostFields = 5;

constexpr std::array<std::string_view, kMostFields> kFieldNames{"weight", "width", "length", "current",
                                                                "temperature"};
constexpr std::array<Quantity, kMostFields> kFieldQuantities{
    Quantity::Weight, Quantity::Width, Quantity::Length, Quantity::Current, Quantity::Temperature};
// The weight column holds a thickness as readily, and a header may say so.
constexpr std::string_view kThicknessFieldName = "thickness";

// Spreadsheets start the UTF-8 text they save with one.
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

// Spreadsheets under most of Europe's regional settings write numbers with a decimal comma, and so put ";"
// between fields. A line's own separator decides its decimal mark, so that both kinds of file, and a file
// pasted together from both, read the same everywhere and whatever the user's locale.
struct LineRule {
    char fieldSeparator;
    char decimalMark;
};
constexpr LineRule kCommaLine{',', '.'};
constexpr LineRule kSemicolonLine{';', ','};

LineRule RuleOf(std::string_view line) {
    return line.find(';') != std::string_view::npos ? kSemicolonLine : kCommaLine;
}

// "weight,width,length[,current[,temperature]]"
std::string FieldsUsage(char separator = ',') {
    std::string usage;
    for (std::size_t i = 0; i < kMostFields; ++i) {
        if (i >= kLeastFields) usage += '[';
        if (i > 0) usage += separator;
        usage += kFieldNames[i];
    }
    usage.append(kMostFields - kLeastFields, ']');
    return usage;
}

struct Fields {
    std::array<std::string_view, kMostFields> text{};
    std::size_t count = 0;  // kMostFields + 1 when there are more
};

Fields Split(std::string_view line, char separator) {
    Fields fields;
    for (std::string_view rest = line;;) {
        if (fields.count == kMostFields) {
            ++fields.count;
            break;
        }
        const std::size_t end = rest.find(separator);
        fields.text[fields.count++] = rest.substr(0, end);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return fields;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "Width", "width (mil)", "\"LENGTH_MM\"" all name the width or length column; "w" or "widths" do not.
bool NamesColumn(std::string_view field, std::string_view name) {
    field = Trim(field);
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        field = Trim(field.substr(1, field.size() - 2));
    if (field.size() < name.size()) return false;
    const bool same = std::equal(name.begin(), name.end(), field.begin(),
                                 [](char lower, char c) { return lower == (c | 0x20); });
    return same && (field.size() == name.size() || !IsLetter(field[name.size()]));
}

// A header names every column it has, in their order; any other line is data, however it starts.
bool NamesTheColumns(const Fields& fields) {
    if (fields.count < kLeastFields || fields.count > kMostFields) return false;
    for (std::size_t i = 0; i < fields.count; ++i) {
        if (!NamesColumn(fields.text[i], kFieldNames[i]) &&
            !(i == 0 && NamesColumn(fields.text[i], kThicknessFieldName)))
            return false;
    }
    return true;
}

// A file name as one field of an answer: a control character would break the line or its columns.
std::string AsField(std::string_view name) {
    std::string field(name);
    std::replace_if(
        field.begin(), field.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; },
        '?');
    return field;
}

}  // namespace

Batch::Batch(const Question& defaults, bool json, std::string decimalSeparator)
    : defaults_(defaults), json_(json), separator_(std::move(decimalSeparator)) {}

void Batch::CheckRise(trace::HeatingModel model, double mostC) {
    limitModel_ = model;
    maxRiseC_ = mostC;
}

void Batch::StartInput(std::string_view name) {
    name_ = AsField(name);
    if (name.empty()) {
        nameInMessages_.clear();
    } else if (name == "-") {
        nameInMessages_ = " of standard input";
    } else {
        nameInMessages_ = " of " + QuotedName(name);
    }
    pending_.clear();
    overlong_ = false;
    contentSeen_ = false;
    lineNumber_ = 0;
}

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
            Complain("longer than " + std::to_string(kLongestLine) + " bytes", err);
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

void Batch::Abandon() {
    pending_.clear();
    overlong_ = false;
}

void Batch::Complain(std::string_view what, std::string& err) {
    bad_ = true;
    err.append("line ").append(std::to_string(lineNumber_)).append(nameInMessages_).append(": ");
    err.append(what).append("\n");
}

void Batch::Line(std::string_view line, std::string& out, std::string& err) {
    if (lineNumber_ == 1 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trim(line);
    if (line.empty() || line.front() == '#') return;
    const bool first = !contentSeen_;
    contentSeen_ = true;

    const LineRule rule = RuleOf(line);
    const Fields fields = Split(line, rule.fieldSeparator);
    if (first && NamesTheColumns(fields)) return;
    if (fields.count == 1) {
        Complain(R"(no "," or ";" between fields: )" + FieldsUsage() + R"( with "." in numbers, or )" +
                     FieldsUsage(';') + R"( with "," in numbers)",
                 err);
        return;
    }
    if (fields.count < kLeastFields || fields.count > kMostFields) {
        Complain((fields.count > kMostFields ? "more than " + std::to_string(kMostFields)
                                             : "fewer than " + std::to_string(kLeastFields)) +
                     " fields (" + FieldsUsage(rule.fieldSeparator) + ")",
                 err);
        return;
    }

    Question question = defaults_;
    for (std::size_t i = 0; i < fields.count; ++i) {
        const std::string_view field = Trim(fields.text[i]);
        if (field.empty()) {
            // A spreadsheet leaves a cell empty to give a later one (a temperature without a current): the
            // options or the defaults fill it. An empty dimension is a mistake, never guessed.
            if (i < kLeastFields) {
                Complain(std::string(kFieldNames[i]) + " is empty", err);
                return;
            }
            continue;
        }
        Quantity quantity = kFieldQuantities[i];
        if (rule.decimalMark != '.' && field.find('.') != std::string_view::npos) {
            // "1.250" may be a thousand and a quarter written in the German way: never guessed.
            Complain(
                std::string(kFieldNames[i]) + " " + Quoted(field) +
                    R"( has a ".", but a line with ";" between its fields takes "," as its decimal mark)",
                err);
            return;
        }
        Reading reading = Read(quantity, field, rule.decimalMark);
        if (i == 0 && reading.unknownUnit) {
            // A weight field with a length unit is a thickness of its own ("18um").
            reading = Read(Quantity::Thickness, field, rule.decimalMark);
            quantity = Quantity::Thickness;
            if (reading.unknownUnit) {
                reading.problem = "is neither a weight (oz) nor a thickness (";
                reading.problem.append(UnitsOf(Quantity::Thickness)).append(")");
            }
        }
        if (!reading.ok()) {
            std::string what(kFieldNames[i]);
            what.append(" ").append(Quoted(field)).append(" ").append(reading.problem);
            Complain(what, err);
            return;
        }
        Apply(quantity, reading.value, question);
    }

    const Outcome outcome = Calculate(question);
    if (!outcome.ok()) {
        Complain(outcome.problem, err);
        return;
    }
    if (json_) {
        AppendJson(out, question, outcome.answer, separator_, Source{name_, lineNumber_});
    } else {
        if (!name_.empty()) out.append(name_).append("\t");
        out.append(std::to_string(lineNumber_)).append("\t");
        AppendText(out, outcome.answer, separator_, "\t");
    }
    out += '\n';
    if (maxRiseC_) {
        const std::string hot = RiseAboveLimit(outcome.answer.heating, limitModel_, *maxRiseC_);
        if (!hot.empty()) Complain(hot, err);
    }
}

}  // namespace cli
