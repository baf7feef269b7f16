#include "MyStrings.h"

#include <algorithm>
#include <cmath>

#include "DecimalSeparator.h"
#include "FixedPoint.h"
#include "SiPrefix.h"

namespace {

constexpr long double kZeroCutOff = 1e-18L;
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

Scale ChooseScale(long double magnitude, bool usePrefix) {
    // The decade through log2, as the hardware's own logarithm is a base-2 one.
    const long double decade = std::log2(magnitude) * kLog10Of2;
    if (decade >= 3) {
        const int floorDecade = static_cast<int>(std::floor(decade));
        const int power = (floorDecade / 3) * 3;
        const auto* prefix = mystrings::PrefixForPower(power);
        if (!usePrefix || power >= 13 || prefix == nullptr) return {power, ExponentSuffix(power)};
        return {power, std::string(1, prefix->letter)};
    }
    if (decade < 0) {
        const int floorDecade = static_cast<int>(std::floor(decade));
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
    if (magnitude < kZeroCutOff) return "0";

    const Scale scale = ChooseScale(magnitude, UsePrefix);
    long double working = magnitude;
    if (scale.power != 0) {
        // Divide by 10^E rather than multiply by 10^-E: the two differ in the last bit.
        working = magnitude / std::exp(static_cast<long double>(scale.power) * kLn10);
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
