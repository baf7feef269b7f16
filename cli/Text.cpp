#include "Text.h"

#include <cstddef>

namespace cli {
namespace {

void AppendHex(std::string& out, unsigned char byte) {
    constexpr std::string_view kHex = "0123456789abcdef";
    out.append(1, kHex[byte >> 4U]).append(1, kHex[byte & 0xfU]);
}

// The length of the UTF-8 sequence at the start of `text`, or 0 where it is not one (bad lead or
// continuation byte, overlong form, surrogate, beyond U+10FFFF, cut short).
std::size_t Utf8Sequence(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char least = 0x80;  // the second byte's range, which rules out overlong forms and surrogates
    unsigned char most = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) least = 0xa0;
        if (lead == 0xed) most = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) least = 0x90;
        if (lead == 0xf4) most = 0x8f;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < least || byte(1) > most) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
    }
    return length;
}

// C1 controls (U+0080 to U+009F) steer a terminal as much as C0 ones do; the invisible format characters
// (zero widths, bidirectional controls, a byte-order mark) would make a value look like another or reorder
// the message around it.
bool IsInvisibleControl(std::string_view sequence) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
    if (sequence.size() == 2) return byte(0) == 0xc2 && byte(1) < 0xa0;
    if (sequence.size() != 3) return false;
    const unsigned code = ((byte(0) & 0x0fU) << 12U) | ((byte(1) & 0x3fU) << 6U) | (byte(2) & 0x3fU);
    return (code >= 0x200b && code <= 0x200f) || (code >= 0x2028 && code <= 0x202e) ||
           (code >= 0x2060 && code <= 0x2069) || code == 0xfeff;
}

std::string QuotedUpTo(std::string_view text, std::size_t longest) {
    std::string quoted = "\"";
    std::size_t shown = 0;  // characters between the quotes, escapes included
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        bool plain = byte >= 0x20 && byte < 0x7f;
        if (byte >= 0x80) {
            length = Utf8Sequence(text.substr(i));
            plain = length > 0 && !IsInvisibleControl(text.substr(i, length));
            if (length == 0) length = 1;
        }
        const std::size_t width = plain ? 1 : 4 * length;
        if (shown + width > longest) break;
        shown += width;
        if (plain) {
            quoted.append(text.substr(i, length));
        } else {
            for (std::size_t j = i; j < i + length; ++j) {
                quoted.append("\\x");
                AppendHex(quoted, static_cast<unsigned char>(text[j]));
            }
        }
        i += length;
    }
    if (i < text.size()) quoted += "...";
    quoted += '"';
    return quoted;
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
    return QuotedUpTo(text, kLongestQuoted);
}

std::string QuotedName(std::string_view name) {
    return QuotedUpTo(name, std::string_view::npos);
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
