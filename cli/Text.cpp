#include "Text.h"

namespace cli {
namespace {

void AppendHex(std::string& out, unsigned char byte) {
    constexpr std::string_view kHex = "0123456789abcdef";
    out.append(1, kHex[byte >> 4U]).append(1, kHex[byte & 0xfU]);
}

}  // namespace

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Quoted(std::string_view text) {
    constexpr std::size_t kLongest = 40;  // characters between the quotes, escapes included
    std::string quoted = "\"";
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool plain = byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\';
        if (quoted.size() - 1 + (plain ? 1 : 4) > kLongest) break;
        if (plain) {
            quoted += static_cast<char>(byte);
        } else {
            quoted.append("\\x");
            AppendHex(quoted, byte);
        }
    }
    if (i < text.size()) quoted += "...";
    quoted += '"';
    return quoted;
}

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out.append("\\u00");
            AppendHex(out, byte);
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace cli
