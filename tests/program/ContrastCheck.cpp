// Measures, on a picture of the window's client area at 96 dpi, the WCAG contrast of every text and of the
// slider tick marks against what they are drawn on, and checks that the window took the expected palette.
// Usage: contrast_check WINDOW.png light|dark      exit status 0 when every region reaches 3:1
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Contrast.h"

namespace {

constexpr double kMinimum = 3.0;

struct Region {
    const char* what;
    QRect rect;  // client coordinates of the designed layout
};

// Inside each control, clear of frames, handles and the drop-down button.
const std::vector<Region> kRegions{
    {"label \"Copper thickness\"", {8, 6, 82, 13}}, {"thickness box text", {106, 3, 88, 15}},
    {"width slider tick marks", {0, 58, 222, 6}},   {"width label", {8, 64, 120, 13}},
    {"length slider tick marks", {0, 106, 222, 6}}, {"length label", {8, 112, 70, 13}},
    {"resistance text", {10, 131, 150, 15}},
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
        const double ratio = contrast::Ratio(QColor(rgb), background);
        if (ratio > 1.1) ink.insert(ink.end(), static_cast<std::size_t>(count), {ratio, rgb});
    }
    if (ink.empty()) return {background, background, 1.0};
    std::sort(ink.begin(), ink.end());
    const auto& [ratio, rgb] = ink[ink.size() * 3 / 4];
    return {background, QColor(rgb), ratio};
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3 || (std::string(argv[2]) != "light" && std::string(argv[2]) != "dark")) {
        static_cast<void>(std::fputs("usage: contrast_check WINDOW.png light|dark\n", stderr));
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (image.width() < 222 || image.height() < 158) {
        static_cast<void>(std::fprintf(stderr, "contrast_check: %s is not a 222x158 client area\n", argv[1]));
        return 2;
    }
    int failures = 0;
    const bool dark = std::string(argv[2]) == "dark";
    const double windowLuminance =
        contrast::RelativeLuminance(MeasureRegion(image, {0, 20, 222, 8}).background);
    const bool paletteFollowed = dark ? windowLuminance < 0.1 : windowLuminance > 0.5;
    static_cast<void>(std::printf("%-28s luminance %.3f  %s\n", "window background", windowLuminance,
                                  paletteFollowed ? "ok" : (dark ? "FAIL: not dark" : "FAIL: not light")));
    if (!paletteFollowed) ++failures;
    for (const Region& region : kRegions) {
        const Measure measure = MeasureRegion(image, region.rect);
        const bool ok = measure.ratio >= kMinimum;
        if (!ok) ++failures;
        static_cast<void>(std::printf("%-28s %s on %s  %5.2f:1  %s\n", region.what,
                                      qPrintable(measure.ink.name()), qPrintable(measure.background.name()),
                                      measure.ratio, ok ? "ok" : "FAIL"));
    }
    return failures == 0 ? 0 : 1;
}
