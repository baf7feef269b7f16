// Prints every text the window can show, one per line: each resistance line over every thickness row,
// width and length, then each width label. Two builds that print the same show the same digits.
// Usage: domain_dump [SEPARATOR]     (the decimal separator, "." unless given)
#include <cstdio>
#include <string>

#include "TraceCalc.h"

int main(int argc, char* argv[]) {
    const std::string separator = argc > 1 ? argv[1] : ".";
    const auto rows = static_cast<int>(trace::ThicknessTexts().size());
    for (int row = 0; row < rows; ++row) {
        const float thickness = *trace::ThicknessForIndex(row);
        for (int width = trace::kWidthMilRange.First; width <= trace::kWidthMilRange.Last; ++width) {
            for (int length = trace::kLengthMmRange.First; length <= trace::kLengthMmRange.Last; ++length) {
                const float r =
                    trace::Resistance(thickness, static_cast<float>(width), static_cast<float>(length));
                static_cast<void>(std::printf("%d %d %d %s\n", row, width, length,
                                              trace::ResistanceLine(r, separator).c_str()));
            }
        }
    }
    for (int width = trace::kWidthMilRange.First; width <= trace::kWidthMilRange.Last; ++width) {
        static_cast<void>(
            std::printf("%s\n", trace::WidthText(static_cast<float>(width), separator).c_str()));
    }
    return 0;
}
