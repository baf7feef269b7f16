#include "DecimalDigits.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace mystrings {
namespace {

constexpr std::uint64_t kLowestEighteenDigits = 100000000000000000U;   // 10^17
constexpr std::uint64_t kNineteenDigits = 10 * kLowestEighteenDigits;  // 10^18

// floor(log10(2^binaryExponent)), from log10(2) x 2^32 in integers; exact over the 80-bit range.
int DecadeOfPowerOfTwo(int binaryExponent) {
    constexpr std::int64_t kLog10Of2Scaled = 1292913986;
    return static_cast<int>((std::int64_t{binaryExponent} * kLog10Of2Scaled) >> 32U);
}

// A natural number of any size, 32 bits a limb, least significant first: enough arithmetic to multiply by
// small numbers, shift and divide by small numbers, which is all an exact decimal conversion needs.
class Natural {
public:
    explicit Natural(std::uint64_t value)
        : limbs_{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32U)} {}

    void Multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            carry += std::uint64_t{limb} * factor;
            limb = static_cast<std::uint32_t>(carry);
            carry >>= 32U;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    // Returns whether the division left a remainder.
    bool Divide(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint64_t current = (remainder << 32U) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        Trim();
        return remainder != 0;
    }
    void ShiftLeft(unsigned bits) {
        limbs_.insert(limbs_.begin(), bits / 32U, 0);
        const unsigned rest = bits % 32U;
        if (rest == 0) return;
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint32_t next = limb >> (32U - rest);
            limb = (limb << rest) | carry;
            carry = next;
        }
        if (carry != 0) limbs_.push_back(carry);
    }
    // Returns whether any bit shifted out was set.
    bool ShiftRight(unsigned bits) {
        const std::size_t whole = bits / 32U;
        bool lost = false;
        for (std::size_t i = 0; i < whole && i < limbs_.size(); ++i)
            lost = lost || limbs_[i] != 0;
        limbs_.erase(limbs_.begin(),
                     limbs_.begin() + static_cast<std::ptrdiff_t>(std::min(whole, limbs_.size())));
        const unsigned rest = bits % 32U;
        if (rest != 0 && !limbs_.empty()) {
            lost = lost || (limbs_[0] & ((1U << rest) - 1)) != 0;
            for (std::size_t i = 0; i < limbs_.size(); ++i) {
                const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << (32U - rest) : 0;
                limbs_[i] = (limbs_[i] >> rest) | high;
            }
        }
        Trim();
        return lost;
    }
    // The low 64 bits: all of it wherever it is used.
    [[nodiscard]] std::uint64_t Low64() const {
        const std::uint64_t low = limbs_.empty() ? 0 : limbs_[0];
        const std::uint64_t high = limbs_.size() < 2 ? 0 : limbs_[1];
        return (high << 32U) | low;
    }

private:
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }
    std::vector<std::uint32_t> limbs_;
};

// round(significand x 2^exponent x 10^scale), to nearest with ties to even, for any exponent and scale;
// the answer must lie below 2^64.
std::uint64_t ScaledAnyRange(ext::Parts value, int scale) {
    // Powers of five up to 5^13, the largest in 32 bits, at a time.
    Natural number(value.significand);
    for (int left = scale; left > 0; left -= 13) {
        std::uint32_t factor = 1;
        for (int i = 0; i < std::min(left, 13); ++i)
            factor *= 5;
        number.Multiply(factor);
    }
    // Twice the wanted value, floored, and whether anything was dropped: the last bit is the half.
    const int twos = value.exponent + scale + 1;
    if (twos > 0) number.ShiftLeft(static_cast<unsigned>(twos));
    bool inexact = false;
    for (int left = -scale; left > 0; left -= 13) {
        std::uint32_t divisor = 1;
        for (int i = 0; i < std::min(left, 13); ++i)
            divisor *= 5;
        inexact = number.Divide(divisor) || inexact;
    }
    if (twos < 0) inexact = number.ShiftRight(static_cast<unsigned>(-twos)) || inexact;
    const bool half = (number.Low64() & 1U) != 0;
    number.ShiftRight(1);
    std::uint64_t rounded = number.Low64();
    if (half && (inexact || (rounded & 1U) != 0)) ++rounded;
    return rounded;
}

#if defined(__SIZEOF_INT128__)
__extension__ using Wide = unsigned __int128;  // GCC and Clang on 64-bit targets and WebAssembly

constexpr std::uint64_t PowerOfTen(int power) {
    std::uint64_t result = 1;
    for (int i = 0; i < power; ++i)
        result *= 10;
    return result;
}

// The same where the program's numbers lie: the product of the significand and a power of ten below 2^64
// fits 128 bits, and a right shift of it with the bits shifted out is the rounded integer. Several times
// faster than the general path, which matters where millions of answers are written.
std::optional<std::uint64_t> ScaledInWide(ext::Parts value, int scale) {
    constexpr int kLargestScalePower = 19;  // 10^19 < 2^64
    const int shift = -value.exponent;
    if (scale < 0 || scale > kLargestScalePower || shift <= 0 || shift >= 128) return std::nullopt;
    const Wide product = Wide{value.significand} * PowerOfTen(scale);
    Wide rounded = product >> static_cast<unsigned>(shift);
    const Wide rest = product - (rounded << static_cast<unsigned>(shift));
    const Wide half = Wide{1} << static_cast<unsigned>(shift - 1);
    if (rest > half || (rest == half && (rounded & 1U) != 0)) ++rounded;
    if ((rounded >> 64U) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(rounded);
}
#endif

std::uint64_t Scaled(ext::Parts value, int scale) {
#if defined(__SIZEOF_INT128__)
    if (const auto fast = ScaledInWide(value, scale)) return *fast;
#endif
    return ScaledAnyRange(value, scale);
}

}  // namespace

SignificantDigits ToSignificantDigits(ext::Extended value) {
    const ext::Parts parts = ext::ToParts(value);
    // magnitude >= 2^(exponent + 63) >= 10^decade, so the guess is never too high, and as magnitude is below
    // 2^(exponent + 64) it is at most one too low.
    int decade = DecadeOfPowerOfTwo(parts.exponent + 63);
    std::uint64_t rounded = Scaled(parts, kSignificantDigits - 1 - decade);
    if (rounded > kNineteenDigits) {
        ++decade;
        rounded = Scaled(parts, kSignificantDigits - 1 - decade);
    }
    if (rounded == kNineteenDigits) {  // rounding carried into a 19th digit
        rounded = kLowestEighteenDigits;
        ++decade;
    }
    SignificantDigits result;
    // Two halves of nine digits, each in 32-bit arithmetic.
    constexpr std::uint64_t kHalf = 1000000000U;
    auto high = static_cast<std::uint32_t>(rounded / kHalf);
    auto low = static_cast<std::uint32_t>(rounded % kHalf);
    for (std::size_t i = kSignificantDigits / 2; i-- > 0;) {
        result.digits[i + kSignificantDigits / 2] = static_cast<char>('0' + low % 10U);
        result.digits[i] = static_cast<char>('0' + high % 10U);
        low /= 10U;
        high /= 10U;
    }
    result.pointPosition = decade + 1;
    return result;
}

bool IncrementDigits(std::span<char> digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return true;
        }
        digits[i] = '0';
    }
    return false;
}

}  // namespace mystrings
