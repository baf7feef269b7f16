#include "DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

namespace mystrings {
namespace {

#if defined(__SIZEOF_INT128__)
__extension__ using Wide = unsigned __int128;  // GCC and Clang on 64-bit targets

constexpr std::uint64_t kLowestEighteenDigits = 100000000000000000U;  // 10^17
constexpr int kLargestScalePower = 19;                                // 10^19 < 2^64

constexpr std::uint64_t PowerOfTen(int power) {
    std::uint64_t result = 1;
    for (int i = 0; i < power; ++i)
        result *= 10;
    return result;
}

// magnitude = mantissa x 2^(binaryExponent - 64) with the mantissa's top bit set, for normal numbers.
bool Decompose(long double magnitude, std::uint64_t& mantissa, int& binaryExponent) {
#if defined(__x86_64__) || defined(__i386__)
    // The x87 format read directly: the library's frexp and ldexp cost more than the whole conversion.
    constexpr int kBias = 16382;
    std::array<unsigned char, sizeof(long double)> bytes{};
    std::memcpy(bytes.data(), &magnitude, sizeof magnitude);
    std::memcpy(&mantissa, bytes.data(), sizeof mantissa);
    std::uint16_t signAndExponent = 0;
    std::memcpy(&signAndExponent, bytes.data() + sizeof mantissa, sizeof signAndExponent);
    const int biased = signAndExponent & 0x7fff;
    if (biased == 0 || biased == 0x7fff || (mantissa >> 63U) == 0) return false;  // subnormal, INF, NaN
    binaryExponent = biased - kBias;
    return true;
#else
    const long double fraction = std::frexp(magnitude, &binaryExponent);  // in [0.5, 1)
    mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    return (mantissa >> 63U) != 0;
#endif
}

// The exact product of the 64-bit mantissa and a power of ten below 2^64 fits 128 bits, and a right shift
// of it with the bits shifted out is the correctly rounded integer, without any decimal conversion: several
// times faster than the text conversion, which matters where millions of answers are written. Covers
// x87 extended values from 10^-2 up to 10^18 (FloatToEng's numbers are between 1 and 1000); elsewhere, or
// on other long double formats, nothing is returned.
std::optional<SignificantDigits> FromMantissa(long double magnitude) {
    if constexpr (std::numeric_limits<long double>::digits != 64) {
        return std::nullopt;
    } else {
        int binaryExponent = 0;
        std::uint64_t mantissa = 0;
        if (!Decompose(magnitude, mantissa, binaryExponent)) return std::nullopt;
        const int shift = 64 - binaryExponent;  // magnitude = mantissa / 2^shift
        // The decade from the binary exponent: magnitude >= 2^(binaryExponent - 1) >= 10^decade, so the
        // guess is never too high, and as magnitude < 2^binaryExponent it is at most one too low.
        int decade = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398120));
        for (int attempt = 0; attempt < 2; ++attempt) {
            const int scale = kSignificantDigits - 1 - decade;
            if (scale < 0 || scale > kLargestScalePower || shift <= 0 || shift >= 128) return std::nullopt;
            const Wide product = Wide{mantissa} * PowerOfTen(scale);
            Wide rounded = product >> static_cast<unsigned>(shift);
            const Wide rest = product - (rounded << static_cast<unsigned>(shift));
            const Wide half = Wide{1} << static_cast<unsigned>(shift - 1);
            if (rest > half || (rest == half && (rounded & 1U) != 0)) ++rounded;
            if (rounded > 10 * Wide{kLowestEighteenDigits}) {
                ++decade;
                continue;
            }
            if (rounded == 10 * Wide{kLowestEighteenDigits}) {  // rounding carried into a 19th digit
                rounded = kLowestEighteenDigits;
                ++decade;
            }
            SignificantDigits result;
            // Two halves of nine digits, each in 32-bit arithmetic.
            constexpr std::uint64_t kHalf = 1000000000U;
            const auto all = static_cast<std::uint64_t>(rounded);
            auto high = static_cast<std::uint32_t>(all / kHalf);
            auto low = static_cast<std::uint32_t>(all % kHalf);
            for (std::size_t i = kSignificantDigits / 2; i-- > 0;) {
                result.digits[i + kSignificantDigits / 2] = static_cast<char>('0' + low % 10U);
                result.digits[i] = static_cast<char>('0' + high % 10U);
                low /= 10U;
                high /= 10U;
            }
            result.pointPosition = decade + 1;
            return result;
        }
        return std::nullopt;
    }
}
#else
std::optional<SignificantDigits> FromMantissa(long double /*magnitude*/) {
    return std::nullopt;
}
#endif

}  // namespace

SignificantDigits ToSignificantDigits(long double magnitude) {
    if (const auto fast = FromMantissa(magnitude)) return *fast;
    return ToSignificantDigitsByConversion(magnitude);
}

SignificantDigits ToSignificantDigitsByConversion(long double magnitude) {
    // "d.ddddddddddddddddde+XXXX": the standard conversion is exact and rounds to nearest, ties to even,
    // and writes '.' whatever the locale.
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                            std::chars_format::scientific, kSignificantDigits - 1);
    SignificantDigits result;
    if (error != std::errc{}) return result;  // cannot happen: the buffer holds the longest exponent

    result.digits[0] = text[0];
    for (std::size_t i = 1; i < result.digits.size(); ++i)
        result.digits[i] = text[i + 1];  // past the '.'
    int exponent = 0;
    const char* exponentStart = text.data() + kSignificantDigits + 2;  // past "e"
    if (*exponentStart == '+') ++exponentStart;
    std::from_chars(exponentStart, end, exponent);
    result.pointPosition = exponent + 1;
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
