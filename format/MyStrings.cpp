#include "MyStrings.h"

#include <algorithm>

#include "DecimalSeparator.h"
#include "FixedPoint.h"
#include "ScaleTable.h"
#include "SiPrefix.h"

namespace {

namespace scale = mystrings::scale;

static_assert(mystrings::kZeroCutOffParts.significand == scale::kZeroCutOff.significand &&
                  mystrings::kZeroCutOffParts.exponent == scale::kZeroCutOff.exponent,
              "one cut-off for the texts and the table");
#if defined(HALVRIN_EXTENDED_NATIVE)
static_assert(mystrings::kZeroCutOff == 1e-18L, "the cut-off is the 80-bit value of 1e-18");
#endif

std::string ExponentSuffix(int power) {
    std::string suffix = "e";
    suffix += std::to_string(power);  // appended, not "e" + ...: GCC 12 warns falsely on that at -O3
    return suffix;
}

// For positive values with their significands' top bits set, the order of (exponent, significand).
bool Below(ext::Parts value, ext::Parts bound) {
    return value.exponent != bound.exponent ? value.exponent < bound.exponent
                                            : value.significand < bound.significand;
}

// Each row's lower boundary on its own, so that only the boundaries and the divisors below are in the
// program, not the generated table as well (a third as much data again, which the page downloads).
constexpr auto kFirsts = [] {
    std::array<ext::Parts, scale::kRows.size()> firsts{};
    for (std::size_t row = 0; row < firsts.size(); ++row)
        firsts[row] = scale::kRows[row].first;
    return firsts;
}();

// The table's row for a magnitude at or above the cut-off. The binary exponent gives the decade to within one
// and the table's boundaries decide, in integers: the decade exactly as the logarithm always gave it.
std::size_t RowOf(ext::Parts magnitude) {
    constexpr std::int64_t kLog10Of2Scaled = 1292913986;  // log10(2) x 2^32
    const auto decade = static_cast<int>((std::int64_t{magnitude.exponent + 63} * kLog10Of2Scaled) >> 32U);
    constexpr int kLastRow = static_cast<int>(kFirsts.size()) - 1;
    const int fromLowest = decade - scale::kLowestPower;
    auto row = static_cast<std::size_t>(std::clamp(fromLowest >= 0 ? fromLowest / 3 : 0, 0, kLastRow));
    while (row + 1 < kFirsts.size() && !Below(magnitude, kFirsts[row + 1]))
        ++row;
    while (row > 0 && Below(magnitude, kFirsts[row]))
        --row;
    return row;
}

// The divisors as the platform's extended values, made once at compile time.
constexpr auto kDivisors = [] {
    std::array<ext::Extended, scale::kRows.size()> divisors{};
    for (std::size_t row = 0; row < divisors.size(); ++row)
        divisors[row] = ext::FromParts(scale::kRows[row].divisor);
    return divisors;
}();

struct Scale {
    int power = 0;  // a multiple of three; the value is divided by 10^power, and 0 leaves it unscaled
    std::string suffix;
};

Scale ScaleFor(int power, bool usePrefix) {
    if (power == 0) return {};
    const auto* prefix = mystrings::PrefixForPower(power);
    if (usePrefix && prefix != nullptr) return {power, std::string(1, prefix->letter)};
    return {power, ExponentSuffix(power)};
}

}  // namespace

std::string FloatToEng(ext::Extended Value, std::int32_t Decimals, std::int32_t FieldWidth, bool UsePrefix,
                       std::string_view DecimalSeparator) {
    const ext::Extended zero(0);
    if (ext::IsNaN(Value)) return "NAN";
    if (!ext::IsFinite(Value)) return Value < zero ? "-INF" : "INF";

    if (Value == zero) return "0";
    const ext::Parts parts = ext::ToParts(Value);  // of the magnitude, from the argument as it came
    if (parts.significand == 0 || Below(parts, scale::kZeroCutOff)) return "0";
    const ext::Extended magnitude = ext::Abs(ext::Round(Value));

    const std::size_t row = RowOf(parts);
    const Scale scale = ScaleFor(scale::kLowestPower + 3 * static_cast<int>(row), UsePrefix);
    // Divide by 10^E rather than multiply by 10^-E: the two differ in the last bit.
    const ext::Extended working = scale.power == 0 ? magnitude : ext::Divide(magnitude, kDivisors[row]);

    // 64-bit arithmetic: FieldWidth near INT32_MIN must not overflow.
    const std::int64_t numberWidth =
        std::int64_t{FieldWidth} - static_cast<std::int64_t>(scale.suffix.size());
    const auto clampedWidth =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(numberWidth, 0, mystrings::kMaxFieldWidth));

    std::string text = Value < zero ? "-" : "";
    text += mystrings::FormatFixed(working, clampedWidth, Decimals, DecimalSeparator);
    text += scale.suffix;
    return text;
}

std::string FloatToEng(ext::Extended Value, std::int32_t Decimals, std::int32_t FieldWidth, bool UsePrefix) {
    return FloatToEng(Value, Decimals, FieldWidth, UsePrefix, mystrings::PlatformDecimalSeparator());
}
