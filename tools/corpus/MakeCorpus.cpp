// Writes the cross-platform corpus (tests/format/corpus.txt) on x86-64, where long double is the x87 type:
// exact 80-bit inputs as hexadecimal floats, each with the text or the bits this machine gives for it. Every
// other build reads the same bits and must give the same answers (tests/format/CorpusTest.cpp).
// Only the public FloatToEng is called, so the texts are the ones of whatever formatter is linked: made once
// from the formatter that came before the tables, they hold every build to its digits.
//
// Records, one a line:
//   eng VALUE DECIMALS WIDTH PREFIX TEXT      FloatToEng(VALUE, DECIMALS, WIDTH, PREFIX, ".") == TEXT
//   div|mul|add|sub A B RESULT                 one extended-precision step, rounded to 64 bits, ties to even
//   flt|dbl A RESULT                           A rounded to float or double
//   log|exp A RESULT, pow A B RESULT           the core's own ln A, e^A and A^B (format/ExtendedMath.h)
// VALUE, A, B and RESULT are written as [-]0xSIGNIFICANDp[+-]EXPONENT with a 64-bit integer significand, or
// as inf, -inf or nan.
// Usage: make_corpus > tests/format/corpus.txt
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "ExtendedMath.h"
#include "MyStrings.h"

static_assert(std::numeric_limits<long double>::digits == 64, "the corpus is made where long double is x87");

namespace {

struct Bits {
    bool negative;
    std::uint64_t significand;
    int biased;  // x87 exponent field
};

Bits BitsOf(long double value) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &value, sizeof value);
    Bits bits{};
    std::memcpy(&bits.significand, bytes, 8);
    std::uint16_t top = 0;
    std::memcpy(&top, bytes + 8, 2);
    bits.negative = (top & 0x8000U) != 0;
    bits.biased = top & 0x7fff;
    return bits;
}

long double FromBits(bool negative, std::uint64_t significand, int biased) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &significand, 8);
    const auto top = static_cast<std::uint16_t>((negative ? 0x8000U : 0U) | static_cast<unsigned>(biased));
    std::memcpy(bytes + 8, &top, 2);
    long double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Positive normal values in order: the next one up is key + 1.
unsigned __int128 KeyOf(long double value) {
    const Bits bits = BitsOf(value);
    return (static_cast<unsigned __int128>(bits.biased) << 63) |
           (bits.significand & ~(std::uint64_t{1} << 63));
}
long double FromKey(unsigned __int128 key) {
    const auto significand = static_cast<std::uint64_t>(key) | (std::uint64_t{1} << 63);
    return FromBits(false, significand, static_cast<int>(key >> 63));
}

std::string Hex(long double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const Bits bits = BitsOf(value);
    const int exponent = bits.biased == 0 ? -16445 : bits.biased - 16383 - 63;
    char text[48];
    std::snprintf(text, sizeof text, "%s0x%" PRIx64 "p%+d", bits.negative ? "-" : "", bits.significand,
                  bits.significand == 0 ? 0 : exponent);
    return text;
}

void Eng(long double value, int decimals, int width, bool prefix) {
    std::printf("eng %s %d %d %d %s\n", Hex(value).c_str(), decimals, width, prefix ? 1 : 0,
                FloatToEng(value, decimals, width, prefix, ".").c_str());
}

long double RandomNormal(std::mt19937_64& random, int lowBiased, int highBiased) {
    std::uniform_int_distribution<int> exponent(lowBiased, highBiased);
    return FromBits(false, random() | (std::uint64_t{1} << 63), exponent(random));
}

// The power of ten FloatToEng scales by for `value`, read from its suffix.
int ScaleOf(long double value) {
    const std::string text = FloatToEng(value, 2, 0, false, ".");
    const auto e = text.find('e');
    return e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
}

// The smallest positive value that FloatToEng scales by 10^power or more.
long double FirstOfScale(int power) {
    unsigned __int128 low = KeyOf(1e-18L);
    unsigned __int128 high = KeyOf(std::numeric_limits<long double>::max());
    while (low < high) {
        const unsigned __int128 middle = low + (high - low) / 2;
        if (ScaleOf(FromKey(middle)) >= power)
            high = middle;
        else
            low = middle + 1;
    }
    return FromKey(low);
}

void Step(const char* name, long double a, long double b) {
    volatile long double left = a;
    volatile long double right = b;
    long double result = 0;
    switch (name[0]) {
        case 'd':
            result = left / right;
            break;
        case 'm':
            result = left * right;
            break;
        case 'a':
            result = left + right;
            break;
        default:
            result = left - right;
            break;
    }
    std::printf("%s %s %s %s\n", name, Hex(a).c_str(), Hex(b).c_str(), Hex(result).c_str());
}

// The roundings to float and to double the answers are held in.
void Narrow(long double value) {
    volatile long double held = value;
    const auto single = static_cast<float>(held);
    const auto twice = static_cast<double>(held);
    std::printf("flt %s %s\n", Hex(value).c_str(), Hex(single).c_str());
    std::printf("dbl %s %s\n", Hex(value).c_str(), Hex(twice).c_str());
}

}  // namespace

// The core's mathematics over what the heating models ask of it and beyond: on x86-64 these are the bits of
// its own steps, which every other build must reproduce.
void Mathematics() {
    std::mt19937_64 random(20261218);
    const auto log = [](long double a) {
        std::printf("log %s %s\n", Hex(a).c_str(), Hex(ext::Log(a)).c_str());
    };
    const auto exp = [](long double a) {
        std::printf("exp %s %s\n", Hex(a).c_str(), Hex(ext::Exp(a)).c_str());
    };
    const auto pow = [](long double a, long double b) {
        std::printf("pow %s %s %s\n", Hex(a).c_str(), Hex(b).c_str(), Hex(ext::Power(a, b)).c_str());
    };
    const long double specials[] = {0.0L,
                                    -0.0L,
                                    1.0L,
                                    -1.0L,
                                    2.0L,
                                    0.5L,
                                    LDBL_MIN,
                                    LDBL_TRUE_MIN,
                                    LDBL_MAX,
                                    HUGE_VALL,
                                    -HUGE_VALL,
                                    NAN,
                                    11356.5L,
                                    11357.3L,
                                    -11355.0L,
                                    -11399.0L,
                                    -11400.5L,
                                    1e-30L,
                                    0x1.6a09e667f3bcc908p+0L};
    for (const long double value : specials) {
        log(value);
        exp(value);
    }
    for (int i = 0; i < 400; ++i) {
        log(RandomNormal(random, 16383 - 100, 16383 + 100));
        log(RandomNormal(random, 1, 32766));
        log(1 + std::ldexp(static_cast<long double>(random() >> 1U), -63 - static_cast<int>(random() % 40)));
        const long double near = std::ldexp(static_cast<long double>(random() >> 1U), -62) * 60 - 60;
        exp(near);
        exp(std::ldexp(static_cast<long double>(random() >> 1U), -63) * 22700 - 11350);
    }
    // The models' exponents (and their inverses, as the core makes them), then any.
    const long double exponents[] = {
        0.44L, 0.725L, 100.0L / 44, 1000.0L / 725, 0.5L,          10.0L / 19,    1.9L, 2.0L,
        -1.0L, -1.10L, -1.15L,      -1.52L,        -100.0L / 110, -100.0L / 115, 3.0L, -64.0L};
    for (const long double exponent : exponents) {
        for (int i = 0; i < 40; ++i)
            pow(std::ldexp(static_cast<long double>(random() >> 1U), -63 - static_cast<int>(random() % 30)) *
                    std::ldexp(1.0L, static_cast<int>(random() % 40)),
                exponent);
    }
    for (int i = 0; i < 200; ++i)
        pow(RandomNormal(random, 16383 - 40, 16383 + 40),
            std::ldexp(static_cast<long double>(random() >> 1U), -63) * 8 - 4);
    for (const long double base : {0.0L, -2.0L, 1.0L, HUGE_VALL, static_cast<long double>(NAN)})
        pow(base, 0.44L);
}

int main() {
    std::mt19937_64 random(20261216);
    // Kind 1: the window's arguments over the magnitudes a resistance, drop or power can take, either sign.
    std::uniform_real_distribution<double> logMagnitude(-19.5, 20.0);
    for (int i = 0; i < 1000; ++i) {
        long double value = std::pow(10.0L, static_cast<long double>(logMagnitude(random)));
        value = FromBits((random() & 1U) != 0, BitsOf(value).significand ^ (random() >> 40),
                         BitsOf(value).biased);
        Eng(value, 2, 5, (random() & 3U) != 0);
    }
    // Kind 2: random 64-bit significands over the whole range, 1 to 17 decimals.
    for (int i = 0; i < 800; ++i) {
        const long double value = RandomNormal(random, 16383 - 64, 32766);
        Eng(value, 1 + static_cast<int>(random() % 17), 0, (random() & 1U) != 0);
    }
    for (int i = 0; i < 200; ++i) {
        const long double value = RandomNormal(random, 16383 - 64, 16383 + 64);
        Eng(value, 1 + static_cast<int>(random() % 17), 0, true);
    }
    // Kind 3: the last value of every scale and the first of the next, and each power of ten itself.
    for (int power = -18; power <= 4932; power += 3) {
        const long double first = FirstOfScale(power);
        Eng(FromKey(KeyOf(first) - 1), 2, 5, true);
        Eng(first, 2, 5, (power / 3) % 2 == 0);
        if (power <= 300 || power % 30 == 0)
            Eng(std::pow(10.0L, static_cast<long double>(power)), 3, 0, false);
    }
    Eng(1e-18L, 2, 5, true);
    Eng(FromKey(KeyOf(1e-18L) - 1), 2, 5, true);
    // Kind 4: exact decimal halves at the last digit shown: odd / 2^(d+1) has d+1 decimals, the last a 5.
    for (int decimals = 0; decimals <= 17; ++decimals) {
        for (int i = 0; i < 20; ++i) {
            const std::uint64_t scale = std::uint64_t{1} << (decimals + 1);
            const std::uint64_t odd = (scale + random() % (999 * scale)) | 1U;
            Eng(std::ldexp(static_cast<long double>(odd), -(decimals + 1)), decimals, 0, true);
        }
    }
    // Kind 5: single steps, random and at the edges of the rounding.
    const char* steps[] = {"div", "mul", "add", "sub"};
    for (const char* name : steps) {
        for (int i = 0; i < 150; ++i) {
            long double a = RandomNormal(random, 16383 - 200, 16383 + 200);
            long double b = RandomNormal(random, 16383 - 200, 16383 + 200);
            if ((random() & 1U) != 0) a = -a;
            if (name[0] == 'a' || name[0] == 's') b = std::ldexp(b, -static_cast<int>(random() % 80));
            Step(name, a, b);
        }
    }
    // Quotients just beside a midpoint of two 64-bit values: (2^63 + t) / (2^64 - 1) repeats the dividend's
    // bits, so its 65th bit is 1 and dozens of zeros follow; a wider type rounds it to the midpoint itself.
    for (int i = 0; i < 150; ++i) {
        const std::uint64_t t = random() % 50000;
        const long double a = std::ldexp(static_cast<long double>((std::uint64_t{1} << 63) + t),
                                         -63 + static_cast<int>(random() % 40) - 20);
        const long double b = std::ldexp(static_cast<long double>(~std::uint64_t{0}),
                                         -64 + static_cast<int>(random() % 40) - 20);
        Step("div", a, b);
        Step("div", -a, FromKey(KeyOf(b) - (random() % 3)));
    }
    // Products at a midpoint: (2^32 + 1)^2 and its kin need 65 bits with the last one set.
    for (int i = 0; i < 100; ++i) {
        const std::uint64_t u = (std::uint64_t{1} << 32) + (random() % 4096) * 2 + 1;
        const std::uint64_t v = (std::uint64_t{1} << 32) + (random() % 4096) * 2 + 1;
        Step("mul", static_cast<long double>(u), static_cast<long double>(v));
    }
    // Sums at a midpoint: a 64-bit value and half its last unit.
    for (int i = 0; i < 100; ++i) {
        const long double a = RandomNormal(random, 16383, 16383 + 70);
        const long double half =
            std::ldexp(static_cast<long double>(1U + 2 * (random() % 8)), BitsOf(a).biased - 16383 - 64);
        Step((i & 1) != 0 ? "add" : "sub", a, half);
    }
    // Kind 6: the ends of the range and what is no number: overflow, subnormal results and their rounding,
    // the signs of zeros, infinities and NaN; then the roundings to float and double, ties included.
    const long double specials[] = {
        0.0L,      -0.0L,      1.0L, -2.5L, LDBL_MAX, -LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN, 3 * LDBL_TRUE_MIN,
        HUGE_VALL, -HUGE_VALL, NAN};
    for (const char* name : steps) {
        for (const long double a : specials) {
            for (const long double b : specials)
                Step(name, a, b);
        }
    }
    for (int i = 0; i < 30; ++i) {
        Step("mul", RandomNormal(random, 32700, 32766), RandomNormal(random, 16383, 16383 + 66));
        Step("div", -RandomNormal(random, 32760, 32766), RandomNormal(random, 16383 - 8, 16383));
        Step("add", RandomNormal(random, 32766, 32766), RandomNormal(random, 32700, 32766));
    }
    for (int i = 0; i < 60; ++i) {
        const long double tiny = RandomNormal(random, 1, 70);
        Step("div", tiny, RandomNormal(random, 16383, 16383 + 70));
        Step("mul", -tiny, RandomNormal(random, 16383 - 70, 16383));
        Step("sub", tiny, FromKey(KeyOf(tiny) - 1 - random() % 1000));
        Step("add", tiny * std::ldexp(1.0L, -static_cast<int>(random() % 64)), -LDBL_MIN);
    }
    for (const long double value : specials)
        Narrow(value);
    for (int i = 0; i < 60; ++i) {
        Narrow(RandomNormal(random, 16383 - 160, 16383 + 130));     // float's range and beyond
        Narrow(-RandomNormal(random, 16383 - 1090, 16383 + 1030));  // double's
        // Halfway between two floats and two doubles, and a last bit beside it.
        const std::uint64_t top = random() | (std::uint64_t{1} << 63);
        const int biased = 16383 - 140 + static_cast<int>(random() % 270);
        Narrow(FromBits(false, (top & ~((std::uint64_t{1} << 40) - 1)) | (std::uint64_t{1} << 39), biased));
        Narrow(
            FromBits(false, (top & ~((std::uint64_t{1} << 40) - 1)) | (std::uint64_t{1} << 39) | 1U, biased));
        const int wide = 16383 - 1080 + static_cast<int>(random() % 2100);
        Narrow(FromBits(true, (top & ~((std::uint64_t{1} << 11) - 1)) | (std::uint64_t{1} << 10), wide));
    }
    Mathematics();
    return 0;
}
