#include "ExtendedMath.h"

#include <array>
#include <cstdint>
#include <limits>

namespace ext {
namespace {

// ln 2 in two parts: the high one has 40 significant bits, so a multiple of it by any exponent of the
// format is exact, and the low one carries the next 64 bits.
constexpr Extended kLn2High = FromParts({0xb17217f7d1000000U, -64});
constexpr Extended kLn2Low = FromParts({0xcf79abc9e3b39804U, -104});
constexpr Extended kInverseLn2 = FromParts({0xb8aa3b295c17f0bcU, -63});
// Where the logarithm's reduction halves the significand, so that it ends between 1/sqrt 2 and sqrt 2.
constexpr Extended kSqrt2 = FromParts({0xb504f333f9de6484U, -63});

// Beyond these arguments e^x leaves the 80-bit range: 16384 ln 2 above, below the smallest subnormal under.
constexpr int kExpHighest = 11357;  // e^11357 is finite, e^11357.3 is not
constexpr int kExpLowest = -11400;  // below e^-11399.5 lies the smallest subnormal

// 2^power as an 80-bit value; power within the normal exponents.
Extended PowerOfTwo(int power) {
    return FromParts({std::uint64_t{1} << 63U, power - 63});
}

Extended Integer(std::int64_t value) {
    return FromDouble(static_cast<double>(value));  // every use is far below 2^53
}

// The whole number nearest `value` (halves away from zero), for |value| below 2^62.
std::int64_t Nearest(Extended value) {
    const bool negative = value < FromDouble(0.0);
    const Parts parts = ToParts(value);
    if (parts.significand == 0 || parts.exponent < -64) return 0;
    std::uint64_t magnitude = 0;
    if (parts.exponent >= 0) {
        magnitude = parts.significand << static_cast<unsigned>(parts.exponent);
    } else if (parts.exponent == -64) {
        magnitude = 1;  // between one half and one
    } else {
        const auto shift = static_cast<unsigned>(-parts.exponent);
        magnitude = (parts.significand >> shift) + ((parts.significand >> (shift - 1U)) & 1U);
    }
    const auto whole = static_cast<std::int64_t>(magnitude);
    return negative ? -whole : whole;
}

bool IsWhole(Extended value) {
    const Parts parts = ToParts(value);
    if (parts.significand == 0 || parts.exponent >= 0) return true;
    if (parts.exponent <= -64) return false;
    const auto shift = static_cast<unsigned>(-parts.exponent);
    return (parts.significand & ((std::uint64_t{1} << shift) - 1U)) == 0;
}

Extended NotANumber() {
    return FromDouble(std::numeric_limits<double>::quiet_NaN());
}
Extended Infinity() {
    return FromDouble(std::numeric_limits<double>::infinity());
}

// Series terms: 1/(2k + 1) for the logarithm, 1/k! for the exponential, each rounded once.
constexpr int kLogTerms = 16;  // s^2 <= 0.0295: the 16th term is below 2^-80 of the sum
constexpr int kExpTerms = 19;  // |r| <= 0.347: r^19 / 19! is below 2^-80

}  // namespace

Extended Decimal(std::int64_t digits, int decimals) {
    Extended scale = FromDouble(1.0);
    for (int i = 0; i < decimals; ++i)
        scale = Multiply(scale, FromDouble(10.0));  // exact up to 10^27
    return Divide(Integer(digits), scale);
}

Extended Log(Extended value) {
    const Extended zero = FromDouble(0.0);
    if (IsNaN(value) || value < zero) return NotANumber();
    if (value == zero) return -Infinity();
    if (!IsFinite(value)) return value;
    // value = f 2^k with f between 1/sqrt 2 and sqrt 2; ln value = k ln 2 + ln f.
    const Parts parts = ToParts(value);
    int k = parts.exponent + 63;
    Extended f = FromParts({parts.significand, -63});
    if (f > kSqrt2) {
        f = FromParts({parts.significand, -64});
        ++k;
    }
    // ln f = 2 atanh s = 2 (s + s^3/3 + s^5/5 + ...), s = (f - 1) / (f + 1), |s| < 0.172; f - 1 is exact.
    const Extended one = FromDouble(1.0);
    const Extended s = Divide(Subtract(f, one), Add(f, one));
    const Extended z = Multiply(s, s);
    Extended tail = Divide(one, Integer(2 * kLogTerms + 1));
    for (int term = kLogTerms - 1; term >= 1; --term)
        tail = Add(Divide(one, Integer(2 * term + 1)), Multiply(tail, z));
    const Extended twoS = Multiply(FromDouble(2.0), s);
    const Extended lnF = Add(twoS, Multiply(Multiply(twoS, z), tail));
    const Extended scale = Integer(k);
    // The exact k ln2High last, so that the rounding of the small parts comes in only once.
    return Add(Multiply(scale, kLn2High), Add(Multiply(scale, kLn2Low), lnF));
}

Extended Exp(Extended value) {
    if (IsNaN(value)) return value;
    if (value > Integer(kExpHighest)) return Infinity();
    if (value < Integer(kExpLowest)) return FromDouble(0.0);
    // e^value = 2^n e^r, n the whole number nearest value / ln 2, r = value - n ln 2 with |r| <= 0.347.
    const std::int64_t n = Nearest(Multiply(value, kInverseLn2));
    const Extended scale = Integer(n);
    // value and n ln2High are within a factor of two of each other (or n is 0): their difference is exact.
    const Extended r = Subtract(Subtract(value, Multiply(scale, kLn2High)), Multiply(scale, kLn2Low));
    const Extended one = FromDouble(1.0);
    // 1 + r (1 + r/2 (1 + r/3 (...))), innermost first.
    Extended sum = one;
    for (int term = kExpTerms; term >= 1; --term)
        sum = Add(one, Multiply(Divide(r, Integer(term)), sum));
    // 2^n in at most two exact factors, so that a result among the subnormals is rounded once, at the end,
    // and one beyond the range becomes infinity.
    const auto power = static_cast<int>(n);
    constexpr int kSplit = 16000;
    if (power > kSplit) return Multiply(Multiply(sum, PowerOfTwo(kSplit)), PowerOfTwo(power - kSplit));
    if (power < -kSplit) return Multiply(Multiply(sum, PowerOfTwo(-kSplit)), PowerOfTwo(power + kSplit));
    return Multiply(sum, PowerOfTwo(power));
}

Extended Power(Extended base, Extended exponent) {
    const Extended zero = FromDouble(0.0);
    const Extended one = FromDouble(1.0);
    if (IsNaN(base) || IsNaN(exponent)) return NotANumber();
    constexpr int kLongestProduct = 64;
    if (IsWhole(exponent) && Abs(exponent) <= Integer(kLongestProduct)) {
        const std::int64_t count = Nearest(exponent);
        auto remaining = static_cast<std::uint64_t>(count < 0 ? -count : count);
        Extended result = one;
        Extended factor = base;
        while (remaining != 0) {
            if ((remaining & 1U) != 0) result = Multiply(result, factor);
            remaining >>= 1U;
            if (remaining != 0) factor = Multiply(factor, factor);
        }
        return count < 0 ? Divide(one, result) : result;
    }
    if (base <= zero) return NotANumber();
    return Exp(Multiply(exponent, Log(base)));
}

}  // namespace ext
