#include "Extended.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace ext {

#if !defined(HALVRIN_EXTENDED_NATIVE)

namespace {

#if !defined(__SIZEOF_INT128__)
#error "the extended steps need a 128-bit unsigned integer"
#endif
__extension__ using Wide = unsigned __int128;  // GCC and Clang on 64-bit targets and WebAssembly

using Kind = Unpacked::Kind;

// std::bit_cast, which the C++ library of Debian 12's emscripten lacks.
template <typename To, typename From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// The 80-bit format's range: the smallest step of its subnormals and the exponent of its largest power of
// two.
constexpr int kExtendedQuantum = -16445;
constexpr int kExtendedTop = 16383;

int BitLength(Wide value) {
    const auto high = static_cast<std::uint64_t>(value >> 64U);
    if (high != 0) return 128 - std::countl_zero(high);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(value));
}

// (magnitude + a little more when `sticky`) x 2^exponent rounded to `bits` significant bits, to nearest with
// ties to even, with no step finer than 2^quantum (subnormals) and infinity past 2^(top + 1). Every rounding
// here is one rounding of the exact result: the steps below hand over all bits or say that some were lost.
Unpacked RoundToBits(bool negative, Wide magnitude, int exponent, bool sticky, int bits, int quantum,
                     int top) {
    if (magnitude == 0) return {Kind::Zero, negative, 0, 0};
    const int length = BitLength(magnitude);
    int last = std::max(exponent + length - bits, quantum);  // exponent of the last bit kept
    Wide kept = 0;
    if (last <= exponent) {
        kept = magnitude << static_cast<unsigned>(exponent - last);
    } else {
        const int shift = last - exponent;
        if (shift <= length) {
            kept = shift == 128 ? 0 : magnitude >> static_cast<unsigned>(shift);
            const Wide rest = shift == 128 ? magnitude : magnitude - (kept << static_cast<unsigned>(shift));
            const Wide half = Wide{1} << static_cast<unsigned>(shift - 1);
            if (rest > half || (rest == half && (sticky || (kept & 1U) != 0))) ++kept;
        }  // else below half the smallest step: zero
    }
    if (kept == 0) return {Kind::Zero, negative, 0, 0};
    if (BitLength(kept) > bits) {  // rounding carried into a new bit: kept is a power of two
        kept >>= 1U;
        ++last;
    }
    const int keptLength = BitLength(kept);
    if (last + keptLength - 1 > top) return {Kind::Infinite, negative, 0, 0};
    const auto shiftUp = static_cast<unsigned>(64 - keptLength);
    return {Kind::Finite, negative, static_cast<std::uint64_t>(kept) << shiftUp,
            last - static_cast<int>(shiftUp)};
}

Unpacked RoundToExtended(bool negative, Wide magnitude, int exponent, bool sticky) {
    return RoundToBits(negative, magnitude, exponent, sticky, 64, kExtendedQuantum, kExtendedTop);
}

Unpacked NotANumber() {
    return {Kind::NaN, false, 0, 0};
}

bool Special(const Unpacked& value) {
    return value.kind == Kind::NaN || value.kind == Kind::Infinite;
}

// IEEE binary64 and binary32 as sign, exponent field and fraction.
template <typename Bits>
Unpacked UnpackBinary(Bits bits, int fractionBits, int exponentBits) {
    const bool negative = (bits >> (fractionBits + exponentBits)) != 0;
    const auto exponentMask = (Bits{1} << exponentBits) - 1;
    const int biased = static_cast<int>((bits >> fractionBits) & exponentMask);
    const Bits fraction = bits & ((Bits{1} << fractionBits) - 1);
    const int bias = static_cast<int>(exponentMask >> 1U);
    if (biased == static_cast<int>(exponentMask))
        return {fraction == 0 ? Kind::Infinite : Kind::NaN, negative, 0, 0};
    if (biased == 0) return RoundToExtended(negative, fraction, 1 - bias - fractionBits, false);
    return RoundToExtended(negative, fraction | (Bits{1} << fractionBits), biased - bias - fractionBits,
                           false);
}

template <typename Bits>
Bits PackBinary(const Unpacked& value, int fractionBits, int exponentBits) {
    const auto exponentMask = (Bits{1} << exponentBits) - 1;
    const int bias = static_cast<int>(exponentMask >> 1U);
    const Bits sign = value.negative ? Bits{1} << (fractionBits + exponentBits) : 0;
    if (value.kind == Kind::NaN) return exponentMask << fractionBits | Bits{1} << (fractionBits - 1);
    Unpacked rounded = value;
    if (value.kind == Kind::Finite) {
        rounded = RoundToBits(value.negative, value.significand, value.exponent, false, fractionBits + 1,
                              1 - bias - fractionBits, bias);
    }
    if (rounded.kind == Kind::Infinite) return sign | exponentMask << fractionBits;
    if (rounded.kind == Kind::Zero) return sign;
    const int top = rounded.exponent + 63;
    if (top < 1 - bias) {  // subnormal: the fraction counts steps of the smallest one
        const int shift = (1 - bias - fractionBits) - rounded.exponent;
        return sign | static_cast<Bits>(rounded.significand >> static_cast<unsigned>(shift));
    }
    const auto fraction = static_cast<Bits>(rounded.significand >> static_cast<unsigned>(63 - fractionBits)) &
                          ((Bits{1} << fractionBits) - 1);
    return sign | static_cast<Bits>(top + bias) << fractionBits | fraction;
}

}  // namespace

Unpacked Multiply(const Unpacked& a, const Unpacked& b) {
    const bool negative = a.negative != b.negative;
    if (a.kind == Kind::NaN || b.kind == Kind::NaN) return NotANumber();
    if (a.kind == Kind::Infinite || b.kind == Kind::Infinite) {
        if (a.kind == Kind::Zero || b.kind == Kind::Zero) return NotANumber();
        return {Kind::Infinite, negative, 0, 0};
    }
    if (a.kind == Kind::Zero || b.kind == Kind::Zero) return {Kind::Zero, negative, 0, 0};
    return RoundToExtended(negative, Wide{a.significand} * b.significand, a.exponent + b.exponent, false);
}

Unpacked Divide(const Unpacked& a, const Unpacked& b) {
    const bool negative = a.negative != b.negative;
    if (a.kind == Kind::NaN || b.kind == Kind::NaN) return NotANumber();
    if (a.kind == Kind::Infinite) {
        if (b.kind == Kind::Infinite) return NotANumber();
        return {Kind::Infinite, negative, 0, 0};
    }
    if (b.kind == Kind::Zero) {
        if (a.kind == Kind::Zero) return NotANumber();
        return {Kind::Infinite, negative, 0, 0};
    }
    if (a.kind == Kind::Zero || b.kind == Kind::Infinite) return {Kind::Zero, negative, 0, 0};
    // Both significands have their top bit set, so the quotient has 64 or 65 bits; one more is taken from
    // the remainder where it has 64, and what remains says whether anything lies beyond.
    Wide quotient = (Wide{a.significand} << 64U) / b.significand;
    Wide remainder = (Wide{a.significand} << 64U) % b.significand;
    int exponent = a.exponent - b.exponent - 64;
    if (BitLength(quotient) <= 64) {
        remainder <<= 1U;
        quotient <<= 1U;
        if (remainder >= b.significand) {
            remainder -= b.significand;
            quotient |= 1U;
        }
        --exponent;
    }
    return RoundToExtended(negative, quotient, exponent, remainder != 0);
}

Unpacked Add(const Unpacked& a, const Unpacked& b) {
    if (a.kind == Kind::NaN || b.kind == Kind::NaN) return NotANumber();
    if (a.kind == Kind::Infinite) {
        if (b.kind == Kind::Infinite && a.negative != b.negative) return NotANumber();
        return a;
    }
    if (b.kind == Kind::Infinite) return b;
    if (b.kind == Kind::Zero) {
        if (a.kind == Kind::Zero) return {Kind::Zero, a.negative && b.negative, 0, 0};
        return a;
    }
    if (a.kind == Kind::Zero) return b;
    const bool aLarger = a.exponent != b.exponent ? a.exponent > b.exponent : a.significand >= b.significand;
    const Unpacked& large = aLarger ? a : b;
    const Unpacked& small = aLarger ? b : a;
    // 62 bits below the larger significand: the smaller one's lost bits can move the result by at most one
    // of them, far below the bit that decides the rounding.
    constexpr unsigned kGuard = 62;
    const auto distance = static_cast<unsigned>(large.exponent - small.exponent);
    const Wide smallFull = Wide{small.significand} << kGuard;
    const Wide smallAligned = distance >= 127 ? 0 : smallFull >> distance;
    const bool sticky = distance >= 127 || (smallAligned << distance) != smallFull;
    const Wide largeFull = Wide{large.significand} << kGuard;
    const int exponent = large.exponent - static_cast<int>(kGuard);
    if (large.negative == small.negative)
        return RoundToExtended(large.negative, largeFull + smallAligned, exponent, sticky);
    // The exact difference lies a fraction below largeFull - smallAligned when bits were lost.
    const Wide difference = largeFull - smallAligned - (sticky ? 1U : 0U);
    if (difference == 0 && !sticky) return {Kind::Zero, false, 0, 0};
    return RoundToExtended(large.negative, difference, exponent, sticky);
}

std::partial_ordering Compare(const Unpacked& a, const Unpacked& b) {
    if (a.kind == Kind::NaN || b.kind == Kind::NaN) return std::partial_ordering::unordered;
    const auto sign = [](const Unpacked& v) { return v.kind == Kind::Zero ? 0 : (v.negative ? -1 : 1); };
    if (sign(a) != sign(b)) return sign(a) <=> sign(b);
    if (sign(a) == 0) return std::partial_ordering::equivalent;
    // Same sign: compare magnitudes, then turn the answer round for negative values.
    std::partial_ordering magnitude = std::partial_ordering::equivalent;
    if (a.kind == Kind::Infinite || b.kind == Kind::Infinite) {
        magnitude = (a.kind == Kind::Infinite ? 1 : 0) <=> (b.kind == Kind::Infinite ? 1 : 0);
    } else if (a.exponent != b.exponent) {
        magnitude = a.exponent <=> b.exponent;
    } else {
        magnitude = a.significand <=> b.significand;
    }
    return a.negative ? 0 <=> magnitude : magnitude;
}

Unpacked UnpackDouble(double value) {
    return UnpackBinary(BitCast<std::uint64_t>(value), 52, 11);
}
double PackDouble(const Unpacked& value) {
    return BitCast<double>(PackBinary<std::uint64_t>(value, 52, 11));
}
float PackFloat(const Unpacked& value) {
    return BitCast<float>(PackBinary<std::uint32_t>(value, 23, 8));
}

#if defined(HALVRIN_EXTENDED_WIDER)
static_assert(LDBL_MANT_DIG == 113 && sizeof(long double) == 16, "a wider long double is IEEE quad here");

namespace {

// IEEE quad as 128 bits: sign, 15 bits of exponent, 112 of fraction.
constexpr int kQuadFraction = 112;
constexpr int kQuadBias = 16383;

Unpacked Unpack(long double value) {
    const auto bits = BitCast<Wide>(value);
    const bool negative = (bits >> 127U) != 0;
    const int biased = static_cast<int>((bits >> kQuadFraction) & 0x7fffU);
    const Wide fraction = bits & ((Wide{1} << kQuadFraction) - 1);
    if (biased == 0x7fff) return {fraction == 0 ? Kind::Infinite : Kind::NaN, negative, 0, 0};
    if (biased == 0) return RoundToExtended(negative, fraction, 1 - kQuadBias - kQuadFraction, false);
    return RoundToExtended(negative, fraction | (Wide{1} << kQuadFraction),
                           biased - kQuadBias - kQuadFraction, false);
}

long double Pack(const Unpacked& value) {
    const Wide sign = value.negative ? Wide{1} << 127U : 0;
    Wide bits = sign;
    switch (value.kind) {
        case Kind::Zero:
            break;
        case Kind::NaN:
            bits = Wide{0x7fff} << kQuadFraction | Wide{1} << (kQuadFraction - 1);
            break;
        case Kind::Infinite:
            bits |= Wide{0x7fff} << kQuadFraction;
            break;
        case Kind::Finite: {
            const int biased = value.exponent + 63 + kQuadBias;
            if (biased <= 0) {  // below quad's normal range, where 80-bit values are exact quad subnormals
                const int shift = value.exponent - (1 - kQuadBias - kQuadFraction);
                bits |= shift >= 0 ? Wide{value.significand} << static_cast<unsigned>(shift)
                                   : Wide{value.significand} >> static_cast<unsigned>(-shift);
            } else {
                bits |= static_cast<Wide>(biased) << kQuadFraction |
                        (Wide{value.significand & ~(std::uint64_t{1} << 63U)} << (kQuadFraction - 63));
            }
            break;
        }
    }
    return BitCast<long double>(bits);
}

}  // namespace

Extended FromFloat(float value) {
    return static_cast<long double>(value);
}
Extended FromDouble(double value) {
    return static_cast<long double>(value);
}
// Exact: the value is on the 80-bit grid, which a float's or double's rounding then starts from.
float ToFloat(Extended value) {
    return PackFloat(Unpack(value));
}
double ToDouble(Extended value) {
    return PackDouble(Unpack(value));
}
Extended Round(Extended value) {
    return Pack(Unpack(value));
}
Extended Multiply(Extended a, Extended b) {
    return Pack(Multiply(Unpack(a), Unpack(b)));
}
Extended Divide(Extended a, Extended b) {
    return Pack(Divide(Unpack(a), Unpack(b)));
}
Extended Add(Extended a, Extended b) {
    return Pack(Add(Unpack(a), Unpack(b)));
}
Extended Subtract(Extended a, Extended b) {
    Unpacked negated = Unpack(b);
    negated.negative = !negated.negative;
    return Pack(Add(Unpack(a), negated));
}
bool IsNaN(Extended value) {
    return Unpack(value).kind == Kind::NaN;
}
bool IsFinite(Extended value) {
    return !Special(Unpack(value));
}
Parts ToParts(Extended value) {
    const Unpacked unpacked = Unpack(value);
    return {unpacked.significand, unpacked.exponent};
}

#else  // HALVRIN_EXTENDED_OWN

Extended FromFloat(float value) {
    return Extended(static_cast<double>(value));
}
Extended FromDouble(double value) {
    return Extended(value);
}
float ToFloat(Extended value) {
    return PackFloat(value.unpacked());
}
double ToDouble(Extended value) {
    return PackDouble(value.unpacked());
}
Extended Round(Extended value) {
    return value;
}
Extended Multiply(Extended a, Extended b) {
    return Extended(Multiply(a.unpacked(), b.unpacked()));
}
Extended Divide(Extended a, Extended b) {
    return Extended(Divide(a.unpacked(), b.unpacked()));
}
Extended Add(Extended a, Extended b) {
    return Extended(Add(a.unpacked(), b.unpacked()));
}
Extended Subtract(Extended a, Extended b) {
    return Extended(Add(a.unpacked(), (-b).unpacked()));
}
bool IsNaN(Extended value) {
    return value.unpacked().kind == Kind::NaN;
}
bool IsFinite(Extended value) {
    return !Special(value.unpacked());
}
Parts ToParts(Extended value) {
    return {value.unpacked().significand, value.unpacked().exponent};
}

#endif
#endif

}  // namespace ext
