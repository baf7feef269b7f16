// The texts messages and JSON are made of: any input comes out as one short, printable, well-formed piece.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Text.h"

namespace {

TEST(Text, QuotesAnyInputAsOneShortPrintableText) {
    EXPECT_EQ(cli::Quoted("20furlong"), "\"20furlong\"");
    EXPECT_EQ(cli::Quoted(std::string_view("a\0\n\xff\"\\", 6)), "\"a\\x00\\x0a\\xff\"\\\"");
    EXPECT_EQ(cli::Quoted(std::string(100, '7')), "\"" + std::string(40, '7') + "...\"");
    std::string escapes;
    for (int i = 0; i < 10; ++i)
        escapes += "\\x00";
    EXPECT_EQ(cli::Quoted(std::string(100, '\0')), "\"" + escapes + "...\"");  // escapes count in full
    // The cap counts characters, and never cuts one in two.
    std::string micro;
    for (int i = 0; i < 50; ++i)
        micro += "\xc2\xb5";
    EXPECT_EQ(cli::Quoted(micro), std::string("\"").append(micro, 0, 80).append("...\""));
}

// A file name as its user wrote it: whole, in any language, with Windows' backslashes; only what would
// break or steer the line is escaped.
TEST(Text, QuotesAFileNameWhole) {
    const struct {
        std::string_view name;
        std::string_view shown;
    } kCases[] = {
        {"Ma\xc3\x9f\x65.csv", "\"Ma\xc3\x9f\x65.csv\""},
        {"C:\\Users\\Someone\\Documents\\Boards\\2026\\Spring\\traces-top-layer.csv",
         "\"C:\\Users\\Someone\\Documents\\Boards\\2026\\Spring\\traces-top-layer.csv\""},
        {"\xe6\x9d\xbf.csv \xf0\x9f\x94\x8c", "\"\xe6\x9d\xbf.csv \xf0\x9f\x94\x8c\""},
        {"a\nb\x1b[2J\x7f", "\"a\\x0ab\\x1b[2J\\x7f\""},
        {"\xc2\x9b\x31m", "\"\\xc2\\x9b\x31m\""},               // a C1 control
        {"caf\xe9.csv", "\"caf\\xe9.csv\""},                    // Latin-1, not UTF-8
        {"\xe2\x80\xaevsc.exe", "\"\\xe2\\x80\\xaevsc.exe\""},  // turns what follows right to left
        {"\xed\xa0\x80\xc0\xaf\xf4\x90\x80\x80\xe2\x82",
         "\"\\xed\\xa0\\x80\\xc0\\xaf\\xf4\\x90\\x80\\x80\\xe2\\x82\""},
    };
    for (const auto& [name, shown] : kCases)
        EXPECT_EQ(cli::QuotedName(name), shown) << name;
    const std::string longName = std::string(300, 'x') + "1.csv";
    EXPECT_EQ(cli::QuotedName(longName), std::string("\"").append(longName).append("\""));
}

TEST(Text, JsonStringsEscapeQuotesBackslashesAndControls) {
    std::string json;
    cli::AppendJsonString(json, std::string_view("a\"b\\c\t\x1f\x7f\xc2\xb5", 10));
    EXPECT_EQ(json, "\"a\\\"b\\\\c\\u0009\\u001f\x7f\xc2\xb5\"");
}

TEST(Text, BlanksAreSpacesAndTabs) {
    EXPECT_EQ(cli::Trim(" \t 20 mil\t \t"), "20 mil");
    EXPECT_EQ(cli::Trim("\r20\n"), "\r20\n");
    EXPECT_EQ(cli::Trim(" \t "), "");
}

}  // namespace
