#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace mystrings {

// One SI prefix as the texts write it: the letter after the digits on screen ("u" for micro, as the result
// line keeps to ASCII) and the word a screen reader says in its place ("milliohm", not "m Ohm").
struct SiPrefix {
    int power;  // of ten
    char letter;
    std::string_view word;
};

// Every prefix engineering notation has a letter for, from the largest power down.
inline constexpr std::array<SiPrefix, 10> kSiPrefixes{{{12, 'T', "tera"},
                                                       {9, 'G', "giga"},
                                                       {6, 'M', "mega"},
                                                       {3, 'k', "kilo"},
                                                       {-3, 'm', "milli"},
                                                       {-6, 'u', "micro"},
                                                       {-9, 'n', "nano"},
                                                       {-12, 'p', "pico"},
                                                       {-15, 'f', "femto"},
                                                       {-18, 'a', "atto"}}};

// The prefix for 10^power, or nullptr where none has a letter.
constexpr const SiPrefix* PrefixForPower(int power) {
    const auto* found = std::find_if(kSiPrefixes.begin(), kSiPrefixes.end(),
                                     [power](const SiPrefix& p) { return p.power == power; });
    return found == kSiPrefixes.end() ? nullptr : found;
}

// The prefix written as `letter`, or nullptr where the letter is none.
constexpr const SiPrefix* PrefixForLetter(char letter) {
    const auto* found = std::find_if(kSiPrefixes.begin(), kSiPrefixes.end(),
                                     [letter](const SiPrefix& p) { return p.letter == letter; });
    return found == kSiPrefixes.end() ? nullptr : found;
}

}  // namespace mystrings
