#pragma once

#include <cstddef>
#include <string_view>

namespace os {

// How many UTF-16 units of `text` one console write takes: at most `most`, but never the first half of a
// surrogate pair without its second, which a console shows as two replacement characters.
template <typename Unit>
constexpr std::size_t ConsolePiece(std::basic_string_view<Unit> text, std::size_t most) {
    static_assert(sizeof(Unit) == 2, "UTF-16 units");
    if (text.size() <= most) return text.size();
    const auto last = static_cast<unsigned>(text[most - 1]);
    const bool firstHalf = last >= 0xD800 && last <= 0xDBFF;
    return firstHalf && most > 1 ? most - 1 : most;
}

}  // namespace os
