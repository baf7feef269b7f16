#include "TypeAhead.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include <gtest/gtest.h>

namespace {

// The window's own list, and two entries that share a beginning, to show which one wins.
constexpr std::array<std::string_view, 7> kEntries{"1 ounce = 35um",
                                                   "2 ounce = 70um",
                                                   "3 ounce = 105um",
                                                   "6 ounce = 200um",
                                                   "9 ounce = 300um",
                                                   "Abc",
                                                   "ABCD"};

struct Case {
    std::string_view text;
    std::optional<std::size_t> completion;
    std::optional<std::size_t> named;
};

TEST(TypeAhead, CompletesToTheFirstEntryThatBeginsWithTheTextAndNamesOnlyWholeEntries) {
    constexpr std::optional<std::size_t> none;
    const std::array cases{
        Case{"", none, none},  // empty text completes nothing
        Case{"1", 0, none},
        Case{"9 ounce = 300um", 4, 4},         // a whole entry completes to itself
        Case{"3 OUNCE = 105UM", 2, 2},         // any case
        Case{"9 ounce = 300umx", none, none},  // longer than any entry
        Case{"4", none, none},                 // no such weight
        Case{" 1", none, none},                // a blank is a character like any other
        Case{"abc", 5, 5},                     // the first of two that begin alike
        Case{"abcd", 6, 6},
        Case{"ab", 5, none},
        Case{"\xc3\xa1", none, none},                  // UTF-8 beyond ASCII folds to nothing
        Case{std::string_view("1\0", 2), none, none},  // a NUL byte is no end of the text
    };
    for (const Case& c : cases) {
        EXPECT_EQ(typeahead::Completion(kEntries, c.text), c.completion) << '"' << c.text << '"';
        EXPECT_EQ(typeahead::EntryNamed(kEntries, c.text), c.named) << '"' << c.text << '"';
    }
}

TEST(TypeAhead, FoldsAsciiLettersOnly) {
    // '@' and '`' sit just below 'A' and 'a', '[' and '{' just above 'Z' and 'z': none of them is a letter.
    constexpr std::array<std::string_view, 4> entries{"@", "[", "`", "{"};
    EXPECT_EQ(typeahead::EntryNamed(entries, "`"), 2U);
    EXPECT_EQ(typeahead::EntryNamed(entries, "{"), 3U);
    EXPECT_EQ(typeahead::Completion(std::span<const std::string_view>{}, "1"), std::nullopt);
}

}  // namespace
