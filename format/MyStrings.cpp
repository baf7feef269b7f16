#include "MyStrings.h"

#include <algorithm>
#include <cmath>

#include "DecimalSeparator.h"
#include "FixedPoint.h"
#include "SiPrefix.h"

namespace {

constexpr long double kLog10Of2 = 0.301029995663981195213738894724493027L;
constexpr long double kLn10 = 2.302585092994045684017991454684364208L;

std::string ExponentSuffix(int power) {
    std::string suffix = "e";
    suffix += std::to_string(power);  // appended, not "e" + ...: GCC 12 warns falsely on that at -O3
    return suffix;
}

struct Scale {
    int power = 0;  // a multiple of three; the value is divided by 10^power, and 0 leaves it unscaled
    std::string suffix;
};

// Powers of ten from 10^kLowestPower on, each within a few units of the last place of the exact value: they
// only ever decide whether a number lies clearly inside a decade, never by how much.
constexpr int kLowestPower = -21;
constexpr int kHighestPower = 15;
const std::array<long double, kHighestPower - kLowestPower + 1>& PowersOfTen() {
    static const auto powers = [] {
        std::array<long double, kHighestPower - kLowestPower + 1> table{};
        for (int power = kLowestPower; power <= kHighestPower; ++power)
            table[static_cast<std::size_t>(power - kLowestPower)] =
                std::pow(10.0L, static_cast<long double>(power));
        return table;
    }();
    return powers;
}

// floor(log2(magnitude) x log10(2)), the decade as the formatter has always taken it. The logarithm is the
// slow part of a rendering, so where the magnitude lies clearly inside a decade (by far more than the
// logarithm's error) comparing with the powers of ten gives the same integer; within a hair of a power of
// ten the logarithm decides as before, so every value keeps its text.
int FloorDecade(long double magnitude) {
    constexpr long double kMargin = 1e-12L;
    const auto& powers = PowersOfTen();
    if (magnitude >= powers.front() && magnitude < powers.back()) {
        const auto* above = std::upper_bound(powers.begin(), powers.end(), magnitude);
        const long double low = *(above - 1);
        if (magnitude > low * (1 + kMargin) && magnitude < *above * (1 - kMargin))
            return static_cast<int>(above - 1 - powers.begin()) + kLowestPower;
    }
    // The decade through log2, as the hardware's own logarithm is a base-2 one.
    return static_cast<int>(std::floor(std::log2(magnitude) * kLog10Of2));
}

// 10^power as the formatter divides by it. Each is computed once: the same call on the same argument gives
// the same bits, and every rendering needs one of a handful of them.
long double PowerToDivideBy(int power) {
    constexpr int kCachedLowest = -30;
    constexpr int kCachedHighest = 30;
    // Through a volatile, so that the compiler cannot fold the table's constant arguments into its own,
    // differently rounded exp: every power must come from the run-time library, as uncached ones do.
    const auto compute = [](int p) {
        volatile long double argument = static_cast<long double>(p) * kLn10;
        return std::exp(static_cast<long double>(argument));
    };
    if (power < kCachedLowest || power > kCachedHighest) return compute(power);
    static const auto cached = [&] {
        std::array<long double, kCachedHighest - kCachedLowest + 1> table{};
        for (int p = kCachedLowest; p <= kCachedHighest; ++p)
            table[static_cast<std::size_t>(p - kCachedLowest)] = compute(p);
        return table;
    }();
    return cached[static_cast<std::size_t>(power - kCachedLowest)];
}

Scale ChooseScale(long double magnitude, bool usePrefix) {
    const int floorDecade = FloorDecade(magnitude);
    if (floorDecade >= 3) {
        const int power = (floorDecade / 3) * 3;
        const auto* prefix = mystrings::PrefixForPower(power);
        if (!usePrefix || power >= 13 || prefix == nullptr) return {power, ExponentSuffix(power)};
        return {power, std::string(1, prefix->letter)};
    }
    if (floorDecade < 0) {
        // Round down to a multiple of three; integer division truncates towards zero.
        const int power = floorDecade % 3 == 0 ? floorDecade : (floorDecade / 3 - 1) * 3;
        const auto* prefix = mystrings::PrefixForPower(power);
        if (usePrefix && power >= -18 && prefix != nullptr) return {power, std::string(1, prefix->letter)};
        return {power, ExponentSuffix(power)};
    }
    return {};
}

}  // namespace

std::string FloatToEng(long double Value, std::int32_t Decimals, std::int32_t FieldWidth, bool UsePrefix,
                       std::string_view DecimalSeparator) {
    if (std::isnan(Value)) return "NAN";
    if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";

    const long double magnitude = std::fabs(Value);
    if (magnitude < mystrings::kZeroCutOff) return "0";

    const Scale scale = ChooseScale(magnitude, UsePrefix);
    long double working = magnitude;
    if (scale.power != 0) {
        // Divide by 10^E rather than multiply by 10^-E: the two differ in the last bit.
        working = magnitude / PowerToDivideBy(scale.power);
    }

    // 64-bit arithmetic: FieldWidth near INT32_MIN must not overflow.
    const std::int64_t numberWidth =
        std::int64_t{FieldWidth} - static_cast<std::int64_t>(scale.suffix.size());
    const auto clampedWidth =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(numberWidth, 0, mystrings::kMaxFieldWidth));

    std::string text = Value < 0 ? "-" : "";
    text += mystrings::FormatFixed(working, clampedWidth, Decimals, DecimalSeparator);
    text += scale.suffix;
    return text;
}

std::string FloatToEng(long double Value, std::int32_t Decimals, std::int32_t FieldWidth, bool UsePrefix) {
    return FloatToEng(Value, Decimals, FieldWidth, UsePrefix, mystrings::PlatformDecimalSeparator());
}
