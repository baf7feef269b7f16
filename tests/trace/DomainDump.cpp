// Prints every text the window can show, one per line: each resistance line over every thickness row,
// width and length, then each width label. Two builds that print the same show the same digits.
#include <cstdio>
#include <string>

#include "TraceCalc.h"

int main() {
    const auto rows = static_cast<int>(trace::ThicknessTexts().size());
    for (int row = 0; row < rows; ++row) {
        const float thickness = *trace::ThicknessForIndex(row);
        for (int width = trace::kWidthMilRange.First; width <= trace::kWidthMilRange.Last; ++width) {
            for (int length = trace::kLengthMmRange.First; length <= trace::kLengthMmRange.Last; ++length) {
                const float r =
                    trace::Resistance(thickness, static_cast<float>(width), static_cast<float>(length));
                static_cast<void>(
                    std::printf("%d %d %d %s\n", row, width, length, trace::ResistanceLine(r, ".").c_str()));
            }
        }
    }
    for (int width = trace::kWidthMilRange.First; width <= trace::kWidthMilRange.Last; ++width) {
        static_cast<void>(std::printf("%s\n", trace::WidthText(static_cast<float>(width), ".").c_str()));
    }
    return 0;
}
