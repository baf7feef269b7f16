// The floating-point std::from_chars and std::to_chars that C++17 promised and the C++ library of Debian 12's
// emscripten (libc++ of LLVM 14) does not have; web/build.sh puts this before each command-line source only
// when a probe finds them missing, so that a toolchain that has them uses its own.
//
// Reading keeps from_chars's contract, which the command line's messages depend on: no blank or "+" in front,
// no hexadecimal, the longest prefix that is a number, "inf"/"infinity"/"nan" in any case, the value rounded
// correctly (musl's strtod is), and result_out_of_range, with the value untouched, when a finite text rounds
// to an infinity or a text with a nonzero digit rounds to zero.
// Writing gives the shortest digits that read back to the very value (musl's printf is exact), in the
// plain or the exponent form, whichever is shorter, the plain one on a tie; a whole number written plainly
// shows all its digits.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace halvrin_charconv_gap {

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline bool StartsWithNoCase(const char* first, const char* last, const char* word) {
    const std::size_t size = std::strlen(word);
    if (static_cast<std::size_t>(last - first) < size) return false;
    for (std::size_t i = 0; i < size; ++i) {
        char c = first[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

inline std::from_chars_result Read(const char* first, const char* last, double& value) {
    const char* at = first;
    const bool negative = at != last && *at == '-';
    if (negative) ++at;
    if (StartsWithNoCase(at, last, "inf")) {
        at += StartsWithNoCase(at, last, "infinity") ? 8 : 3;
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return {at, std::errc{}};
    }
    if (StartsWithNoCase(at, last, "nan")) {
        at += 3;
        if (at != last && *at == '(') {
            const char* close = at + 1;
            while (close != last && (IsDigit(*close) || *close == '_' || (*close >= 'a' && *close <= 'z') ||
                                     (*close >= 'A' && *close <= 'Z')))
                ++close;
            if (close != last && *close == ')') at = close + 1;
        }
        value = negative ? -std::nan("") : std::nan("");
        return {at, std::errc{}};
    }
    bool anyDigit = false;
    bool nonzero = false;
    while (at != last && IsDigit(*at)) {
        anyDigit = true;
        nonzero = nonzero || *at != '0';
        ++at;
    }
    if (at != last && *at == '.') {
        ++at;
        while (at != last && IsDigit(*at)) {
            anyDigit = true;
            nonzero = nonzero || *at != '0';
            ++at;
        }
    }
    if (!anyDigit) return {first, std::errc::invalid_argument};
    if (at != last && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
        if (exponent != last && IsDigit(*exponent)) {
            while (exponent != last && IsDigit(*exponent))
                ++exponent;
            at = exponent;
        }
    }
    const std::string text(first, at);
    const double read = std::strtod(text.c_str(), nullptr);
    if (std::isinf(read) || (read == 0 && nonzero)) return {at, std::errc::result_out_of_range};
    value = read;
    return {at, std::errc{}};
}

template <typename Number>
std::to_chars_result Write(char* first, char* last, Number value) {
    std::string text;
    if (std::isnan(value)) {
        text = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else if (value == 0) {
        text = std::signbit(value) ? "-0" : "0";
    } else {
        // The fewest significant digits that read back to the value, in the exponent form.
        char scientific[64];
        constexpr int kMost = sizeof(Number) == sizeof(float) ? 9 : 17;
        for (int digits = 1; digits <= kMost; ++digits) {
            std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
            const bool back = sizeof(Number) == sizeof(float)
                                  ? std::strtof(scientific, nullptr) == static_cast<float>(value)
                                  : std::strtod(scientific, nullptr) == static_cast<double>(value);
            if (back) break;
        }
        // Its digits and exponent, then the same digits written out plainly.
        std::string mantissa(scientific, std::strchr(scientific, 'e'));
        const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
        const bool negative = mantissa[0] == '-';
        std::string digits;
        for (char c : mantissa)
            if (IsDigit(c)) digits += c;
        std::string plain;
        if (exponent < 0) {
            plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
            // A whole number written out plainly shows every digit of its value, as the C++ library's
            // does ("1803935616", not "1803935600"); it has the same length either way.
            char whole[400];
            std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
            plain = whole;
        } else {
            plain = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
                    digits.substr(static_cast<std::size_t>(exponent) + 1);
        }
        char power[16];
        std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+',
                      exponent < 0 ? -exponent : exponent);
        std::string shortExponent = digits.substr(0, 1);
        if (digits.size() > 1) shortExponent += "." + digits.substr(1);
        shortExponent += power;
        text = plain.size() <= shortExponent.size() ? plain : shortExponent;
        if (negative) text.insert(0, "-");
    }
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

}  // namespace halvrin_charconv_gap

namespace std {
#if defined(HALVRIN_NEEDS_FROM_CHARS_DOUBLE)
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return halvrin_charconv_gap::Read(first, last, value);
}
#endif
#if defined(HALVRIN_NEEDS_TO_CHARS_DOUBLE)
inline to_chars_result to_chars(char* first, char* last, double value) {
    return halvrin_charconv_gap::Write(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return halvrin_charconv_gap::Write(first, last, value);
}
#endif
}  // namespace std
