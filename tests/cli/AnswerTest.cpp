// The answer against an independent calculation in double precision from the physics (R = rho L / (w t),
// rho growing by 0.393 % per degree, V = I R, P = I^2 R; the heating models' published formulas) on a table
// that reaches the limits of the window and beyond, and the texts and JSON read back.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "Answer.h"
#include "Expected.h"
#include "Extended.h"
#include "Options.h"
#include "TraceCalc.h"

namespace {

struct Case {
    float thicknessMm;
    float widthMil;
    float lengthMm;
    double temperatureC;
    double currentA;
};

// Every corner of the window's domain at the coldest and hottest temperatures a board meets, then thin and
// thick copper outside the list, widths and lengths outside the sliders, and currents from 1 mA to 100 A.
const Case kCases[] = {
    {0.035F, 4, 5, -40, 0.001},
    {0.035F, 4, 100, 125, 100},
    {0.035F, 200, 5, 20, 3},
    {0.035F, 200, 100, -40, 0.5},
    {0.3F, 4, 5, 125, 10},
    {0.3F, 200, 100, 20, 100},
    {0.3F, 4, 100, -40, 1},
    {0.3F, 200, 5, 85, 0.001},
    {0.07F, 20, 50, 70, 3},
    {0.105F, 37, 73, 0, 2.5},
    {0.2F, 150, 25, 105, 15},
    {0.018F, 12, 2.54F, -234, 1},
    {0.0005F, 0.5F, 1000, 1000, 0.02},
    {1.0F, 4000, 0.1F, 20, 1000},
    {0.035F, 20, 50, 1e4, 1e-6},
};

struct Expected {
    double resistance;
    double drop;
    double power;
};

Expected Independently(const Case& c) {
    const double resistivity = 0.017;  // ohm mm^2 / m at 20 degrees C
    const double widthMm = 0.025 * static_cast<double>(c.widthMil);
    const double r20 = resistivity * (static_cast<double>(c.lengthMm) / 1000.0) /
                       (widthMm * static_cast<double>(c.thicknessMm));
    const double r = r20 * (1 + 0.00393 * (c.temperatureC - 20));
    return {r, c.currentA * r, c.currentA * c.currentA * r};
}

// The rise by each model on each layer, from the published formulas in mils of 0.0254 mm, in the order the
// answer gives them: IPC-2152 outer, inner, IPC-2221 outer, inner.
std::array<double, 4> RisesIndependently(const Case& c) {
    const double widthMils = 0.025 * static_cast<double>(c.widthMil) / 0.0254;
    const double thicknessMils = static_cast<double>(c.thicknessMm) / 0.0254;
    const double ounces = static_cast<double>(c.thicknessMm) / 0.035;
    struct Row {
        double k, a, b, c;
    };
    const Row inner = ounces < 0.75  ? Row{120, 2.0, -1.10, -1.52}
                      : ounces < 1.5 ? Row{200, 1.9, -1.10, -1.52}
                      : ounces < 2.5 ? Row{300, 2.0, -1.15, -1.52}
                                     : Row{262.5, 1.9, -1.15, -1.52};
    const auto fit = [&](const Row& row) {
        return row.k * std::pow(c.currentA, row.a) * std::pow(widthMils, row.b) *
               std::pow(thicknessMils, row.c);
    };
    const double area = widthMils * thicknessMils;
    const auto ipc2221 = [&](double k) {
        return std::pow(c.currentA / (k * std::pow(area, 0.725)), 1 / 0.44);
    };
    return {fit({215.3, 2, -1.15, -1}), fit(inner), ipc2221(0.048), ipc2221(0.024)};
}

// "174.35m" -> 0.17435: the engineering text read back, and half a unit of its last digit.
double ReadEngineering(std::string_view text, double& halfUnit) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    EXPECT_EQ(error, std::errc{}) << text;
    const std::string_view digits(text.data(), static_cast<std::size_t>(end - text.data()));
    const std::string_view suffix(end, static_cast<std::size_t>(text.data() + text.size() - end));
    int power = 0;
    if (!suffix.empty() && suffix.front() == 'e') {
        std::from_chars(suffix.data() + 1, suffix.data() + suffix.size(), power);
    } else if (!suffix.empty()) {
        const std::string_view letters = "afpnum kMGT";
        power = (static_cast<int>(letters.find(suffix.front())) - 6) * 3;
    }
    const auto decimals = static_cast<int>(digits.size() - digits.find('.') - 1);
    halfUnit = 0.5 * std::pow(10.0, power - decimals);
    return number * std::pow(10.0, power);
}

// The value between `before` and `after` in `line`.
std::string_view Between(std::string_view line, std::string_view before, std::string_view after) {
    const std::size_t start = line.find(before);
    EXPECT_NE(start, std::string_view::npos) << before << " in " << line;
    const std::size_t from = start + before.size();
    return line.substr(from, line.find(after, from) - from);
}

template <typename Number>
Number JsonNumber(std::string_view json, std::string_view key) {
    std::string member = "\"";  // appended piece by piece: GCC 12 warns falsely on "..." + string at -O3
    member.append(key).append("\":");
    const std::size_t start = json.find(member);
    EXPECT_NE(start, std::string_view::npos) << key << " in " << json;
    const std::size_t from = start + member.size();
    const std::string_view text = json.substr(from, json.find_first_of(",}", from) - from);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(error, std::errc{}) << key << " in " << json;
    EXPECT_EQ(end, text.data() + text.size()) << key << " in " << json;
    return value;
}

TEST(Answer, AgreesWithAnIndependentCalculationAtEveryTemperatureAndCurrent) {
    for (const Case& c : kCases) {
        cli::Question question;
        question.thicknessMm = c.thicknessMm;
        question.widthMil = c.widthMil;
        question.lengthMm = c.lengthMm;
        question.temperatureC = c.temperatureC;
        question.currentA = c.currentA;
        const cli::Outcome outcome = cli::Calculate(question);
        ASSERT_TRUE(outcome.ok()) << outcome.problem;
        const Expected expected = Independently(c);
        const cli::Answer& answer = outcome.answer;
        // A float result and a double reference: a few float roundings apart, not more.
        constexpr double kRelative = 4e-7;
        EXPECT_NEAR(answer.resistanceOhm, expected.resistance, kRelative * expected.resistance);
        EXPECT_NEAR(ext::ToDouble(*answer.dropV), expected.drop, kRelative * expected.drop);
        EXPECT_NEAR(ext::ToDouble(*answer.powerW), expected.power, kRelative * expected.power);

        // The three lines, read back: each within half its last digit of the reference.
        std::string text;
        cli::AppendText(text, answer, ".", "|");
        const std::string_view lines(text);
        double half = 0;
        const double shownR = ReadEngineering(Between(lines, "Resistance ", " Ohm|"), half);
        EXPECT_NEAR(shownR, expected.resistance, half + kRelative * expected.resistance) << text;
        const double shownV = ReadEngineering(Between(lines, "|Voltage drop ", " V|"), half);
        EXPECT_NEAR(shownV, expected.drop, half + kRelative * expected.drop) << text;
        const double shownP = ReadEngineering(Between(lines, "|Power ", " W|"), half);
        EXPECT_NEAR(shownP, expected.power, half + kRelative * expected.power) << text;
        EXPECT_TRUE(text.find(" W|IPC-2152 outer layer: rise ") != std::string::npos) << text;

        // The heating's rises, and the resistance at the temperature each reaches.
        const std::array<double, 4> rises = RisesIndependently(c);
        for (std::size_t i = 0; i < rises.size(); ++i) {
            const cli::HeatingFigure& figure = answer.heating.figures[i];
            EXPECT_NEAR(ext::ToDouble(figure.finding.value) / rises[i], 1, 1e-12) << text;
            const double heatedC = c.temperatureC + rises[i];
            EXPECT_NEAR(
                ext::ToDouble(figure.heated->resistanceOhm),
                expected.resistance / (1 + 0.00393 * (c.temperatureC - 20)) * (1 + 0.00393 * (heatedC - 20)),
                kRelative * ext::ToDouble(figure.heated->resistanceOhm));
        }

        // JSON numbers read back to the very values computed, with "." whatever the separator.
        std::string json;
        cli::AppendJson(json, question, answer, ",");
        EXPECT_EQ(JsonNumber<float>(json, "resistance_ohm"), answer.resistanceOhm) << json;
        EXPECT_EQ(JsonNumber<double>(json, "voltage_drop_v"), ext::ToDouble(*answer.dropV)) << json;
        EXPECT_EQ(JsonNumber<double>(json, "power_w"), ext::ToDouble(*answer.powerW)) << json;
        EXPECT_EQ(JsonNumber<double>(json, "rise_c_ipc2152_outer"),
                  ext::ToDouble(answer.heating.figures[0].finding.value));
        EXPECT_EQ(JsonNumber<double>(json, "heated_power_w_ipc2221_inner"),
                  ext::ToDouble(answer.heating.figures[3].heated->powerW));
        EXPECT_EQ(JsonNumber<float>(json, "width_mil"), c.widthMil) << json;
        EXPECT_EQ(JsonNumber<double>(json, "temperature_c"), c.temperatureC) << json;
        EXPECT_EQ(Between(json, "\"resistance_text\":\"", "\""),
                  trace::ResistanceLine(answer.resistanceOhm, ","));
    }
}

// Every answer of the shared table, from its arguments, as the program and the page write it.
TEST(Answer, EachRowOfTheTableFromItsArguments) {
    for (const expected::table::Answer& row : expected::table::kAnswers) {
        const cli::Request request = cli::ParseArguments(row.args);
        ASSERT_EQ(request.mode, cli::Mode::Answer) << row.name << ": " << request.error;
        const cli::Outcome outcome = cli::Calculate(request.question);
        ASSERT_TRUE(outcome.ok()) << row.name << ": " << outcome.problem;
        std::string out;
        if (request.json) {
            cli::AppendJson(out, request.question, outcome.answer, row.separator);
            EXPECT_EQ(out, row.json) << row.name;
        } else {
            cli::AppendText(out, outcome.answer, row.separator, "\n");
            EXPECT_EQ(out, expected::Lines(row, "\n")) << row.name;
        }
    }
}

TEST(Answer, WithoutTemperatureOrAt20DegreesItIsTheWindowsLine) {
    cli::Question question = cli::StartQuestion();
    std::string text;
    cli::AppendText(text, cli::Calculate(question).answer, ".", "\n");
    EXPECT_EQ(text, expected::Lines("1oz-20mil-50mm", "\n"));
    question.temperatureC = 20;
    text.clear();
    cli::AppendText(text, cli::Calculate(question).answer, ",", "\n");
    EXPECT_EQ(text, expected::Lines("1oz-20mil-50mm-comma", "\n"));
    question.currentA = 3;
    text.clear();
    cli::AppendText(text, cli::Calculate(question).answer, ".", "\n");
    EXPECT_EQ(text, expected::Lines("1oz-20mil-50mm-3A-20C", "\n"));
}

TEST(Answer, TheStartQuestionInJsonWithItsSource) {
    const cli::Question question = cli::StartQuestion();
    const cli::Answer answer = cli::Calculate(question).answer;
    const std::string members(expected::JsonMembers("1oz-20mil-50mm-json"));
    std::string json;
    cli::AppendJson(json, question, answer, ".");
    EXPECT_EQ(json, "{" + members + "}");
    json.clear();
    cli::AppendJson(json, question, answer, ".", cli::Source{{}, 7});
    EXPECT_EQ(json, "{\"line\":7," + members + "}");
    json.clear();
    cli::AppendJson(json, question, answer, ".", cli::Source{"b\"\t.csv", 7});
    EXPECT_TRUE(json.starts_with("{\"file\":\"b\\\"\\u0009.csv\",\"line\":7,\"weight_oz\":1,")) << json;
}

TEST(Answer, TheWidthInMillimetresKeepsEveryDigitOfItsDouble) {
    cli::Question question = cli::StartQuestion();
    question.widthMil = 4.93827152F;  // 0.123456789 mm read as mil
    std::string json;
    cli::AppendJson(json, question, cli::Calculate(question).answer, ".");
    const auto widthMm = static_cast<double>(0.025L * question.widthMil);
    EXPECT_EQ(JsonNumber<double>(json, "width_mm"), widthMm) << json;
    EXPECT_NE(static_cast<double>(static_cast<float>(widthMm)), widthMm) << "a width a float cannot hold";
}

TEST(Answer, RefusesWhatNoFloatOrCopperCanHold) {
    cli::Question question = cli::StartQuestion();
    question.widthMil = 1e-38F;
    question.thicknessMm = 1e-38F;
    EXPECT_EQ(cli::Calculate(question).problem, "the resistance is out of range for these dimensions");
    question = cli::StartQuestion();
    question.temperatureC = -235;
    EXPECT_FALSE(cli::Calculate(question).ok());
    question = cli::StartQuestion();
    question.currentA = 1e300;
    EXPECT_EQ(cli::Calculate(question).problem, "the voltage drop or power is out of range for this current");
}

// The texts would show these as a bare 0, which reads as an answer: there is none.
TEST(Answer, RefusesValuesTheTextsCannotShow) {
    const struct {
        float widthMil;
        double currentA;
        const char* refusal;  // the row of the table that names the problem; none where there is an answer
    } kTooSmall[] = {
        {1e20F, 0, "resistance-too-small"},
        {20, 1e-300, "drop-too-small"},
        {20, 1e-10, "power-too-small"},
        {20, 5e-9, nullptr},  // 1.21e-18 W: just above
    };
    for (const auto& c : kTooSmall) {
        cli::Question question = cli::StartQuestion();
        question.widthMil = c.widthMil;
        if (c.currentA > 0) question.currentA = c.currentA;
        EXPECT_EQ(cli::Calculate(question).problem, c.refusal ? expected::Refusal(c.refusal).error : "")
            << c.widthMil << " mil, " << c.currentA << " A";
    }
}

}  // namespace

namespace {

// The width found for 3 A at a 10 C rise, read back from the JSON as the calculator's width, carries 3 A at
// 10 C to the digits shown, by each model on each layer; so does the current found for that rise.
TEST(Answer, WidthsAndCurrentsFoundRoundTripThroughTheirOwnTexts) {
    for (const float thickness : {0.035F, 0.07F, 0.105F}) {
        cli::Question widths = cli::StartQuestion();
        widths.thicknessMm = thickness;
        widths.currentA = 3;
        widths.riseC = 10;
        const cli::Outcome found = cli::Calculate(widths);
        ASSERT_TRUE(found.ok()) << found.problem;
        std::string json;
        cli::AppendJson(json, widths, found.answer, ".");
        for (std::size_t i = 0; i < found.answer.heating.figures.size(); ++i) {
            const cli::HeatingFigure& figure = found.answer.heating.figures[i];
            const std::string key = std::string(trace::ModelKey(figure.model)) + "_" +
                                    std::string(trace::LayerName(figure.layer));
            cli::Question heated = widths;
            heated.riseC.reset();
            heated.widthMil = static_cast<float>(JsonNumber<double>(json, "width_mil_" + key));
            const cli::Outcome rise = cli::Calculate(heated);
            ASSERT_TRUE(rise.ok()) << rise.problem;
            std::string text;
            cli::AppendText(text, rise.answer, ".", "|");
            const std::string line = std::string(trace::ModelName(figure.model)) + " " +
                                     std::string(trace::LayerName(figure.layer)) +
                                     " layer: rise 10.00 C to 30.00 C";
            EXPECT_NE(text.find(line), std::string::npos) << line << " in " << text;

            cli::Question carried = heated;
            carried.currentA.reset();
            carried.riseC = 10;
            const cli::Outcome current = cli::Calculate(carried);
            ASSERT_TRUE(current.ok()) << current.problem;
            text.clear();
            cli::AppendText(text, current.answer, ".", "|");
            const std::string currentLine = std::string(trace::ModelName(figure.model)) + " " +
                                            std::string(trace::LayerName(figure.layer)) +
                                            " layer: current 3.00 A at 30.00 C";
            EXPECT_NE(text.find(currentLine), std::string::npos) << currentLine << " in " << text;
        }
    }
}

// Outside a model's range the answer is given and marked, in the text and in the JSON; inside, JSON says so.
TEST(Answer, AnswersOutsideAModelsRangeAreMarkedInTextAndJson) {
    cli::Question question = cli::StartQuestion();
    question.thicknessMm = 0.2F;  // 6 oz
    question.widthMil = 200;
    question.currentA = 20;
    const cli::Outcome outcome = cli::Calculate(question);
    ASSERT_TRUE(outcome.ok()) << outcome.problem;
    std::string text;
    cli::AppendText(text, outcome.answer, ".", "\n");
    EXPECT_NE(text.find("(outside IPC-2221's range: current above 17.5 A, copper above 3 oz (105 um))"),
              std::string::npos)
        << text;
    std::string json;
    cli::AppendJson(json, question, outcome.answer, ".");
    EXPECT_NE(
        json.find(
            R"x("in_range_ipc2152_outer":false,"outside_range_ipc2152_outer":"copper above 3 oz (105 um)")x"),
        std::string::npos)
        << json;

    question.thicknessMm = 0.035F;
    question.currentA = 1;
    const cli::Outcome inside = cli::Calculate(question);
    json.clear();
    cli::AppendJson(json, question, inside.answer, ".");
    for (const char* key : {"ipc2152_outer", "ipc2152_inner", "ipc2221_outer", "ipc2221_inner"}) {
        EXPECT_NE(json.find("\"in_range_" + std::string(key) + "\":true"), std::string::npos) << key;
        EXPECT_EQ(json.find("\"outside_range_" + std::string(key) + "\""), std::string::npos) << key;
    }
}

}  // namespace
