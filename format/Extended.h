#pragma once

#include <array>
#include <bit>
#include <cfloat>
#include <compare>
#include <cstdint>
#include <cstring>

// The 80-bit extended type every step of the core computes in. Where long double is the x87 type (x86-64,
// MinGW) it is long double and its own arithmetic. Where long double is wider (IEEE quad: 64-bit ARM,
// WebAssembly) it is still long double, but every result is rounded to a 64-bit significand as the x87
// rounds it (to nearest, ties to even), in integers from the operands' significands, so no second rounding
// can slip in. Where long double is only a double, a value type of its own carries the same 64-bit
// significand through the same integer steps. So each platform gives the x87's bits, and the texts made from
// them are the same everywhere. This header is the one place the platform's type is chosen.
namespace ext {

// A finite 80-bit value as integers: significand x 2^exponent.
struct Parts {
    std::uint64_t significand = 0;
    int exponent = 0;
};

// The 80-bit format's ends, the same on every platform: the largest finite value, the smallest normal one and
// the smallest subnormal one.
inline constexpr Parts kLargest{~std::uint64_t{0}, 16383 - 63};
inline constexpr Parts kSmallestNormal{std::uint64_t{1} << 63U, -16382 - 63};
inline constexpr Parts kSmallest{1, -16445};

#if LDBL_MANT_DIG == 64
#define HALVRIN_EXTENDED_NATIVE 1
using Extended = long double;
#else
#if LDBL_MANT_DIG > 64
#define HALVRIN_EXTENDED_WIDER 1
using Extended = long double;
#else
#define HALVRIN_EXTENDED_OWN 1
#endif

// A value held as sign, 64-bit significand (top bit set when finite and not zero) and exponent.
struct Unpacked {
    enum class Kind : std::uint8_t { Zero, Finite, Infinite, NaN };
    Kind kind = Kind::Zero;
    bool negative = false;
    std::uint64_t significand = 0;
    int exponent = 0;  // value = significand x 2^exponent
};

Unpacked Multiply(const Unpacked& a, const Unpacked& b);
Unpacked Divide(const Unpacked& a, const Unpacked& b);
Unpacked Add(const Unpacked& a, const Unpacked& b);
std::partial_ordering Compare(const Unpacked& a, const Unpacked& b);
Unpacked UnpackDouble(double value);
double PackDouble(const Unpacked& value);
float PackFloat(const Unpacked& value);

constexpr Unpacked UnpackParts(Parts parts, bool negative) {
    if (parts.significand == 0) return {Unpacked::Kind::Zero, negative, 0, 0};
    while ((parts.significand >> 63U) == 0) {
        parts.significand <<= 1U;
        --parts.exponent;
    }
    return {Unpacked::Kind::Finite, negative, parts.significand, parts.exponent};
}
#endif

#if defined(HALVRIN_EXTENDED_OWN)
class Extended {
public:
    constexpr Extended() = default;
    // Exact: every float and double is an 80-bit value.
    Extended(double value) : value_(UnpackDouble(value)) {}  // NOLINT(google-explicit-constructor)
    constexpr explicit Extended(const Unpacked& value) : value_(value) {}

    [[nodiscard]] constexpr const Unpacked& unpacked() const { return value_; }
    constexpr Extended operator-() const {
        Unpacked negated = value_;
        negated.negative = !negated.negative;
        return Extended(negated);
    }
    friend std::partial_ordering operator<=>(const Extended& a, const Extended& b) {
        return Compare(a.value_, b.value_);
    }
    friend bool operator==(const Extended& a, const Extended& b) {
        return Compare(a.value_, b.value_) == std::partial_ordering::equivalent;
    }

private:
    Unpacked value_;
};
#endif

#if !defined(HALVRIN_EXTENDED_OWN)
namespace detail {
// 2^power exactly, in constant expressions too; every partial product is itself a power of two in range.
constexpr long double PowerOfTwo(int power) {
    long double result = 1;
    long double base = power < 0 ? 0.5L : 2.0L;
    auto count = static_cast<unsigned>(power < 0 ? -power : power);
    while (count != 0) {
        if ((count & 1U) != 0) result *= base;
        count >>= 1U;
        if (count != 0) base *= base;
    }
    return result;
}
}  // namespace detail
#endif

// The value significand x 2^exponent, negated when asked; exact for every 80-bit value.
constexpr Extended FromParts(Parts parts, bool negative = false) {
#if defined(HALVRIN_EXTENDED_OWN)
    return Extended(UnpackParts(parts, negative));
#else
    constexpr int kLowestExact = -16000;  // below it 2^exponent alone would leave the range
    auto magnitude = static_cast<long double>(parts.significand);
    if (parts.exponent < kLowestExact) {
        magnitude *= detail::PowerOfTwo(parts.exponent + 128);
        magnitude *= detail::PowerOfTwo(-128);
    } else {
        magnitude *= detail::PowerOfTwo(parts.exponent);
    }
    return negative ? -magnitude : magnitude;
#endif
}

// ToParts(value): the magnitude of a finite value that is not zero (its sign is ignored), the significand's
// top bit set; a value that is zero in 80 bits gives a significand of 0.
#if defined(HALVRIN_EXTENDED_NATIVE)
// The x87 format read directly, inline: a call would store the value once more, and the library's frexp
// would cost more than the whole rendering.
inline Parts ToParts(Extended value) {
    std::array<unsigned char, sizeof(long double)> bytes{};
    std::memcpy(bytes.data(), &value, sizeof value);
    Parts parts;
    std::memcpy(&parts.significand, bytes.data(), sizeof parts.significand);
    std::uint16_t signAndExponent = 0;
    std::memcpy(&signAndExponent, bytes.data() + sizeof parts.significand, sizeof signAndExponent);
    if (parts.significand == 0) return {};  // zero: nothing to normalise
    const int biased = signAndExponent & 0x7fff;
    constexpr int kBias = 16383;
    constexpr int kFractionBits = 63;
    parts.exponent = biased == 0 ? 1 - kBias - kFractionBits : biased - kBias - kFractionBits;
    const int leading = std::countl_zero(parts.significand);  // subnormals lack the top bit
    parts.significand <<= static_cast<unsigned>(leading);
    parts.exponent -= leading;
    return parts;
}
inline Extended FromFloat(float value) {
    return static_cast<long double>(value);
}
inline Extended FromDouble(double value) {
    return static_cast<long double>(value);
}
inline float ToFloat(Extended value) {
    return static_cast<float>(value);
}
inline double ToDouble(Extended value) {
    return static_cast<double>(value);
}
// Values made elsewhere (literals, the caller's arithmetic) on the 80-bit grid: already there.
inline Extended Round(Extended value) {
    return value;
}
inline Extended Multiply(Extended a, Extended b) {
    return a * b;
}
inline Extended Divide(Extended a, Extended b) {
    return a / b;
}
inline Extended Add(Extended a, Extended b) {
    return a + b;
}
inline Extended Subtract(Extended a, Extended b) {
    return a - b;
}
inline bool IsNaN(Extended value) {
    return value != value;
}
inline bool IsFinite(Extended value) {
    return value - value == 0;
}
inline Extended Abs(Extended value) {
    return value < 0 ? -value : value;
}
#else
Parts ToParts(Extended value);
Extended FromFloat(float value);
Extended FromDouble(double value);
float ToFloat(Extended value);
double ToDouble(Extended value);
Extended Round(Extended value);
Extended Multiply(Extended a, Extended b);
Extended Divide(Extended a, Extended b);
Extended Add(Extended a, Extended b);
Extended Subtract(Extended a, Extended b);
bool IsNaN(Extended value);
bool IsFinite(Extended value);
inline Extended Abs(Extended value) {
    return value < Extended(0.0) ? -value : value;
}
#endif

}  // namespace ext
