// Writes format/ScaleTable.h: for every power of ten FloatToEng scales by, the smallest value it scales by
// that power and the divisor, as this x86-64 machine's C library made them when the formatter still called it
// at run time: the decade floor(log2l(x) x log10(2)) and the divisor expl(E x ln 10). Those bits, not the
// mathematical ones, are what every text shown so far was made from, so they are kept as they are; MPFR gives
// the correctly rounded power beside each. The table holds each row as two small offsets in units in the last
// place: the divisor's from the nearest power (as the formatter computes it, in integers), and the first
// value's from the divisor; 4 bytes a row rather than 32, which the page's download feels.
// Usage: make_scale_table > format/ScaleTable.h      (CTest runs it again and compares: a new libm shows)
#include <mpfr.h>

#include "PowerOfTen.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

static_assert(std::numeric_limits<long double>::digits == 64, "the table is made where long double is x87");

namespace {

// ---- The formatter's run-time mathematics as it was, to the bit. ----

constexpr long double kLog10Of2 = 0.301029995663981195213738894724493027L;
constexpr long double kLn10 = 2.302585092994045684017991454684364208L;
constexpr long double kZeroCutOff = 1e-18L;

constexpr int kMarginLowest = -21;
constexpr int kMarginHighest = 15;
const std::array<long double, kMarginHighest - kMarginLowest + 1>& MarginPowers() {
    static const auto powers = [] {
        std::array<long double, kMarginHighest - kMarginLowest + 1> table{};
        for (int power = kMarginLowest; power <= kMarginHighest; ++power)
            table[static_cast<std::size_t>(power - kMarginLowest)] =
                std::pow(10.0L, static_cast<long double>(power));
        return table;
    }();
    return powers;
}

// Clearly inside a decade the powers of ten decided, within a hair of one the logarithm.
int OldFloorDecade(long double magnitude) {
    constexpr long double kMargin = 1e-12L;
    const auto& powers = MarginPowers();
    if (magnitude >= powers.front() && magnitude < powers.back()) {
        const auto* above = std::upper_bound(powers.begin(), powers.end(), magnitude);
        const long double low = *(above - 1);
        if (magnitude > low * (1 + kMargin) && magnitude < *above * (1 - kMargin))
            return static_cast<int>(above - 1 - powers.begin()) + kMarginLowest;
    }
    return static_cast<int>(std::floor(std::log2(magnitude) * kLog10Of2));
}

long double OldDivisor(int power) {
    volatile long double argument = static_cast<long double>(power) * kLn10;
    return std::exp(static_cast<long double>(argument));
}

// The power the old formatter scaled by: the decade rounded down to a multiple of three.
int OldScale(long double magnitude) {
    const int decade = OldFloorDecade(magnitude);
    if (decade >= 0 && decade < 3) return 0;
    return decade >= 3 ? decade / 3 * 3 : (decade % 3 == 0 ? decade : (decade / 3 - 1) * 3);
}

// ---- 80-bit values as integers. ----

struct Parts {
    std::uint64_t significand;
    int exponent;  // value = significand x 2^exponent
};

Parts PartsOf(long double value) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &value, sizeof value);
    Parts parts{};
    std::memcpy(&parts.significand, bytes, 8);
    std::uint16_t top = 0;
    std::memcpy(&top, bytes + 8, 2);
    parts.exponent = (top & 0x7fff) - 16383 - 63;
    return parts;
}

// Positive normal values in order: the next one up is key + 1.
using Key = unsigned __int128;
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
Key KeyOf(Parts parts) {
    return (static_cast<Key>(parts.exponent + 16383 + 63) << 63) | (parts.significand & ~kTopBit);
}
Key KeyOf(long double value) {
    return KeyOf(PartsOf(value));
}
long double FromKey(Key key) {
    const std::uint64_t significand = static_cast<std::uint64_t>(key) | kTopBit;
    const auto top = static_cast<std::uint16_t>(key >> 63);
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &top, 2);
    long double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The smallest value the old formatter scaled by 10^power or more; it never went back down (checked below).
long double FirstOfScale(int power) {
    Key low = KeyOf(kZeroCutOff);
    Key high = KeyOf(std::numeric_limits<long double>::max());
    while (low < high) {
        const Key middle = low + (high - low) / 2;
        if (OldScale(FromKey(middle)) >= power)
            high = middle;
        else
            low = middle + 1;
    }
    return FromKey(low);
}

// 10^power rounded correctly to 64 bits, as an 80-bit value.
long double CorrectlyRounded(int power) {
    mpfr_t ten;
    mpfr_t result;
    mpfr_init2(ten, 64);
    mpfr_init2(result, 64);
    mpfr_set_ui(ten, 10, MPFR_RNDN);
    mpfr_pow_si(result, ten, power, MPFR_RNDN);
    const long double value = mpfr_get_ld(result, MPFR_RNDN);  // exact: 64 bits into 64 bits
    mpfr_clear(ten);
    mpfr_clear(result);
    return value;
}

[[noreturn]] void Fail(const char* what, int power) {
    std::fprintf(stderr, "make_scale_table: %s at 10^%d\n", what, power);
    std::exit(1);
}

}  // namespace

int main() {
    // The cut-off itself already scales by 10^-18 (it shows as 1.00a), so no value shown takes 10^-21.
    constexpr int kLowestPower = -18;
    constexpr int kHighestPower = 4932;
    if (OldScale(kZeroCutOff) != kLowestPower) Fail("cut-off's scale", 0);
    if (OldScale(std::numeric_limits<long double>::max()) != kHighestPower) Fail("largest value's scale", 0);

    struct Row {
        long double first;
        long double divisor;
        long long ulpsFromExact;
    };
    std::array<Row, (kHighestPower - kLowestPower) / 3 + 1> rows{};
    long long farthest = 0;
    int farthestPower = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int power = kLowestPower + 3 * static_cast<int>(i);
        Row& row = rows[i];
        row.first = i == 0 ? kZeroCutOff : FirstOfScale(power);
        row.divisor = power == 0 ? 1.0L : OldDivisor(power);
        const Key exact = KeyOf(CorrectlyRounded(power));
        const Key divisor = KeyOf(row.divisor);
        row.ulpsFromExact = divisor >= exact ? static_cast<long long>(divisor - exact)
                                             : -static_cast<long long>(exact - divisor);
        if (std::llabs(row.ulpsFromExact) > std::llabs(farthest)) {
            farthest = row.ulpsFromExact;
            farthestPower = power;
        }
        // The search assumes the old scale never falls as values grow: a thousand values either side of
        // each boundary say so.
        if (i > 0) {
            for (Key step = 1; step <= 1000; ++step) {
                const long double below = FromKey(KeyOf(row.first) - step);
                if (below >= kZeroCutOff && OldScale(below) >= power) Fail("scale not monotone below", power);
                if (OldScale(FromKey(KeyOf(row.first) + step - 1)) < power)
                    Fail("scale not monotone above", power);
            }
        }
    }
    // And at random over the whole range: the table's answer is the old one.
    std::mt19937_64 random(26);
    std::uniform_int_distribution<int> exponent(KeyOf(kZeroCutOff) >> 63, 32766);
    for (int i = 0; i < 2000000; ++i) {
        const long double value = FromKey((static_cast<Key>(exponent(random)) << 63) | (random() >> 1));
        if (value < kZeroCutOff) continue;
        std::size_t row = rows.size() - 1;
        while (value < rows[row].first)
            --row;
        if (kLowestPower + 3 * static_cast<int>(row) != OldScale(value))
            Fail("random value's scale", OldScale(value));
    }

    // The offsets the table holds, each within a row's exponent and within 16 bits; the formatter's own
    // powers must be the correctly rounded ones, so that the offsets mean what the comments say.
    std::vector<ext::Parts> nearest(rows.size());
    if (!mystrings::PowersOfTenByThousands(kLowestPower, nearest)) Fail("no powers from", kLowestPower);
    struct Offsets {
        long long divisor;
        long long first;
    };
    std::vector<Offsets> offsets(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int power = kLowestPower + 3 * static_cast<int>(i);
        const Parts exact = PartsOf(CorrectlyRounded(power));
        if (nearest[i].significand != exact.significand || nearest[i].exponent != exact.exponent)
            Fail("the formatter's power is not the correctly rounded one", power);
        const Parts divisor = PartsOf(rows[i].divisor);
        const Parts first = PartsOf(rows[i].first);
        if (divisor.exponent != exact.exponent || first.exponent != divisor.exponent)
            Fail("a row's values straddle a power of two", power);
        const auto apart = [](std::uint64_t a, std::uint64_t b) {
            return a >= b ? static_cast<long long>(a - b) : -static_cast<long long>(b - a);
        };
        offsets[i] = {apart(divisor.significand, exact.significand), apart(first.significand, divisor.significand)};
        if (offsets[i].divisor != rows[i].ulpsFromExact) Fail("offset and distance disagree", power);
        constexpr long long kLimit = std::numeric_limits<std::int16_t>::max();
        if (std::llabs(offsets[i].divisor) > kLimit || std::llabs(offsets[i].first) > kLimit)
            Fail("an offset beyond 16 bits", power);
    }

    std::printf(
        "#pragma once\n"
        "// Made by tools/scale-table on x86-64 (make_scale_table > format/ScaleTable.h); do not edit.\n"
        "//\n"
        "// Row i is the power 10^(kLowestPower + 3i): the smallest value FloatToEng scales by it (`first`) and\n"
        "// the 80-bit value it divides by (`divisor`). Both are the bits glibc's log2l and expl gave on x86-64,\n"
        "// which every earlier text was made from, held as offsets in units in the last place: the divisor's from\n"
        "// the correctly rounded power (PowersOfTenByThousands), the first value's from the divisor. The\n"
        "// farthest divisor: %+lld at 10^%d.\n"
        "#include <array>\n"
        "#include <cstdint>\n\n"
        "#include \"Extended.h\"\n\n"
        "namespace mystrings::scale {\n\n"
        "inline constexpr int kLowestPower = %d;\n"
        "// Below this magnitude FloatToEng gives \"0\": 1e-18 as an 80-bit value.\n"
        "inline constexpr ext::Parts kZeroCutOff{0x%016" PRIx64
        "U, %d};\n\n"
        "struct Row {\n"
        "    std::int16_t divisor;\n"
        "    std::int16_t first;\n"
        "};\n\n"
        "inline constexpr std::array<Row, %zu> kRows{{\n",
        farthest, farthestPower, kLowestPower, PartsOf(kZeroCutOff).significand,
        PartsOf(kZeroCutOff).exponent, rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::printf("    {%lld, %lld},  // 10^%d\n", offsets[i].divisor, offsets[i].first,
                    kLowestPower + 3 * static_cast<int>(i));
    }
    std::printf("}};\n\n}  // namespace mystrings::scale\n");
    return 0;
}
