// The batch reader: which lines are answered, skipped or refused, whatever the blocks the input arrives in,
// and that no input can make it keep more than one capped line.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "Batch.h"
#include "Expected.h"

namespace {

struct Result {
    std::string out;
    std::string err;
    bool bad = false;
};

struct RiseCheck {
    trace::HeatingModel model;
    double mostC;
};

Result RunBatch(std::string_view input, std::size_t blockSize, bool json = false,
                const cli::Question& defaults = cli::StartQuestion(),
                std::optional<RiseCheck> check = std::nullopt) {
    cli::Batch batch(defaults, json, ".");
    if (check) batch.CheckRise(check->model, check->mostC);
    Result result;
    for (std::size_t at = 0; at < input.size(); at += blockSize) {
        for (std::string_view block = input.substr(at, blockSize); !block.empty();)
            block.remove_prefix(batch.Feed(block, result.out, result.err));
    }
    batch.Finish(result.out, result.err);
    result.bad = batch.anyBad();
    return result;
}

// The same answers and complaints whether the input comes whole, byte by byte or in odd blocks.
Result RunInAnyBlocks(std::string_view input, bool json = false) {
    const Result whole = RunBatch(input, input.size() + 1, json);
    for (const std::size_t size : {1U, 2U, 3U, 7U, 64U, 4097U}) {
        const Result split = RunBatch(input, size, json);
        EXPECT_EQ(split.out, whole.out) << "blocks of " << size;
        EXPECT_EQ(split.err, whole.err) << "blocks of " << size;
    }
    return whole;
}

// Every batch of the shared table, whatever the blocks its input comes in.
TEST(Batch, EachBatchOfTheTable) {
    for (const expected::table::Batch& row : expected::table::kBatches) {
        const Result result = RunInAnyBlocks(row.input);
        EXPECT_EQ(result.out, expected::BatchOut(row)) << row.name;
        EXPECT_EQ(result.err, expected::BatchErr(row)) << row.name;
        EXPECT_EQ(result.bad, row.status == 1) << row.name;
    }
}

TEST(Batch, AnswersEachGoodLineWithItsNumberAndSkipsHeaderCommentsAndBlanks) {
    const Result result = RunInAnyBlocks(
        "weight,width,length,current,temperature\r\n"
        "# the window's start\n"
        "1,20,50\r\n"
        "\n"
        "   \t\n"
        " 2 , 40 , 100 , 3 , 70 \n"
        "18um,0.3mm,2in\n"
        "9oz,200mil,100mm,250mA,-40C");  // no line end at the very end
    EXPECT_EQ(result.out, expected::BatchLine(3, "1oz-20mil-50mm") +
                              expected::BatchLine(6, "2oz-40mil-100mm-3A-70C") +
                              expected::BatchLine(7, "18um-0.3mm-2in") +
                              expected::BatchLine(8, "9oz-200mil-100mm-250mA-minus40C"));
    EXPECT_EQ(result.err, "");
    EXPECT_FALSE(RunBatch("1,20,50\n", 100).bad);
}

TEST(Batch, JsonLinesCarryTheLineNumber) {
    const Result result = RunInAnyBlocks("# start\n1,20,50\n", true);
    EXPECT_EQ(result.out, "{\"line\":2," + std::string(expected::JsonMembers("1oz-20mil-50mm-json")) + "}\n");
}

TEST(Batch, TheOptionsGiveTheTemperatureAndCurrentOfLinesWithout) {
    cli::Question defaults = cli::StartQuestion();
    defaults.temperatureC = 70;
    defaults.currentA = 3;
    // Left out, or empty as a spreadsheet leaves a cell to give the one after it.
    const Result result = RunBatch("2,20,50\n2,20,50,1,20\n2,20,50,,\n2,20,50,\t,20\n", 100, false, defaults);
    EXPECT_EQ(result.out, expected::BatchLine(1, "2oz-20mil-50mm-3A-70C") +
                              expected::BatchLine(2, "2oz-20mil-50mm-1A-20C") +
                              expected::BatchLine(3, "2oz-20mil-50mm-3A-70C") +
                              expected::BatchLine(4, "2oz-20mil-50mm-3A-20C"));
    const Result plain = RunBatch("1,20,50,,70\n1,\t20\t,50,\n", 100);
    EXPECT_EQ(plain.out,
              expected::BatchLine(1, "1oz-20mil-50mm-70C") + expected::BatchLine(2, "1oz-20mil-50mm"));
    EXPECT_EQ(plain.err, "");
}

// Only a line that names the columns is a header; any other first line is data, answered or named.
TEST(Batch, AFirstLineIsAHeaderOnlyWhenItNamesTheColumns) {
    for (const char* header :
         {"weight,width,length", "\"weight\",\"width\",\"length\"", " Thickness , WIDTH,length\t",
          "Weight (oz),Width_mil,Length [mm],Current A,Temperature-C", "\xef\xbb\xbfweight,width,length"}) {
        const Result result = RunInAnyBlocks(std::string(header) + "\n1,20,50\n");
        EXPECT_EQ(result.out, expected::BatchLine(2, "1oz-20mil-50mm")) << header;
        EXPECT_EQ(result.err, "") << header;
    }
    const struct {
        const char* input;
        std::string out;
        std::string err;
    } kData[] = {
        {"\xef\xbb\xbf"
         "1,20,50\n",
         expected::BatchLine(1, "1oz-20mil-50mm"), ""},
        {"l,20,50\n2,40,100\n", expected::BatchLine(2, "2oz-40mil-100mm"),
         "line 1: weight \"l\" is not a number\n"},
        {"weights,width,length\n", "", "line 1: weight \"weights\" is not a number\n"},
        {"weight,width\n", "", expected::ComplaintLine(1, "fewer-than-3-fields")},
        {"weight,width,length,current,temperature,colour\n", "",
         "line 1: more than 5 fields (weight,width,length[,current[,temperature]])\n"},
        {"1,20,50\nweight,width,length\n", expected::BatchLine(1, "1oz-20mil-50mm"),
         "line 2: weight \"weight\" is not a number\n"},
        {"1,20,50\n\xef\xbb\xbf"
         "1,20,50\n",
         expected::BatchLine(1, "1oz-20mil-50mm"), "line 2: weight \"\\xef\\xbb\\xbf1\" is not a number\n"},
    };
    for (const auto& data : kData) {
        const Result result = RunInAnyBlocks(data.input);
        EXPECT_EQ(result.out, data.out) << data.input;
        EXPECT_EQ(result.err, data.err) << data.input;
    }
}

TEST(Batch, AnEmptyDimensionIsNeverGuessed) {
    const Result result = RunInAnyBlocks(",20,50\n1,,50\n1,20, \n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "line 1: weight is empty\nline 2: width is empty\nline 3: length is empty\n");
}

// Each input numbers its own lines and may have its own header; with names, answers and complaints say
// which input they belong to.
TEST(Batch, SeveralInputsAreNumberedAndNamedEachOnItsOwn) {
    cli::Batch batch(cli::StartQuestion(), false, ".");
    std::string out;
    std::string err;
    batch.StartInput("a.csv");
    EXPECT_EQ(batch.Feed("weight,width,length\n1,20,50\n1,20", out, err), 32U);
    batch.Abandon();  // the input broke off: "1,20" is cut short, not a line
    batch.Finish(out, err);
    batch.StartInput("-");
    EXPECT_EQ(batch.Feed("\xef\xbb\xbfweight,width,length\n4,20,50\n", out, err), 31U);
    batch.StartInput("b\tc\n.csv");
    static_cast<void>(batch.Feed("2,40,100", out, err));
    batch.Finish(out, err);
    EXPECT_EQ(out, "a.csv\t" + expected::BatchLine(2, "1oz-20mil-50mm") + "b?c?.csv\t" +
                       expected::BatchLine(1, "2oz-40mil-100mm"));
    EXPECT_EQ(err,
              "line 2 of standard input: weight \"4\" is not one of the copper weights (1, 2, 3, 6, 9 oz)\n");

    cli::Batch json(cli::StartQuestion(), true, ".");
    out.clear();
    json.StartInput("a.csv");
    static_cast<void>(json.Feed("1,20,50\n", out, err));
    EXPECT_EQ(out, "{\"file\":\"a.csv\",\"line\":1," +
                       std::string(expected::JsonMembers("1oz-20mil-50mm-json")) + "}\n");
}

TEST(Batch, EachBadLineIsNamedAndGetsNoAnswer) {
    const Result result = RunInAnyBlocks(
        "1,20,50\n"
        "1,20\n"
        "1,20,50,1,20,7\n"
        "4,20,50\n"
        "1,-3,50\n"
        "1,20,50furlong\n"
        "20furlong,20,50\n"
        "1,20,50,0\n"
        "1,20,50,1,-300\n"
        "1,20,50,1,-250\n"
        "1,1e999,50\n"
        "1,20,5,0\n"
        "x,20,50\n"
        "1 20 50\n"
        "1,20,50\n");
    EXPECT_EQ(result.out,
              expected::BatchLine(1, "1oz-20mil-50mm") + expected::BatchLine(15, "1oz-20mil-50mm"));
    EXPECT_EQ(result.err,
              expected::ComplaintLine(2, "fewer-than-3-fields") +
                  "line 3: more than 5 fields (weight,width,length[,current[,temperature]])\n" +
                  expected::ComplaintLine(4, "weight-4") +
                  "line 5: width \"-3\" is not a finite positive number\n"
                  "line 6: length \"50furlong\" has an unknown unit \"furlong\" (mm, cm, m, um, mil, in)\n"
                  "line 7: weight \"20furlong\" is neither a weight (oz) nor a thickness (mm, um, mil, in)\n"
                  "line 8: current \"0\" is not a finite positive number\n"
                  "line 9: temperature \"-300\" is at or below absolute zero (-273.15 C)\n"
                  "line 10: temperature \"-250\" is at or below -234.45 C, where the copper's resistance "
                  "reaches zero\n"
                  "line 11: width \"1e999\" is out of range\n"
                  "line 12: current \"0\" is not a finite positive number\n"
                  "line 13: weight \"x\" is not a number\n"
                  "line 14: no \",\" or \";\" between fields: "
                  "weight,width,length[,current[,temperature]] with \".\" in numbers, "
                  "or weight;width;length[;current[;temperature]] with \",\" in numbers\n");
    EXPECT_TRUE(result.bad);
}

// What Excel and LibreOffice save under most of Europe's regional settings: ";" between fields and a
// decimal comma, line by line beside ordinary lines, whatever the decimal separator of the answers.
TEST(Batch, ALineWithSemicolonsTakesADecimalComma) {
    const Result result = RunInAnyBlocks(
        "Weight;Width (mil);Length (mm);Current;Temperature\r\n"
        "1;20;50\r\n"
        "2;40;100;3;70\r\n"
        "1;20,5;50,25;;20,5\r\n"
        "0,035mm;0,5 mm;5 cm\n"
        "1,20,50\n"
        "1;20.5;50\n"
        "1;20,5,5;50\n"
        "1;20\n"
        "1;20;50;1;20;7\n");
    EXPECT_EQ(result.out,
              expected::BatchLine(2, "1oz-20mil-50mm") + expected::BatchLine(3, "2oz-40mil-100mm-3A-70C") +
                  expected::BatchLine(4, "1oz-20.5mil-50.25mm-20.5C") +
                  expected::BatchLine(5, "35um-0.5mm-5cm") + expected::BatchLine(6, "1oz-20mil-50mm"));
    EXPECT_EQ(
        result.err,
        "line 7: width \"20.5\" has a \".\", but a line with \";\" between its fields takes \",\" as its "
        "decimal mark\n"
        "line 8: width \"20,5,5\" has an unknown unit \",5\" (mil, mm, um, in)\n"
        "line 9: fewer than 3 fields (weight;width;length[;current[;temperature]])\n"
        "line 10: more than 5 fields (weight;width;length[;current[;temperature]])\n");
}

TEST(Batch, AnOverlongLineIsRefusedWithoutBeingKept) {
    std::string input = "1,20,50\n";
    input += std::string(3 * cli::Batch::kLongestLine, '7') + "\n";
    input += "1,20," + std::string(cli::Batch::kLongestLine, ' ') + "50\n";  // over the cap by its blanks
    input += "2,40,100\n";
    const Result result = RunInAnyBlocks(input);
    EXPECT_EQ(result.out,
              expected::BatchLine(1, "1oz-20mil-50mm") + expected::BatchLine(4, "2oz-40mil-100mm"));
    EXPECT_EQ(result.err, expected::ComplaintLine(2, "longer-than-4096-bytes") +
                              expected::ComplaintLine(3, "longer-than-4096-bytes"));
    // Also as the very last line, without a line end.
    const Result last = RunInAnyBlocks("1,20,50\n" + std::string(cli::Batch::kLongestLine + 1, '7'));
    EXPECT_EQ(last.err, expected::ComplaintLine(2, "longer-than-4096-bytes"));
    EXPECT_TRUE(last.bad);
    // A line of exactly the cap is still read.
    const std::string atCap = "1,20," + std::string(cli::Batch::kLongestLine - 7, ' ') + "50\n";
    EXPECT_EQ(RunBatch(atCap, 1000).out, expected::BatchLine(1, "1oz-20mil-50mm"));
}

TEST(Batch, StopsAfterEachComplaintSoThatAnswersAndComplaintsCanBeWrittenInOrder) {
    cli::Batch batch(cli::StartQuestion(), false, ".");
    std::string out;
    std::string err;
    const std::string_view input = "1,20,50\n4,20,50\n1,20,50\n";
    EXPECT_EQ(batch.Feed(input, out, err), 16U);  // up to the end of the bad line
    EXPECT_EQ(out, expected::BatchLine(1, "1oz-20mil-50mm"));
    EXPECT_EQ(err, expected::ComplaintLine(2, "weight-4"));
    EXPECT_EQ(batch.Feed(input.substr(16), out, err), 8U);
    EXPECT_EQ(out, expected::BatchLine(1, "1oz-20mil-50mm") + expected::BatchLine(3, "1oz-20mil-50mm"));
}

TEST(Batch, BinaryInputIsReportedLineByLineInPrintableText) {
    const std::string input("\x00\x01\xff,\x80,9\n1,20,50\n\x7f\x1b[2J,1,1\n", 24);
    const Result result = RunInAnyBlocks(input);
    EXPECT_EQ(result.out, expected::BatchLine(2, "1oz-20mil-50mm"));
    EXPECT_EQ(result.err,
              "line 1: weight \"\\x00\\x01\\xff\" is not a number\n"
              "line 3: weight \"\\x7f\\x1b[2J\" is not a number\n");
}

// With --max-rise a line hotter than allowed by the model named is answered and reported, on either layer;
// a cooler one, or one without a current, only answered.
TEST(Batch, LinesHotterThanTheLargestRiseAreAnsweredAndReported) {
    const std::string input = "1,20,50,3\n2,20,50,3\n3,200,50,3\n1,20,50\n";
    for (const std::size_t size : {1U, 5U, 4097U}) {
        const Result checked =
            RunBatch(input, size, false, cli::StartQuestion(), RiseCheck{trace::HeatingModel::Ipc2152, 20});
        EXPECT_EQ(checked.out, expected::BatchLine(1, "1oz-20mil-50mm-3A-20C") +
                                   expected::BatchLine(2, "2oz-20mil-50mm-3A-20C") +
                                   expected::BatchLine(3, "3oz-200mil-50mm-3A") +
                                   expected::BatchLine(4, "1oz-20mil-50mm"));
        EXPECT_EQ(checked.err, expected::ComplaintLine(1, "1oz-20mil-50mm-3A-above-20C") +
                                   expected::ComplaintLine(2, "2oz-20mil-50mm-3A-above-20C"));
        EXPECT_TRUE(checked.bad);
    }
    // By IPC-2221 the 2 oz line's inner layer (80.89 C) is the hot one; at 90 C none is.
    const Result byIpc2221 =
        RunBatch(input, 4097, false, cli::StartQuestion(), RiseCheck{trace::HeatingModel::Ipc2221, 90});
    EXPECT_EQ(byIpc2221.err, expected::ComplaintLine(1, "1oz-20mil-50mm-3A-above-90C-by-ipc2221"));
    const Result cool =
        RunBatch(input, 4097, false, cli::StartQuestion(), RiseCheck{trace::HeatingModel::Ipc2152, 50});
    EXPECT_EQ(cool.err, "");
    EXPECT_FALSE(cool.bad);
}

// An allowed rise holds for every line: a line with a current gets the widths, one without the currents. A
// line whose current is absurd is reported, and the others still answered.
TEST(Batch, AnAllowedRiseGivesWidthsOrCurrentsAndAnAbsurdCurrentIsReported) {
    cli::Question defaults = cli::StartQuestion();
    defaults.riseC = 10;
    const Result result = RunBatch("1,20,50,3\n1,20,50,20kA\n1,20,50,20000\n1,20,50\n", 3, false, defaults);
    EXPECT_EQ(result.out, expected::BatchLine(1, "1oz-20mil-50mm-3A-10C-rise") +
                              expected::BatchLine(4, "1oz-20mil-50mm-10C-rise"));
    EXPECT_EQ(result.err,
              "line 2: current \"20kA\" has an unknown unit \"kA\" (A, mA)\n"
              "line 3: current \"20000\" is above 10 kA, more than any trace carries\n");
    EXPECT_TRUE(result.bad);
}

}  // namespace
