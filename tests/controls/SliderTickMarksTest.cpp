#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "SliderTickMarks.h"

namespace {

// A palette whose every other role is magenta, so a mark coloured from any role but the window's, its
// text's or the highlight shows at once.
QPalette Palette(QColor window, QColor windowText, QColor highlight) {
    QPalette palette;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        if (role != QPalette::NoRole)
            palette.setColor(static_cast<QPalette::ColorRole>(role), QColor(255, 0, 255));
    }
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, windowText);
    palette.setColor(QPalette::Highlight, highlight);
    return palette;
}

struct ColorCase {
    const char* name;
    QColor window;
    QColor windowText;
    QColor highlight;
    bool focused;
    QColor expected;
};

void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << c.name;
}

class TickColor : public ::testing::TestWithParam<ColorCase> {};

// The window's text eased towards the window as far as 4.5:1 allows, whichever of the two is the lighter;
// the highlight only on the slider with the focus and only where it reaches 3:1.
TEST_P(TickColor, IsTheSubduedTextUnlessTheFocusedSlidersHighlightReadsWell) {
    const ColorCase& c = GetParam();
    EXPECT_EQ(
        slider_ticks::Color(Palette(c.window, c.windowText, c.highlight), c.focused).name().toStdString(),
        c.expected.name().toStdString());
}

const QColor kLight(0xef, 0xef, 0xef);
const QColor kDark(0x35, 0x35, 0x35);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlue(0x30, 0x8c, 0xc6);      // 3.2:1 on the light window
const QColor kDarkBlue(0x2a, 0x82, 0xda);  // 3.1:1 on the dark window
const QColor kPaleBlue(0x40, 0x90, 0xd0);  // 2.99:1 on the light window

INSTANTIATE_TEST_SUITE_P(
    Palettes, TickColor,
    ::testing::Values(ColorCase{"light", kLight, kBlack, kBlue, false, QColor(0x66, 0x66, 0x66)},
                      ColorCase{"light, focused", kLight, kBlack, kBlue, true, kBlue},
                      ColorCase{"light, focused, faint highlight", kLight, kBlack, kPaleBlue, true,
                                QColor(0x66, 0x66, 0x66)},
                      ColorCase{"dark", kDark, kWhite, kDarkBlue, false, QColor(0x9f, 0x9f, 0x9f)},
                      ColorCase{"dark, focused", kDark, kWhite, kDarkBlue, true, kDarkBlue},
                      ColorCase{"tinted", QColor(0xf6, 0xf5, 0xf4), QColor(0x2e, 0x34, 0x36), kBlue, false,
                                QColor(0x67, 0x6b, 0x6c)},
                      ColorCase{"text already faint", QColor(0x88, 0x88, 0x88), QColor(0x44, 0x44, 0x44),
                                kBlue, false, QColor(0x44, 0x44, 0x44)}));

// The marks of a horizontal slider with ticks below, painted on the window's colour: where each falls (the
// column), how long it is and in which colour it is drawn.
struct Mark {
    int column;
    int length;
    QRgb color;
};

std::vector<Mark> PaintedMarks(const QStyleOptionSlider& option) {
    const std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
    QImage image(option.rect.size(), QImage::Format_RGB32);
    image.fill(option.palette.color(QPalette::Window));
    {
        QPainter painter(&image);
        slider_ticks::Draw(*style, option, painter, nullptr);
    }
    const QRgb window = option.palette.color(QPalette::Window).rgb();
    std::vector<Mark> marks;
    for (int x = 0; x < image.width(); ++x) {
        Mark mark{x, 0, window};
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) == window) continue;
            ++mark.length;
            mark.color = image.pixel(x, y);
        }
        if (mark.length > 0) marks.push_back(mark);
    }
    return marks;
}

QStyleOptionSlider Slider(int minimum, int maximum, int singleStep, int pageStep, int tickInterval,
                          int width) {
    QStyleOptionSlider option;
    option.rect = QRect(0, 0, width, 30);
    option.orientation = Qt::Horizontal;
    option.tickPosition = QSlider::TicksBelow;
    option.subControls = QStyle::SC_SliderTickmarks;
    option.minimum = minimum;
    option.maximum = maximum;
    option.singleStep = singleStep;
    option.pageStep = pageStep;
    option.tickInterval = tickInterval;
    option.palette = Palette(kLight, kBlack, kBlue);
    return option;
}

struct SpacingCase {
    const char* name;
    int minimum, maximum, singleStep, pageStep, tickInterval, width;
    std::size_t marks;
};

void PrintTo(const SpacingCase& c, std::ostream* os) {
    *os << c.name;
}

class TickSpacing : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(TickSpacing, OneMarkPerIntervalAndOneAtTheMaximum) {
    const SpacingCase& c = GetParam();
    const std::vector<Mark> marks =
        PaintedMarks(Slider(c.minimum, c.maximum, c.singleStep, c.pageStep, c.tickInterval, c.width));
    EXPECT_EQ(marks.size(), c.marks);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, TickSpacing,
    ::testing::Values(
        SpacingCase{"the interval given", 4, 200, 1, 2, 4, 800, 50},
        SpacingCase{"the maximum marked off the interval", 4, 200, 1, 2, 10, 800, 21},
        // With no interval given: each step where steps lie 3 pixels apart or more, else each page.
        SpacingCase{"steps, from zero", 0, 20, 1, 5, 0, 400, 21},
        SpacingCase{"steps, above zero", 100, 120, 1, 5, 0, 400, 21},
        SpacingCase{"steps too close, so pages", 100, 300, 1, 10, 0, 230, 21}));

// As Fusion draws them: the marks at the ends reach a pixel further than those between.
TEST(TickMarks, TheEndMarksAreAPixelLonger) {
    const std::vector<Mark> marks = PaintedMarks(Slider(4, 200, 1, 2, 4, 800));
    ASSERT_GE(marks.size(), 3U);
    const int inner = marks[1].length;
    EXPECT_GE(inner, 2);
    EXPECT_EQ(marks.front().length, inner + 1);
    EXPECT_EQ(marks.back().length, inner + 1);
    for (std::size_t i = 1; i + 1 < marks.size(); ++i)
        EXPECT_EQ(marks[i].length, inner) << marks[i].column;
}

// The marks take the slider's own state: the highlight with the focus, the subdued text without.
TEST(TickMarks, AreDrawnInTheColourOfTheSlidersFocus) {
    for (const bool focused : {false, true}) {
        QStyleOptionSlider option = Slider(4, 200, 1, 2, 4, 800);
        if (focused) option.state |= QStyle::State_HasFocus;
        const QRgb expected = slider_ticks::Color(option.palette, focused).rgb();
        EXPECT_EQ(QColor(expected), focused ? kBlue : QColor(0x66, 0x66, 0x66));
        for (const Mark& mark : PaintedMarks(option))
            EXPECT_EQ(mark.color, expected) << "focused " << focused << ", mark at " << mark.column;
    }
}

}  // namespace
