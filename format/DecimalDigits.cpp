#include "DecimalDigits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace mystrings {
namespace {

// An unsigned integer in base 10^9, least significant limb first, on the stack. The largest number we
// ever build is a 64-bit mantissa times 5^16445 (the smallest subnormal), about 11,520 decimal digits.
class BigDecimal {
public:
    static constexpr std::uint32_t kBase = 1'000'000'000;
    static constexpr int kBaseDigits = 9;
    static constexpr std::size_t kMaxLimbs = 1300;

    explicit BigDecimal(std::uint64_t value) {
        do {
            limbs_[size_++] = static_cast<std::uint32_t>(value % kBase);
            value /= kBase;
        } while (value != 0);
    }

    // factor < 2^32, so limb * factor + carry stays below 2^64.
    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        while (carry != 0 && size_ < kMaxLimbs) {
            limbs_[size_++] = static_cast<std::uint32_t>(carry % kBase);
            carry /= kBase;
        }
    }

    void MultiplyByPowerOf(std::uint32_t base, int exponent) {
        // Largest powers of 2 and 5 that fit a 32-bit factor.
        const int chunk = base == 2 ? 31 : 13;
        std::uint32_t chunkFactor = 1;
        for (int i = 0; i < chunk; ++i) chunkFactor *= base;
        for (; exponent >= chunk; exponent -= chunk) MultiplyBy(chunkFactor);
        std::uint32_t rest = 1;
        for (int i = 0; i < exponent; ++i) rest *= base;
        if (rest != 1) MultiplyBy(rest);
    }

    // Total count of decimal digits, without leading zeros.
    [[nodiscard]] int DigitCount() const {
        int topDigits = 0;
        for (std::uint32_t top = limbs_[size_ - 1]; top != 0; top /= 10) ++topDigits;
        return static_cast<int>(size_ - 1) * kBaseDigits + topDigits;
    }

    // Decimal digit `index` counted from the most significant one (0-based).
    [[nodiscard]] int DigitAt(int index, int digitCount) const {
        const int fromLeast = digitCount - 1 - index;
        std::uint32_t limb = limbs_[static_cast<std::size_t>(fromLeast / kBaseDigits)];
        for (int i = 0; i < fromLeast % kBaseDigits; ++i) limb /= 10;
        return static_cast<int>(limb % 10);
    }

    // True when any digit from `index` on (counted from the most significant one) is not zero.
    [[nodiscard]] bool AnyNonZeroFrom(int index, int digitCount) const {
        const int fromLeast = digitCount - 1 - index;  // the digit at `index`, counted from the least
        if (fromLeast < 0) return false;
        const auto limb = static_cast<std::size_t>(fromLeast / kBaseDigits);
        std::uint32_t divisor = 1;
        for (int i = 0; i <= fromLeast % kBaseDigits; ++i) divisor *= 10;
        if (limbs_[limb] % divisor != 0) return true;
        return std::any_of(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(limb),
                           [](std::uint32_t l) { return l != 0; });
    }

private:
    std::array<std::uint32_t, kMaxLimbs> limbs_{};
    std::size_t size_ = 0;
};

}  // namespace

SignificantDigits ToSignificantDigits(long double magnitude) {
    // magnitude = mantissa * 2^binaryExponent exactly, with a 64-bit integer mantissa.
    int frexpExponent = 0;
    const long double fraction = std::frexp(magnitude, &frexpExponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    int binaryExponent = frexpExponent - 64;
    while ((mantissa & 1U) == 0 && binaryExponent < 0) {
        mantissa >>= 1U;
        ++binaryExponent;
    }

    // Either an integer mantissa * 2^e, or mantissa * 5^-e scaled by 10^e.
    BigDecimal exact(mantissa);
    int decimalShift = 0;
    if (binaryExponent >= 0) {
        exact.MultiplyByPowerOf(2, binaryExponent);
    } else {
        exact.MultiplyByPowerOf(5, -binaryExponent);
        decimalShift = binaryExponent;
    }

    const int digitCount = exact.DigitCount();
    SignificantDigits result;
    result.pointPosition = digitCount + decimalShift;
    for (int i = 0; i < kSignificantDigits; ++i) {
        result.digits[static_cast<std::size_t>(i)] =
            static_cast<char>('0' + (i < digitCount ? exact.DigitAt(i, digitCount) : 0));
    }
    if (digitCount <= kSignificantDigits) return result;

    const int firstDropped = exact.DigitAt(kSignificantDigits, digitCount);
    const bool restNonZero = exact.AnyNonZeroFrom(kSignificantDigits + 1, digitCount);
    const bool lastKeptOdd = (result.digits.back() - '0') % 2 == 1;
    const bool roundUp = firstDropped > 5 || (firstDropped == 5 && (restNonZero || lastKeptOdd));
    if (roundUp && !IncrementDigits(result.digits)) {
        // 999...9 carried over into a new leading digit.
        result.digits.front() = '1';
        ++result.pointPosition;
    }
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
