#include "TypeAhead.h"

#include <algorithm>

namespace typeahead {
namespace {

// Not std::tolower: that follows the C runtime's locale, and a Turkish one folds 'I' to a dotless i.
constexpr char FoldedAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return FoldedAscii(x) == FoldedAscii(y); });
}

template <typename Matches>
std::optional<std::size_t> FirstEntry(std::span<const std::string_view> entries, Matches matches) {
    const auto found = std::ranges::find_if(entries, matches);
    if (found == entries.end()) return std::nullopt;
    return static_cast<std::size_t>(found - entries.begin());
}

}  // namespace

std::optional<std::size_t> Completion(std::span<const std::string_view> entries, std::string_view typed) {
    if (typed.empty()) return std::nullopt;
    return FirstEntry(entries, [typed](std::string_view entry) {
        return entry.size() >= typed.size() && SameIgnoringCase(entry.substr(0, typed.size()), typed);
    });
}

std::optional<std::size_t> EntryNamed(std::span<const std::string_view> entries, std::string_view text) {
    return FirstEntry(entries, [text](std::string_view entry) { return SameIgnoringCase(entry, text); });
}

}  // namespace typeahead
