#include "PowerOfTen.h"

#include <bit>
#include <cstdint>

namespace mystrings {

namespace {

__extension__ using Wide = unsigned __int128;  // GCC and Clang on 64-bit targets and WebAssembly

constexpr Wide kWideTopBit = Wide{1} << 127U;

// A positive value as a 128-bit significand with its top bit set: value = significand x 2^exponent.
struct Running {
    Wide significand = 0;
    int exponent = 0;
};

std::uint64_t High(Wide value) {
    return static_cast<std::uint64_t>(value >> 64U);
}

// The 192-bit number `high` x 2^64 + `low` (high above 2^64) shifted right until it fits in 128 bits, its
// top bit then set: what falls off is dropped, at most one unit of the 128th bit.
Running Normalized(Wide high, std::uint64_t low, int exponent) {
    const auto shift = static_cast<unsigned>(64 - std::countl_zero(High(high)));  // 1 to 64
    return {(high << (64U - shift)) | (Wide{low} >> shift), exponent + static_cast<int>(shift)};
}

// 10^-digits for 0 <= digits <= 19: the 192-bit quotient 2^192 / 10^digits by long division in 64-bit
// digits, normalized.
Running ReciprocalPowerOfTen(int digits) {
    if (digits == 0) return {kWideTopBit, -127};
    std::uint64_t divisor = 1;
    for (int i = 0; i < digits; ++i)
        divisor *= 10U;
    Wide remainder = 1;
    std::uint64_t quotient[3] = {};
    for (std::uint64_t& digit : quotient) {
        const Wide dividend = remainder << 64U;
        digit = static_cast<std::uint64_t>(dividend / divisor);
        remainder = dividend % divisor;
    }
    return Normalized((Wide{quotient[0]} << 64U) | quotient[1], quotient[2], -192);
}

Running TimesThousand(const Running& value) {
    const Wide low = Wide{static_cast<std::uint64_t>(value.significand)} * 1000U;
    const Wide high = Wide{High(value.significand)} * 1000U + (low >> 64U);
    return Normalized(high, static_cast<std::uint64_t>(low), value.exponent);
}

ext::Parts Nearest(const Running& value) {
    std::uint64_t kept = High(value.significand);
    const auto dropped = static_cast<std::uint64_t>(value.significand);
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63U;
    int exponent = value.exponent + 64;
    if (dropped > kHalf || (dropped == kHalf && (kept & 1U) != 0)) {
        ++kept;
        if (kept == 0) {  // carried out of the top: 2^64
            kept = kHalf;
            ++exponent;
        }
    }
    return {kept, exponent};
}

}  // namespace

bool PowersOfTenByThousands(int start, std::span<ext::Parts> powers) {
    if (start < kLowestStartPower || start > 0) return false;
    Running power = ReciprocalPowerOfTen(-start);
    for (ext::Parts& out : powers) {
        out = Nearest(power);
        power = TimesThousand(power);
    }
    return true;
}

}  // namespace mystrings
