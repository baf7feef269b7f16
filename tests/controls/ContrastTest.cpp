#include <QColor>

#include <gtest/gtest.h>

#include "Contrast.h"

namespace {

// The figures WCAG 2 itself gives: each primary weighs differently, and the darkest channels take the
// linear part of the sRGB curve.
TEST(Contrast, RelativeLuminanceWeighsEachPrimaryAsWcagDoes) {
    struct Case {
        QColor color;
        double luminance;
    };
    const Case cases[] = {
        {QColor(0, 0, 0), 0.0},
        {QColor(255, 255, 255), 1.0},
        {QColor(255, 0, 0), 0.2126},
        {QColor(0, 255, 0), 0.7152},
        {QColor(0, 0, 255), 0.0722},
        {QColor(0x77, 0x77, 0x77), 0.184475},
        {QColor(0x0a, 0x0a, 0x0a), 0.003035},  // 10/255 / 12.92
    };
    for (const auto& [color, luminance] : cases) {
        EXPECT_NEAR(contrast::RelativeLuminance(color), luminance, 5e-6) << color.name().toStdString();
    }
}

TEST(Contrast, RatioRunsFromOneToTwentyOneWhicheverColourComesFirst) {
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor grey(0x77, 0x77, 0x77);  // the grey that just misses 4.5:1 on white
    EXPECT_NEAR(contrast::Ratio(black, white), 21.0, 1e-9);
    EXPECT_NEAR(contrast::Ratio(white, black), 21.0, 1e-9);
    EXPECT_NEAR(contrast::Ratio(grey, white), 4.478, 5e-4);
    EXPECT_NEAR(contrast::Ratio(white, grey), 4.478, 5e-4);
    EXPECT_NEAR(contrast::Ratio(grey, grey), 1.0, 1e-9);
}

// The step nearest the background that still reaches the minimum; the ink itself when nothing between does.
TEST(Contrast, SubduedInkIsTheQuietestStepThatKeepsTheMinimum) {
    struct Case {
        QColor ink;
        QColor background;
        double minimum;
        QColor expected;
    };
    const Case cases[] = {
        {QColor(0, 0, 0), QColor(255, 255, 255), 4.5, QColor(0x6d, 0x6d, 0x6d)},
        {QColor(0, 0, 0), QColor(255, 255, 255), 3.0, QColor(0x92, 0x92, 0x92)},
        {QColor(255, 255, 255), QColor(0x35, 0x35, 0x35), 4.5, QColor(0x9f, 0x9f, 0x9f)},
        {QColor(0x2e, 0x34, 0x36), QColor(0xf6, 0xf5, 0xf4), 4.5, QColor(0x67, 0x6b, 0x6c)},
        {QColor(0x99, 0x99, 0x99), QColor(255, 255, 255), 4.5, QColor(0x99, 0x99, 0x99)},  // 2.8:1 at best
    };
    for (const auto& [ink, background, minimum, expected] : cases) {
        const QColor subdued = contrast::SubduedInk(ink, background, minimum);
        EXPECT_EQ(subdued.name().toStdString(), expected.name().toStdString())
            << ink.name().toStdString() << " on " << background.name().toStdString() << " at " << minimum;
    }
}

}  // namespace
