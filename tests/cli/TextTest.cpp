// The texts messages and JSON are made of: any input comes out as one short, printable, well-formed piece.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Text.h"

namespace {

TEST(Text, QuotesAnyInputAsOneShortPrintableText) {
    EXPECT_EQ(cli::Quoted("20furlong"), "\"20furlong\"");
    EXPECT_EQ(cli::Quoted(std::string_view("a\0\n\xff\"\\", 6)), "\"a\\x00\\x0a\\xff\\x22\\x5c\"");
    EXPECT_EQ(cli::Quoted(std::string(100, '7')), "\"" + std::string(40, '7') + "...\"");
    std::string escapes;
    for (int i = 0; i < 10; ++i)
        escapes += "\\x00";
    EXPECT_EQ(cli::Quoted(std::string(100, '\0')), "\"" + escapes + "...\"");  // escapes count in full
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
