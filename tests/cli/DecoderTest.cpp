// The batch's input as text: UTF-8 as it is, UTF-16 with a byte-order mark in either order read as the
// same text, UTF-16 without one refused as a whole, and a last Ctrl-Z left out; in blocks of any size.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Decoder.h"

namespace {

using Encoding = cli::Decoder::Encoding;

struct Decoded {
    std::string text;
    Encoding encoding = Encoding::Undecided;
};

Decoded Decode(std::string_view bytes, std::size_t blockSize) {
    cli::Decoder decoder;
    Decoded decoded;
    for (std::size_t at = 0; at < bytes.size(); at += blockSize)
        decoded.text.append(decoder.Take(bytes.substr(at, blockSize)));
    decoded.text.append(decoder.Finish());
    decoded.encoding = decoder.encoding();
    return decoded;
}

Decoded DecodeInAnyBlocks(std::string_view bytes) {
    const Decoded whole = Decode(bytes, bytes.size() + 1);
    for (const std::size_t size : {1U, 2U, 3U, 5U, 4096U}) {
        const Decoded split = Decode(bytes, size);
        EXPECT_EQ(split.text, whole.text) << "blocks of " << size;
        EXPECT_EQ(split.encoding, whole.encoding) << "blocks of " << size;
    }
    return whole;
}

// "1;20,5;50 µm 🔌\r\n" in UTF-16 of either byte order, as PowerShell 5 and Notepad write it.
std::string Utf16(bool little, bool mark) {
    const char16_t text[] = u"1;20,5;50 \u00b5m \U0001f50c\r\n";
    std::string bytes = mark ? (little ? "\xff\xfe" : "\xfe\xff") : "";
    for (const char16_t unit : std::u16string_view(text)) {
        const char low = static_cast<char>(unit & 0xffU);
        const char high = static_cast<char>(unit >> 8U);
        bytes += little ? low : high;
        bytes += little ? high : low;
    }
    return bytes;
}

TEST(Decoder, ReadsUtf16WithAByteOrderMarkAsText) {
    for (const bool little : {true, false}) {
        const Decoded decoded = DecodeInAnyBlocks(Utf16(little, true));
        EXPECT_EQ(decoded.text, "1;20,5;50 \xc2\xb5m \xf0\x9f\x94\x8c\r\n");
        EXPECT_EQ(decoded.encoding, little ? Encoding::Utf16Le : Encoding::Utf16Be);
    }
    // Half a pair or half a unit is U+FFFD, never a byte that is not UTF-8.
    const std::string_view halves("\xff\xfe\x00\xd8\x31\x00\x00\xdc\x32", 9);  // "1" between the halves
    EXPECT_EQ(DecodeInAnyBlocks(halves).text, "\xef\xbf\xbd\x31\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(DecodeInAnyBlocks("\xff\xfe").text, "");
}

TEST(Decoder, RefusesUtf16WithoutAByteOrderMarkAsAWhole) {
    for (const bool little : {true, false}) {
        cli::Decoder decoder;
        EXPECT_EQ(decoder.Take(Utf16(little, false)), "");
        EXPECT_EQ(decoder.Finish(), "");
        EXPECT_TRUE(decoder.refused());
        EXPECT_NE(decoder.Why().find(little ? "UTF-16 LE" : "UTF-16 BE"), std::string::npos) << decoder.Why();
    }
}

TEST(Decoder, PassesUtf8AndAnyOtherBytesAsTheyAre) {
    using namespace std::string_view_literals;
    for (const std::string_view bytes :
         {"\xef\xbb\xbf\x31,20,50\n"sv, "1"sv, ""sv, "\0\0\0\0\x31,20,50\n"sv, "1\0\x32\n"sv,
          "\xff\xff\xfe\xfe"sv, "1,\x1a\x32\x30,50\n\x1a\n"sv}) {
        const Decoded decoded = DecodeInAnyBlocks(bytes);
        EXPECT_EQ(decoded.text, bytes);
        EXPECT_EQ(decoded.encoding, Encoding::Utf8);
    }
}

TEST(Decoder, LeavesOutALastCtrlZOnly) {
    EXPECT_EQ(DecodeInAnyBlocks("1,20,50\r\n\x1a").text, "1,20,50\r\n");
    EXPECT_EQ(DecodeInAnyBlocks("1,20,50\x1a").text, "1,20,50");
    EXPECT_EQ(DecodeInAnyBlocks("\x1a").text, "");
    EXPECT_EQ(DecodeInAnyBlocks("1\x1a\x1a").text, "1\x1a");
}

}  // namespace
