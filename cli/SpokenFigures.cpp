#include "SpokenFigures.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <utility>
#include <vector>

#include "SpokenText.h"

namespace cli {
namespace {

// The units the answer writes, each with the word said for it (after an SI prefix's word where it has one).
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kUnitWords{{{"C", "degrees Celsius"},
                                                                                   {"Ohm", "ohm"},
                                                                                   {"V", "volt"},
                                                                                   {"W", "watt"},
                                                                                   {"A", "ampere"},
                                                                                   {"mm", "millimetres"},
                                                                                   {"um", "micrometres"},
                                                                                   {"mil", "mil"},
                                                                                   {"oz", "ounce"}}};

std::string_view WordFor(std::string_view unit) {
    for (const auto& [written, word] : kUnitWords)
        if (written == unit) return word;
    return {};
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A number as the texts write one: its first character a digit, or a minus before one.
bool IsNumber(std::string_view token) {
    if (token.starts_with('-')) token.remove_prefix(1);
    return !token.empty() && IsDigit(token.front());
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at <= line.size();) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

}  // namespace

std::string SpokenFigures(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    std::string spoken;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) spoken += ' ';
        std::string_view number = words[i];
        const bool opened = number.starts_with('(');
        if (opened) number.remove_prefix(1);
        std::string_view unit = i + 1 < words.size() ? words[i + 1] : std::string_view();
        const std::size_t unitEnd = std::min(unit.find_first_of(",)"), unit.size());
        const std::string_view word = WordFor(unit.substr(0, unitEnd));
        if (!IsNumber(number) || word.empty()) {
            if (words[i] == "=" && i > 0) {
                spoken.pop_back();
                spoken += ',';
            } else {
                spoken += words[i];
            }
            continue;
        }
        if (opened) spoken += '(';
        spoken += trace::EngineeringInWords(std::string(number), word);
        spoken += unit.substr(unitEnd);
        ++i;
    }
    return spoken;
}

std::string SpokenAnswer(std::string_view text) {
    std::string spoken;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        if (end > at)
            spoken.append(spoken.empty() ? "" : "; ").append(SpokenFigures(text.substr(at, end - at)));
        at = end + 1;
    }
    return spoken;
}

}  // namespace cli
