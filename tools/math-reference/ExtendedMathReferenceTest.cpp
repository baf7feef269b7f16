// The core's own logarithm, exponential and powers, and the heating models built on them, against MPFR's
// correctly rounded values. Runs where long double is the x87 type, so the 80-bit values go to MPFR and
// back exactly; the other platforms are held to these bits by the corpus (tests/format/corpus.txt).
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <random>

#include <gtest/gtest.h>

#include "ExtendedMath.h"
#include "Heating.h"

static_assert(LDBL_MANT_DIG == 64, "the reference runs where long double is the x87 type");

namespace {

constexpr mpfr_prec_t kPrecision = 256;

class Big {
public:
    Big() { mpfr_init2(value_, kPrecision); }
    explicit Big(long double value) : Big() { mpfr_set_ld(value_, value, MPFR_RNDN); }
    Big(const Big&) = delete;
    Big& operator=(const Big&) = delete;
    ~Big() { mpfr_clear(value_); }
    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

// How far `ours` is from `exact`, in units in the last place of a 64-bit significand at `ours`.
double UlpsApart(long double ours, mpfr_ptr exact) {
    Big difference(ours);
    mpfr_sub(difference.get(), difference.get(), exact, MPFR_RNDN);
    int exponent = 0;
    static_cast<void>(std::frexp(ours, &exponent));
    mpfr_mul_2si(difference.get(), difference.get(), 64 - exponent, MPFR_RNDN);
    return std::fabs(mpfr_get_d(difference.get(), MPFR_RNDN));
}

long double LogUniform(std::mt19937_64& random, double low, double high) {
    std::uniform_real_distribution<double> exponent(std::log(low), std::log(high));
    // Any 64-bit significand, not only a double's: the low bits are drawn too.
    const long double base = std::exp(exponent(random));
    const auto noise = static_cast<long double>(random() >> 11U) * 0x1p-53L;
    return base * (1 + noise * 0x1p-52L);
}

TEST(ExtendedMathReference, LogIsWithinTwoUnitsInTheLastPlace) {
    std::mt19937_64 random(34);
    double worst = 0;
    Big exact;
    auto check = [&](long double x) {
        mpfr_set_ld(exact.get(), x, MPFR_RNDN);
        mpfr_log(exact.get(), exact.get(), MPFR_RNDN);
        const double apart = UlpsApart(ext::Log(x), exact.get());
        worst = std::max(worst, apart);
        EXPECT_LE(apart, 2.0) << std::hexfloat << x;
    };
    for (int i = 0; i < 200000; ++i)
        check(LogUniform(random, 1e-30, 1e30));
    for (int k = 1; k < 64; ++k) {  // beside 1, where the logarithm is small
        check(1 + std::ldexp(1.0L, -k));
        check(1 - std::ldexp(1.0L, -k - 1));
    }
    check(LDBL_MAX);
    check(LDBL_MIN);
    check(LDBL_TRUE_MIN);
    std::printf("log: at most %.3f units in the last place apart\n", worst);
}

TEST(ExtendedMathReference, ExpIsWithinOneAndAHalfUnitsInTheLastPlace) {
    std::mt19937_64 random(35);
    double worst = 0;
    Big exact;
    auto check = [&](long double t) {
        mpfr_set_ld(exact.get(), t, MPFR_RNDN);
        mpfr_exp(exact.get(), exact.get(), MPFR_RNDN);
        const long double ours = ext::Exp(t);
        if (ours < LDBL_MIN) return;  // subnormal results carry fewer bits: compared below by value
        const double apart = UlpsApart(ours, exact.get());
        worst = std::max(worst, apart);
        EXPECT_LE(apart, 1.5) << std::hexfloat << t;
    };
    std::uniform_real_distribution<long double> near(-60, 60);
    std::uniform_real_distribution<long double> far(-11350, 11350);
    for (int i = 0; i < 100000; ++i) {
        check(near(random));
        check(far(random));
    }
    for (int k = 1; k < 70; ++k) {
        check(std::ldexp(1.0L, -k));
        check(-std::ldexp(1.0L, -k));
    }
    std::printf("exp: at most %.3f units in the last place apart\n", worst);
    EXPECT_EQ(ext::Exp(0.0L), 1.0L);
    EXPECT_TRUE(std::isinf(ext::Exp(11357.3L)));
    EXPECT_EQ(ext::Exp(-11500.0L), 0.0L);
    EXPECT_GT(ext::Exp(-11390.0L), 0.0L);  // among the subnormals
    EXPECT_TRUE(std::isnan(ext::Exp(NAN)));
}

TEST(ExtendedMathReference, PowerIsWithinItsArgumentsRounding) {
    std::mt19937_64 random(36);
    std::uniform_real_distribution<double> exponents(-3, 3);
    double worst = 0;
    Big exact;
    Big exponentBig;
    for (int i = 0; i < 100000; ++i) {
        const long double base = LogUniform(random, 1e-4, 1e5);
        const long double exponent = exponents(random);
        mpfr_set_ld(exact.get(), base, MPFR_RNDN);
        mpfr_set_ld(exponentBig.get(), exponent, MPFR_RNDN);
        mpfr_pow(exact.get(), exact.get(), exponentBig.get(), MPFR_RNDN);
        // The logarithm's two units and the product's half unit are errors of y ln x, which the exponential
        // turns into relative errors of the result: they grow with |y ln x|, the exponential's own does not.
        const double allowed = 2.0 + 5.0 * std::fabs(static_cast<double>(exponent * std::log(base)));
        const double apart = UlpsApart(ext::Power(base, exponent), exact.get());
        worst = std::max(worst, apart / allowed);
        EXPECT_LE(apart, allowed) << std::hexfloat << base << " " << exponent;
    }
    std::printf("pow: at most %.3f of the allowed distance\n", worst);
    EXPECT_EQ(ext::Power(3.0L, 2.0L), 9.0L);
    EXPECT_EQ(ext::Power(1.378L, -1.0L), 1 / 1.378L);
    EXPECT_TRUE(std::isnan(ext::Power(-2.0L, 0.5L)));
}

TEST(ExtendedMathReference, DecimalIsTheLiteral) {
    EXPECT_EQ(ext::Decimal(44, 2), 0.44L);
    EXPECT_EQ(ext::Decimal(725, 3), 0.725L);
    EXPECT_EQ(ext::Decimal(2153, 1), 215.3L);
    EXPECT_EQ(ext::Decimal(-152, 2), -1.52L);
    EXPECT_EQ(ext::Decimal(48, 3), 0.048L);
}

// The models' formulas in 256 bits from the same inputs and their constants' decimals, as a second,
// independent calculation.
struct Row {
    const char* k;
    const char* a;
    const char* b;
    const char* c;
};

void SetDecimal(mpfr_ptr out, const char* decimal) {
    mpfr_set_str(out, decimal, 10, MPFR_RNDN);
}

void Ipc2152Reference(mpfr_ptr out, const Row& row, long double current, long double width,
                      long double thickness) {
    Big term;
    Big exponent;
    SetDecimal(out, row.k);
    const std::pair<long double, const char*> factors[] = {
        {current, row.a}, {width, row.b}, {thickness, row.c}};
    for (const auto& [value, power] : factors) {
        Big base(value);
        SetDecimal(exponent.get(), power);
        mpfr_pow(term.get(), base.get(), exponent.get(), MPFR_RNDN);
        mpfr_mul(out, out, term.get(), MPFR_RNDN);
    }
}

TEST(HeatingReference, PublishedCheckValue) {
    // 20 mil wide, 1.378 mil thick, 10 C, outer layer: published as the double 1.4164291025677085 A, which
    // double arithmetic gave; the formula's exact value is 1.41642910256770885544..., 1.2 of a double's units
    // above it. Ours holds the exact value to the 80-bit type's digits, so it meets the published double to
    // its fifteenth digit and within the two units of the double it was computed in.
    const long double ours =
        trace::CurrentInMils(trace::HeatingModel::Ipc2152, trace::Layer::Outer, 10.0L, 20.0L, 1.378L);
    EXPECT_NEAR(static_cast<double>(ours), 1.4164291025677085, 2 * 0x1p-52);
    Big exact;
    Ipc2152Reference(exact.get(), {"215.3", "2", "-1.15", "-1.0"}, 1.0L, 20.0L, 1.378L);
    Big rise(10.0L);
    mpfr_div(exact.get(), rise.get(), exact.get(), MPFR_RNDN);
    mpfr_sqrt(exact.get(), exact.get(), MPFR_RNDN);
    EXPECT_LE(UlpsApart(ours, exact.get()), 8.0);
    EXPECT_EQ(static_cast<double>(ours), 1.4164291025677089);  // the exact value's nearest double
}

TEST(HeatingReference, FormulasAgreeWithMpfr) {
    const Row outer{"215.3", "2", "-1.15", "-1.0"};
    const Row inner[] = {{"120", "2.0", "-1.10", "-1.52"},
                         {"200", "1.9", "-1.10", "-1.52"},
                         {"300", "2.0", "-1.15", "-1.52"},
                         {"262.5", "1.9", "-1.15", "-1.52"}};
    const long double thicknesses[] = {0.689L, 1.378L, 2.756L, 4.134L};  // 0.5, 1, 2, 3 oz in mils
    std::mt19937_64 random(37);
    std::uniform_real_distribution<long double> currents(0.05L, 40);
    std::uniform_real_distribution<long double> widths(2, 500);
    Big exact;
    Big term;
    Big exponent;
    double worst = 0;
    auto compare = [&](long double ours, double bound) {
        const long double relative = ours / mpfr_get_ld(exact.get(), MPFR_RNDN) - 1;
        worst = std::max(worst, static_cast<double>(std::fabs(relative)));
        return std::fabs(relative) < bound;
    };
    for (int i = 0; i < 2000; ++i) {
        const long double current = currents(random);
        const long double width = widths(random);
        const std::size_t weight = static_cast<std::size_t>(i) % 4;
        const long double thickness = thicknesses[weight];
        Ipc2152Reference(exact.get(), outer, current, width, thickness);
        EXPECT_TRUE(compare(
            trace::RiseInMils(trace::HeatingModel::Ipc2152, trace::Layer::Outer, current, width, thickness),
            1e-17))
            << current << " A " << width << " mil";
        Ipc2152Reference(exact.get(), inner[weight], current, width, thickness);
        EXPECT_TRUE(compare(
            trace::RiseInMils(trace::HeatingModel::Ipc2152, trace::Layer::Inner, current, width, thickness),
            1e-17))
            << current << " A " << width << " mil, row " << weight;
        // IPC-2221: dT = (I / (k A^0.725))^(1/0.44), k 0.048 outer and 0.024 inner.
        for (const auto& [layer, k] :
             {std::pair{trace::Layer::Outer, "0.048"}, std::pair{trace::Layer::Inner, "0.024"}}) {
            Big area(width * thickness);
            SetDecimal(exponent.get(), "0.725");
            mpfr_pow(exact.get(), area.get(), exponent.get(), MPFR_RNDN);
            SetDecimal(term.get(), k);
            mpfr_mul(exact.get(), exact.get(), term.get(), MPFR_RNDN);
            Big amperes(current);
            mpfr_div(exact.get(), amperes.get(), exact.get(), MPFR_RNDN);
            SetDecimal(exponent.get(), "0.44");
            mpfr_ui_div(exponent.get(), 1, exponent.get(), MPFR_RNDN);
            mpfr_pow(exact.get(), exact.get(), exponent.get(), MPFR_RNDN);
            EXPECT_TRUE(compare(
                trace::RiseInMils(trace::HeatingModel::Ipc2221, layer, current, width, thickness), 1e-17))
                << current << " A " << width << " mil";
        }
    }
    std::printf("models: at most %.3g apart, relative\n", worst);
}

}  // namespace
