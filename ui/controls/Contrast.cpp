/*
 * Turns colours into luminance and luminance into a contrast ratio, then searches blends of two
 * colours for one that meets a wanted ratio.
 */
#include "Contrast.h"

#include <cmath>

namespace contrast {

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor Mix(const QColor& from, const QColor& to, double share) {
    const auto channel = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return {channel(from.red(), to.red()), channel(from.green(), to.green()),
            channel(from.blue(), to.blue())};
}

}  // namespace

double RelativeLuminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

double Ratio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The lighter colour goes on top, so the argument order does not matter; two blacks give 0.05
    // / 0.05 = 1, not a division by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor SubduedInk(const QColor& ink, const QColor& background, double minimum) {
    constexpr int kSteps = 20;
    // Shares run from 20/21 down to 1/21, nearest the background first, so the first blend that
    // passes is the answer.
    for (int step = kSteps; step > 0; --step) {
        const QColor candidate = Mix(ink, background, static_cast<double>(step) / (kSteps + 1));
        if (Ratio(candidate, background) >= minimum) return candidate;
    }
    return ink;
}

}  // namespace contrast
