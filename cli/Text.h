#pragma once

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

// `text` in double quotes for a message, shortened and with every byte that is not printable ASCII
// written as \xNN, so that a message about a binary input stays one short, harmless line.
std::string Quoted(std::string_view text);

// `text` as a JSON string, quotes included; control characters are written as \u00NN.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace cli
