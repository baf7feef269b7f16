// The corpus made on x86-64 (tools/corpus): exact 80-bit inputs and what the x87 build gave for them. Every
// build, whatever its long double, must give the same texts and the same bits.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "Extended.h"
#include "ExtendedMath.h"
#include "MyStrings.h"

namespace {

// [-]0xSIGNIFICANDp[+-]EXPONENT, the significand a 64-bit integer: read into the platform's extended type
// exactly, by integers alone.
std::optional<ext::Extended> ReadHex(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    if (text == "nan") return ext::FromDouble(std::numeric_limits<double>::quiet_NaN());
    if (text == "inf") {
        const ext::Extended infinity = ext::FromDouble(std::numeric_limits<double>::infinity());
        return negative ? -infinity : infinity;
    }
    if (!text.starts_with("0x")) return std::nullopt;
    text.remove_prefix(2);
    ext::Parts parts;
    const auto [afterSignificand, error] =
        std::from_chars(text.data(), text.data() + text.size(), parts.significand, 16);
    if (error != std::errc{} || afterSignificand == text.data() + text.size() || *afterSignificand != 'p')
        return std::nullopt;
    const char* exponentStart = afterSignificand + 1;
    if (*exponentStart == '+') ++exponentStart;
    const auto [end, exponentError] =
        std::from_chars(exponentStart, text.data() + text.size(), parts.exponent);
    if (exponentError != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return ext::FromParts(parts, negative);
}

// Bits compared, zero's sign included.
std::string Describe(ext::Extended value) {
    if (ext::IsNaN(value)) return "nan";
    const bool negative = std::signbit(ext::ToDouble(value));
    if (value == ext::Extended(0)) return negative ? "-0" : "0";
    if (!ext::IsFinite(value)) return negative ? "-inf" : "inf";
    const ext::Parts parts = ext::ToParts(value);
    std::ostringstream text;
    text << (negative ? "-" : "") << "0x" << std::hex << parts.significand << "p" << std::dec
         << parts.exponent;
    return text.str();
}

ext::Extended Step(std::string_view name, ext::Extended a, ext::Extended b) {
    if (name == "pow") return ext::Power(a, b);
    if (name == "div") return ext::Divide(a, b);
    if (name == "mul") return ext::Multiply(a, b);
    if (name == "add") return ext::Add(a, b);
    return ext::Subtract(a, b);
}

TEST(Corpus, EveryBuildGivesTheTextsAndBitsOfTheX87) {
    std::ifstream corpus(HALVRIN_CORPUS);
    ASSERT_TRUE(corpus) << "cannot read " << HALVRIN_CORPUS;
    int texts = 0;
    int steps = 0;
    int mathematics = 0;
    int differing = 0;
    std::string line;
    while (std::getline(corpus, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        std::string kind;
        std::string first;
        fields >> kind >> first;
        const auto value = ReadHex(first);
        ASSERT_TRUE(value) << line;
        if (kind == "eng") {
            int decimals = 0;
            int width = 0;
            int prefix = 0;
            fields >> decimals >> width >> prefix;
            fields.get();  // the one blank before the text, which may itself begin with blanks
            std::string expected;
            std::getline(fields, expected);
            const std::string actual = FloatToEng(*value, decimals, width, prefix != 0, ".");
            ++texts;
            if (actual != expected && ++differing <= 20) ADD_FAILURE() << line << "\n  gives " << actual;
        } else if (kind == "log" || kind == "exp") {
            std::string second;
            fields >> second;
            const auto expected = ReadHex(second);
            ASSERT_TRUE(expected) << line;
            const ext::Extended actual = kind == "log" ? ext::Log(*value) : ext::Exp(*value);
            ++mathematics;
            if (Describe(actual) != Describe(*expected) && ++differing <= 20)
                ADD_FAILURE() << line << "\n  gives " << Describe(actual);
        } else if (kind == "flt" || kind == "dbl") {
            std::string second;
            fields >> second;
            const auto expected = ReadHex(second);
            ASSERT_TRUE(expected) << line;
            const ext::Extended actual =
                kind == "flt" ? ext::FromFloat(ext::ToFloat(*value)) : ext::FromDouble(ext::ToDouble(*value));
            ++steps;
            if (Describe(actual) != Describe(*expected) && ++differing <= 20)
                ADD_FAILURE() << line << "\n  gives " << Describe(actual);
        } else {
            std::string second;
            std::string third;
            fields >> second >> third;
            const auto b = ReadHex(second);
            const auto expected = ReadHex(third);
            ASSERT_TRUE(b && expected) << line;
            const ext::Extended actual = Step(kind, *value, *b);
            ++(kind == "pow" ? mathematics : steps);
            if (Describe(actual) != Describe(*expected) && ++differing <= 20)
                ADD_FAILURE() << line << "\n  gives " << Describe(actual);
        }
    }
    EXPECT_EQ(differing, 0) << "of " << texts << " texts, " << steps << " steps and " << mathematics
                            << " logarithms, exponentials and powers";
    EXPECT_GT(texts, 5000);
    EXPECT_GT(steps, 1000);
    EXPECT_GT(mathematics, 2000);
}

}  // namespace
