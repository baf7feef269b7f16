#include "Decoder.h"

#include <cstddef>
#include <cstdint>

namespace cli {
namespace {

constexpr char kControlZ = '\x1a';
constexpr std::size_t kDecidingBytes = 4;  // two UTF-16 units: enough to tell a mark or plain ASCII in UTF-16
constexpr std::uint32_t kReplacement = 0xfffd;

void AppendUtf8(std::string& out, std::uint32_t code) {
    const auto byte = [&out](std::uint32_t value) { out += static_cast<char>(value); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xc0U | (code >> 6U));
        byte(0x80U | (code & 0x3fU));
    } else if (code < 0x10000) {
        byte(0xe0U | (code >> 12U));
        byte(0x80U | ((code >> 6U) & 0x3fU));
        byte(0x80U | (code & 0x3fU));
    } else {
        byte(0xf0U | (code >> 18U));
        byte(0x80U | ((code >> 12U) & 0x3fU));
        byte(0x80U | ((code >> 6U) & 0x3fU));
        byte(0x80U | (code & 0x3fU));
    }
}

bool IsHighSurrogate(std::uint32_t unit) {
    return unit >= 0xd800 && unit <= 0xdbff;
}
bool IsLowSurrogate(std::uint32_t unit) {
    return unit >= 0xdc00 && unit <= 0xdfff;
}

}  // namespace

std::string Decoder::Why() const {
    const char* order = encoding_ == Encoding::Utf16LeWithoutMark ? "UTF-16 LE" : "UTF-16 BE";
    return std::string("is ") + order +
           " text without a byte-order mark, which cannot be told from other text for sure: "
           "save it as UTF-8, or as UTF-16 with a byte-order mark";
}

std::string_view Decoder::Take(std::string_view bytes) {
    switch (encoding_) {
        case Encoding::Undecided:
            held_.append(bytes);
            return held_.size() < kDecidingBytes ? std::string_view() : Decide(false);
        case Encoding::Utf8:
            if (bytes.empty()) return {};
            if (held_.empty() && bytes.back() != kControlZ) return bytes;  // as it came: no copy
            text_ = held_;
            text_.append(bytes);
            held_.clear();
            if (text_.back() == kControlZ) {
                held_ = text_.back();
                text_.pop_back();
            }
            return text_;
        case Encoding::Utf16Le:
        case Encoding::Utf16Be:
            return Utf16(bytes, false);
        default:
            return {};
    }
}

std::string_view Decoder::Finish() {
    switch (encoding_) {
        case Encoding::Undecided:
            return Decide(true);
        case Encoding::Utf8:
            held_.clear();  // a Ctrl-Z at the very end, if any
            return {};
        case Encoding::Utf16Le:
        case Encoding::Utf16Be:
            return Utf16({}, true);
        default:
            return {};
    }
}

std::string_view Decoder::Decide(bool atEnd) {
    std::string start;
    start.swap(held_);
    const auto at = [&start](std::size_t i) { return static_cast<unsigned char>(start.at(i)); };
    if (start.size() >= 2 && at(0) == 0xff && at(1) == 0xfe) {
        encoding_ = Encoding::Utf16Le;
        return Utf16(std::string_view(start).substr(2), atEnd);
    }
    if (start.size() >= 2 && at(0) == 0xfe && at(1) == 0xff) {
        encoding_ = Encoding::Utf16Be;
        return Utf16(std::string_view(start).substr(2), atEnd);
    }
    // Text in UTF-8 has no zero byte between two others; ASCII in UTF-16 has one after (or before) each.
    if (start.size() >= kDecidingBytes) {
        if (at(0) != 0 && at(1) == 0 && at(2) != 0 && at(3) == 0) {
            encoding_ = Encoding::Utf16LeWithoutMark;
            return {};
        }
        if (at(0) == 0 && at(1) != 0 && at(2) == 0 && at(3) != 0) {
            encoding_ = Encoding::Utf16BeWithoutMark;
            return {};
        }
    }
    encoding_ = Encoding::Utf8;
    text_ = start;
    if (!text_.empty() && text_.back() == kControlZ) {
        text_.pop_back();
        if (!atEnd) held_ = kControlZ;
    }
    return text_;
}

std::string_view Decoder::Utf16(std::string_view bytes, bool atEnd) {
    std::string input;
    input.swap(held_);
    input.append(bytes);
    text_.clear();
    const bool little = encoding_ == Encoding::Utf16Le;
    const auto unitAt = [&input, little](std::size_t i) {
        const auto first = static_cast<unsigned char>(input[i]);
        const auto second = static_cast<unsigned char>(input[i + 1]);
        return little ? (std::uint32_t{second} << 8U) | first : (std::uint32_t{first} << 8U) | second;
    };
    std::size_t i = 0;
    while (i + 2 <= input.size()) {
        const std::uint32_t unit = unitAt(i);
        if (IsHighSurrogate(unit)) {
            if (i + 4 > input.size()) break;  // its other half is still to come
            const std::uint32_t low = unitAt(i + 2);
            if (IsLowSurrogate(low)) {
                AppendUtf8(text_, 0x10000 + ((unit - 0xd800) << 10U) + (low - 0xdc00));
                i += 4;
                continue;
            }
            AppendUtf8(text_, kReplacement);
        } else {
            AppendUtf8(text_, IsLowSurrogate(unit) ? kReplacement : unit);
        }
        i += 2;
    }
    if (atEnd) {
        if (i < input.size()) AppendUtf8(text_, kReplacement);
    } else {
        held_ = input.substr(i);
    }
    return text_;
}

}  // namespace cli
