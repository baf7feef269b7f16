#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

// The small text rules the command line's readers and writers share.
namespace cli {

// A blank between fields and around numbers: a space or a tab.
constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// `text` without blanks at either end.
std::string_view Trim(std::string_view text);

// `text` in double quotes for a message, as the user wrote it (any language, Windows' backslashes), with
// only what could harm or break the line written as \xNN: control characters and bytes that are not UTF-8.
// A value from an input line is cut after kLongestQuoted characters (escapes count in full), so that a
// message about a binary input stays one short line; a file name is shown whole (QuotedName), since two
// files in one folder differ only at its end.
inline constexpr std::size_t kLongestQuoted = 40;
std::string Quoted(std::string_view text);
std::string QuotedName(std::string_view name);

// `text` as a JSON string, quotes included; control characters are written as \u00NN.
void AppendJsonString(std::string& out, std::string_view text);

// Shortest digits that read back to the same value of the type given (an integer, float or double).
template <typename Number>
void AppendNumber(std::string& out, Number value) {
    std::array<char, 64> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), result.ptr);
}

// ,"key":number
template <typename Number>
void AppendMember(std::string& out, std::string_view key, Number value) {
    out.append(",\"").append(key).append("\":");
    AppendNumber(out, value);
}

}  // namespace cli
