#pragma once

#include <string>
#include <string_view>

// The command line's answer in words for a screen reader, made from the very text it prints, so that what
// is heard can never differ from what is shown.
namespace cli {

// One line: every number with its unit as words ("45.69 C" -> "45.69 degrees Celsius", "57.29m Ohm" ->
// "57.29 milliohm", "1.874 mm = 74.95 mil" -> "1.874 millimetres, 74.95 mil"); everything else, the digits
// and their decimal separator included, as written.
std::string SpokenFigures(std::string_view line);

// Every line of `text` so, in one sentence: the lines joined by "; ".
std::string SpokenAnswer(std::string_view text);

}  // namespace cli
