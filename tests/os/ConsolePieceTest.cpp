// Long text goes to a Windows console in pieces; a character beyond U+FFFF must never be cut in two.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ConsolePiece.h"

namespace {

constexpr char16_t kHigh = 0xD83D;  // the halves of U+1F50C
constexpr char16_t kLow = 0xDD0C;

TEST(ConsolePiece, TakesWholeCharactersUpToTheLimit) {
    struct Case {
        std::u16string text;
        std::size_t most;
        std::size_t piece;
    };
    const Case kCases[] = {
        {u"abc", 8, 3},                                       // all of it fits
        {u"abcd", 4, 4},                                      // exactly
        {u"abcdef", 4, 4},                                    // cut between two plain units
        {std::u16string(u"abc") + kHigh + kLow, 4, 3},        // the pair waits for the next piece
        {std::u16string(u"ab") + kHigh + kLow + u"c", 4, 4},  // the pair ends the piece whole
        {std::u16string(u"abc") + kLow + u"d", 4, 4},         // a lone second half is no pair to keep
        {std::u16string{kHigh, kLow}, 1, 1},                  // a piece of one unit still moves on
    };
    for (const auto& [text, most, piece] : kCases) {
        EXPECT_EQ(os::ConsolePiece(std::u16string_view(text), most), piece)
            << "of " << text.size() << " units, at most " << most;
    }
}

}  // namespace
