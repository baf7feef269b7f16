// Measures, on a picture of the window's client area at 96 dpi, the WCAG contrast of every text and of the
// slider tick marks against what they are drawn on, and checks that the window took the expected palette.
// Usage: contrast_check WINDOW.png light|dark [width-focused]
//   exit status 0 when every text and the marks of a slider without the focus reach 4.5:1, and the marks of
//   the width slider, where the picture shows it with the keyboard focus (in the highlight), reach 3:1.
// The contrast is worked out here from WCAG's own definition, not with the program's code: a fault there
// must not pass for a measurement.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kText = 4.5;     // WCAG's level AA for text of ordinary size
constexpr double kMarks = 4.5;    // what the marks of a slider without the focus are drawn to reach
constexpr double kFocused = 3.0;  // WCAG's minimum for graphics, which the highlight on the marks keeps

// WCAG 2.x relative luminance of an 8-bit sRGB colour.
double Luminance(QRgb rgb) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double ContrastRatio(QRgb a, QRgb b) {
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

struct Region {
    const char* what;
    QRect rect;  // client coordinates of the designed layout
    double minimum;
    double minimumWithWidthFocused;
};

// Inside each control, clear of frames, handles and the drop-down button.
const std::vector<Region> kRegions{
    {"label \"Copper thickness\"", {8, 6, 82, 13}, kText, kText},
    {"thickness box text", {106, 3, 88, 15}, kText, kText},
    {"width slider tick marks", {0, 58, 222, 6}, kMarks, kFocused},
    {"width label", {8, 64, 120, 13}, kText, kText},
    {"length slider tick marks", {0, 106, 222, 6}, kMarks, kMarks},
    {"length label", {8, 112, 70, 13}, kText, kText},
    {"resistance text", {10, 131, 150, 15}, kText, kText},
};

struct Measure {
    QColor background;
    QColor ink;
    double ratio = 1.0;
};

// The background is the region's most frequent colour; the ink is taken at the 75th percentile of the
// pixels that stand out from it, so one stray dark pixel cannot pass for legible text, while the
// anti-aliased rims of glyphs do not pull the text below its real colour.
Measure MeasureRegion(const QImage& image, const QRect& rect) {
    std::map<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000U];
    }
    const QColor background(std::max_element(counts.begin(), counts.end(), [](auto a, auto b) {
                                return a.second < b.second;
                            })->first);
    std::vector<std::pair<double, QRgb>> ink;
    for (const auto& [rgb, count] : counts) {
        const double ratio = ContrastRatio(rgb, background.rgb());
        if (ratio > 1.1) ink.insert(ink.end(), static_cast<std::size_t>(count), {ratio, rgb});
    }
    if (ink.empty()) return {background, background, 1.0};
    std::sort(ink.begin(), ink.end());
    const auto& [ratio, rgb] = ink[ink.size() * 3 / 4];
    return {background, QColor(rgb), ratio};
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool usage = (argc == 3 || (argc == 4 && std::string(argv[3]) == "width-focused")) &&
                       (std::string(argv[2]) == "light" || std::string(argv[2]) == "dark");
    if (!usage) {
        static_cast<void>(
            std::fputs("usage: contrast_check WINDOW.png light|dark [width-focused]\n", stderr));
        return 2;
    }
    const bool widthFocused = argc == 4;
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (image.width() < 222 || image.height() < 158) {
        static_cast<void>(std::fprintf(stderr, "contrast_check: %s is not a 222x158 client area\n", argv[1]));
        return 2;
    }
    int failures = 0;
    const bool dark = std::string(argv[2]) == "dark";
    const double windowLuminance = Luminance(MeasureRegion(image, {0, 20, 222, 8}).background.rgb());
    const bool paletteFollowed = dark ? windowLuminance < 0.1 : windowLuminance > 0.5;
    static_cast<void>(std::printf("%-28s luminance %.3f  %s\n", "window background", windowLuminance,
                                  paletteFollowed ? "ok" : (dark ? "FAIL: not dark" : "FAIL: not light")));
    if (!paletteFollowed) ++failures;
    for (const Region& region : kRegions) {
        const Measure measure = MeasureRegion(image, region.rect);
        const double minimum = widthFocused ? region.minimumWithWidthFocused : region.minimum;
        const bool ok = measure.ratio >= minimum;
        if (!ok) ++failures;
        static_cast<void>(std::printf("%-28s %s on %s  %5.2f:1  %s %.1f:1\n", region.what,
                                      qPrintable(measure.ink.name()), qPrintable(measure.background.name()),
                                      measure.ratio, ok ? "ok, at least" : "FAIL, below", minimum));
    }
    return failures == 0 ? 0 : 1;
}
