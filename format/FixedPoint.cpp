#include "FixedPoint.h"

#include <algorithm>

#include "DecimalDigits.h"

namespace mystrings {
namespace {

std::string PadLeft(std::string text, std::size_t visibleLength, std::int32_t width) {
    const auto target = static_cast<std::size_t>(std::clamp(width, 0, kMaxFieldWidth));
    if (visibleLength < target) text.insert(0, target - visibleLength, ' ');
    return text;
}

// Characters as a reader counts them: UTF-8 continuation bytes belong to the character before them.
std::size_t VisibleLength(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

std::string NonFiniteText(ext::Extended x) {
    if (ext::IsNaN(x)) return "NAN";
    return x < ext::Extended(0) ? "-INF" : "INF";
}

}  // namespace

std::string FormatFixed(ext::Extended x, std::int32_t width, std::int32_t decimals,
                        std::string_view separator) {
    if (!ext::IsFinite(x)) {
        std::string text = NonFiniteText(x);
        const std::size_t length = text.size();
        return PadLeft(std::move(text), length, width);
    }
    const int places = std::clamp(decimals, 0, kMaxDecimals);

    // All digits before the point followed by `places` digits after it, and the first digit dropped.
    std::string digits;
    int integerDigits = 1;
    int firstDropped = 0;
    const bool negative = x < ext::Extended(0);
    if (x == ext::Extended(0)) {
        digits.assign(static_cast<std::size_t>(places) + 1, '0');
    } else {
        const SignificantDigits significant = ToSignificantDigits(x);  // of |x|, read from x as it came
        // The digit with place value 10^(pointPosition - 1 - i) is significant.digits[i].
        const auto digitAt = [&](int i) {
            return i >= 0 && i < kSignificantDigits ? significant.digits[static_cast<std::size_t>(i)] : '0';
        };
        integerDigits = std::max(significant.pointPosition, 1);
        const int first = significant.pointPosition - integerDigits;  // index of the leftmost digit kept
        const int count = integerDigits + places;
        digits.reserve(static_cast<std::size_t>(count) + 1);
        for (int i = 0; i < count; ++i)
            digits.push_back(digitAt(first + i));
        firstDropped = digitAt(first + count) - '0';
    }

    if (firstDropped >= 5 && !IncrementDigits(digits)) {
        digits.insert(digits.begin(), '1');
        ++integerDigits;
    }

    std::string text;
    if (negative) text.push_back('-');
    text.append(digits, 0, static_cast<std::size_t>(integerDigits));
    std::size_t visibleLength = text.size();
    if (places > 0) {
        text.append(separator);
        text.append(digits, static_cast<std::size_t>(integerDigits));
        visibleLength += VisibleLength(separator) + static_cast<std::size_t>(places);
    }
    return PadLeft(std::move(text), visibleLength, width);
}

}  // namespace mystrings
