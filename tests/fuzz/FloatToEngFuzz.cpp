// Coverage-guided fuzzing of FloatToEng over every 80-bit pattern and every argument, checking what the
// text means, not only that nothing crashed:
//  - non-finite values give NAN, INF or -INF; magnitudes below the cut-off give "0";
//  - the suffix is a prefix letter exactly where one exists and was asked for, else e<multiple of 3>;
//  - the number is never cut: at least its field width, and exactly the decimals asked for;
//  - the text, read back as number x 10^power, lies within the rounding the rules allow of the input.
// Input layout: 8 bytes of mantissa, 2 of signed binary exponent, 1 of kind (sign, infinity, NaN), 4 of
// Decimals, 4 of FieldWidth, 1 of UsePrefix (short inputs are padded with zeros). The value is built
// arithmetically, so the same input means the same number on every long double format.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "FixedPoint.h"
#include "MyStrings.h"

namespace {

[[noreturn]] void Fail(const char* what, long double value, std::int32_t decimals, std::int32_t width,
                       bool usePrefix, const std::string& text) {
    std::fprintf(stderr, "FloatToEng(%.21Lg, %d, %d, %s) = \"%s\": %s\n", value, decimals, width,
                 usePrefix ? "true" : "false", text.c_str(), what);
    std::abort();
}

std::optional<int> PowerOfLetter(char letter) {
    static constexpr std::array<std::pair<char, int>, 10> kLetters{{{'T', 12},
                                                                    {'G', 9},
                                                                    {'M', 6},
                                                                    {'k', 3},
                                                                    {'m', -3},
                                                                    {'u', -6},
                                                                    {'n', -9},
                                                                    {'p', -12},
                                                                    {'f', -15},
                                                                    {'a', -18}}};
    for (const auto& [l, power] : kLetters) {
        if (l == letter) return power;
    }
    return std::nullopt;
}

// Any finite long double (subnormals and the largest included, by the exponent's range), infinities and NaN.
long double ValueFrom(const std::array<std::uint8_t, 20>& bytes) {
    std::uint64_t mantissa = 0;
    std::int16_t exponent = 0;
    std::memcpy(&mantissa, bytes.data(), 8);
    std::memcpy(&exponent, bytes.data() + 8, 2);
    const std::uint8_t kind = bytes[10];
    if ((kind & 0x6U) == 0x2U) return (kind & 1U) != 0 ? -HUGE_VALL : HUGE_VALL;
    if ((kind & 0x6U) == 0x4U) return std::numeric_limits<long double>::quiet_NaN();
    const long double magnitude = std::ldexp(static_cast<long double>(mantissa), exponent);
    return (kind & 1U) != 0 ? -magnitude : magnitude;
}

bool HasLetter(int power) {
    return power != 0 && power >= -18 && power <= 12 && power % 3 == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::array<std::uint8_t, 20> bytes{};
    std::memcpy(bytes.data(), data, std::min(size, bytes.size()));
    const long double value = ValueFrom(bytes);
    std::int32_t decimals = 0;
    std::int32_t width = 0;
    std::memcpy(&decimals, bytes.data() + 11, 4);
    std::memcpy(&width, bytes.data() + 15, 4);
    const bool usePrefix = (bytes[19] & 1U) != 0;

    const std::string text = FloatToEng(value, decimals, width, usePrefix, ".");
    const auto fail = [&](const char* what) { Fail(what, value, decimals, width, usePrefix, text); };

    if (!std::isfinite(value)) {
        if (text != "NAN" && text != "INF" && text != "-INF") fail("non-finite value, unexpected text");
        return 0;
    }
    if (std::fabs(value) < 1e-18L) {
        if (text != "0") fail("below the cut-off, wanted 0");
        return 0;
    }

    // Sign, blanks of the field, digits, point, digits, suffix.
    std::size_t at = 0;
    const bool negative = text[0] == '-';
    if (negative != (value < 0)) fail("sign");
    if (negative) ++at;
    const std::size_t fieldStart = at;
    while (at < text.size() && text[at] == ' ')
        ++at;
    const std::size_t numberStart = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0)
        ++at;
    if (at == numberStart) fail("no digit before the separator");
    std::size_t places = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
            ++at;
            ++places;
        }
    }
    const std::string number = text.substr(numberStart, at - numberStart);
    const std::string suffix = text.substr(at);
    const std::size_t field = at - fieldStart;

    int power = 0;
    if (suffix.empty()) {
        power = 0;
    } else if (suffix.size() == 1) {
        const auto letterPower = PowerOfLetter(suffix[0]);
        if (!letterPower || !usePrefix) fail("letter suffix not allowed");
        power = *letterPower;
    } else {
        if (suffix[0] != 'e') fail("suffix is neither a letter nor an exponent");
        char* end = nullptr;
        const long parsed = std::strtol(suffix.c_str() + 1, &end, 10);
        if (*end != '\0' || suffix.size() < 2) fail("malformed exponent");
        power = static_cast<int>(parsed);
        if (power % 3 != 0 || power == 0) fail("exponent not a non-zero multiple of three");
        if (usePrefix && HasLetter(power)) fail("exponent where a letter exists");
    }

    const auto wantedPlaces = static_cast<std::size_t>(std::clamp(decimals, 0, mystrings::kMaxDecimals));
    if (places != wantedPlaces) fail("wrong number of decimals");
    const std::int64_t wantedField = std::clamp<std::int64_t>(
        std::int64_t{width} - static_cast<std::int64_t>(suffix.size()), 0, mystrings::kMaxFieldWidth);
    if (static_cast<std::int64_t>(field) < wantedField) fail("field narrower than asked");
    if (field > number.size() && static_cast<std::int64_t>(field) != wantedField)
        fail("padding beyond the field");

    // Read back in units of 10^power (10^power itself is finite for every power a finite value gets, where
    // number x 10^power may not be: LDBL_MAX shows as 1.190e4932).
    const long double scaled = std::strtold(number.c_str(), nullptr);
    if (scaled < 0.99L || scaled > 1000.0L) fail("scaled number outside [1, 1000]");
    const long double powerOfTen = std::strtold(("1e" + std::to_string(power)).c_str(), nullptr);
    const long double expected = std::fabs(value) / powerOfTen;

    // Allowed error: half a unit of the last shown digit (rounding) plus half a unit of the 18th significant
    // digit (the conversion that precedes it); and, relative to the value, the scaling by exp(power * ln 10),
    // whose argument carries about |power * ln 10| * 2^-64 of error, plus a few roundings here and there.
    const long double unitShown = std::pow(10.0L, -static_cast<long double>(places));
    const long double unit18 = std::pow(10.0L, std::floor(std::log10(scaled)) - 17);
    const long double relativeError = (4.0L * std::abs(power) + 8.0L) * std::ldexp(1.0L, -64);
    const long double allowed = 0.5L * unitShown + 0.5L * unit18 + relativeError * expected;
    if (std::fabs(scaled - expected) > allowed) fail("text does not read back to the value");
    return 0;
}
