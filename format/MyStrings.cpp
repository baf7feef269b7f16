#include "MyStrings.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "DecimalSeparator.h"
#include "FixedPoint.h"
#include "PowerOfTen.h"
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

// The table's rows as values: each row's lower boundary and the divisor as the platform's extended value.
// Made on first use from the nearest powers of ten and the table's small offsets, so that the program holds
// 4 bytes a row rather than 32 (the page downloads it); a few microseconds, once.
struct Rows {
    std::array<ext::Parts, scale::kRows.size()> firsts{};
    std::array<ext::Extended, scale::kRows.size()> divisors{};
};

ext::Parts Offset(ext::Parts value, std::int16_t units) {
    value.significand += static_cast<std::uint64_t>(std::int64_t{units});  // stays within the exponent
    return value;
}

const Rows& TheRows() {
    static const Rows rows = [] {
        Rows made;
        std::array<ext::Parts, scale::kRows.size()> powers{};
        static_assert(scale::kLowestPower >= mystrings::kLowestStartPower && scale::kLowestPower <= 0);
        [[maybe_unused]] const bool computed = mystrings::PowersOfTenByThousands(scale::kLowestPower, powers);
        for (std::size_t row = 0; row < powers.size(); ++row) {
            const ext::Parts divisor = Offset(powers[row], scale::kRows[row].divisor);
            made.firsts[row] = Offset(divisor, scale::kRows[row].first);
            made.divisors[row] = ext::FromParts(divisor);
        }
        return made;
    }();
    return rows;
}

// The table's row for a magnitude at or above the cut-off. The binary exponent gives the decade to within one
// and the table's boundaries decide, in integers: the decade exactly as the logarithm always gave it.
std::size_t RowOf(ext::Parts magnitude, const std::array<ext::Parts, scale::kRows.size()>& firsts) {
    constexpr std::int64_t kLog10Of2Scaled = 1292913986;  // log10(2) x 2^32
    const auto decade = static_cast<int>((std::int64_t{magnitude.exponent + 63} * kLog10Of2Scaled) >> 32U);
    constexpr int kLastRow = static_cast<int>(scale::kRows.size()) - 1;
    const int fromLowest = decade - scale::kLowestPower;
    auto row = static_cast<std::size_t>(std::clamp(fromLowest >= 0 ? fromLowest / 3 : 0, 0, kLastRow));
    while (row + 1 < firsts.size() && !Below(magnitude, firsts[row + 1]))
        ++row;
    while (row > 0 && Below(magnitude, firsts[row]))
        --row;
    return row;
}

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

    const Rows& rows = TheRows();
    const std::size_t row = RowOf(parts, rows.firsts);
    const Scale scale = ScaleFor(scale::kLowestPower + 3 * static_cast<int>(row), UsePrefix);
    // Divide by 10^E rather than multiply by 10^-E: the two differ in the last bit.
    const ext::Extended working = scale.power == 0 ? magnitude : ext::Divide(magnitude, rows.divisors[row]);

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
