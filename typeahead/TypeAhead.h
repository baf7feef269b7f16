#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// The rule of a classic Windows drop-down's type-ahead, free of any toolkit, so that every window of the
// program completes alike: typed text completes to the first entry that begins with it, in any case, and
// text names an entry when it is that entry's text in any case. Case is folded for ASCII letters only; the
// texts are UTF-8, and other bytes must match exactly.
namespace typeahead {

// The first entry that begins with `typed`, or nothing: for empty text too, which begins every entry but
// completes none.
std::optional<std::size_t> Completion(std::span<const std::string_view> entries, std::string_view typed);

// The first entry whose whole text is `text`, or nothing.
std::optional<std::size_t> EntryNamed(std::span<const std::string_view> entries, std::string_view text);

}  // namespace typeahead
