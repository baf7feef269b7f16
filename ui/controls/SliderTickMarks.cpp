/*
 * Paints a slider's tick marks straight from its style option, on one side or both. Draw settles
 * the geometry from the style's metrics, gets the step from Interval and the pen from Color, then
 * walks the range from minimum to maximum.
 */
#include "SliderTickMarks.h"

#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

#include "Contrast.h"

namespace slider_ticks {

namespace {

constexpr double kMinimumContrast = 4.5;
constexpr double kGraphicsContrast = 3.0;

// The step between marks: the option's interval, else one that leaves at least 3 pixels between marks.
// Measured from the minimum: positions below it all come out as 0, whatever their distance.
int Interval(const QStyleOptionSlider& option, int span) {
    int interval = option.tickInterval;
    if (interval <= 0) {
        interval = option.singleStep;
        const long next = static_cast<long>(option.minimum) + interval;
        const int spacing =
            QStyle::sliderPositionFromValue(option.minimum, option.maximum,
                                            static_cast<int>(std::min<long>(next, option.maximum)), span) -
            QStyle::sliderPositionFromValue(option.minimum, option.maximum, option.minimum, span);
        // With a range of 0 to 100, a single step of 1 and a span of 200, neighbours are 2 pixels
        // apart, so the page step is used instead.
        if (spacing < 3) interval = option.pageStep;
    }
    // Draw adds this to its loop value, so a step of zero would never finish.
    return std::max(interval, 1);
}

}  // namespace

QColor Color(const QPalette& palette, bool focused) {
    const QColor highlight = palette.color(QPalette::Highlight);
    // Focus shows as the highlight colour only where that stands out enough from the window;
    // otherwise focused and unfocused marks share the subdued ink.
    if (focused && contrast::Ratio(highlight, palette.color(QPalette::Window)) >= kGraphicsContrast) {
        return highlight;
    }
    return contrast::SubduedInk(palette.color(QPalette::WindowText), palette.color(QPalette::Window),
                                kMinimumContrast);
}

void Draw(const QStyle& style, const QStyleOptionSlider& option, QPainter& painter, const QWidget* widget) {
    const bool horizontal = option.orientation == Qt::Horizontal;
    const bool above = (option.tickPosition & QSlider::TicksAbove) != 0;
    const bool below = (option.tickPosition & QSlider::TicksBelow) != 0;
    if (!above && !below) return;

    const QRect rect = option.rect;
    const int handle = style.pixelMetric(QStyle::PM_SliderLength, &option, widget);
    const int offset = style.pixelMetric(QStyle::PM_SliderTickmarkOffset, &option, widget);
    const int length = std::max(offset, 3);
    // The handle's centre travels this far, not the full length: with width 210 and handle 10 the
    // span is 200, and value 50 of 0 to 100 lands at 100 + 5 = 105.
    const int span = (horizontal ? rect.width() : rect.height()) - handle;
    const int interval = Interval(option, span);

    painter.save();
    painter.setPen(QPen(Color(option.palette, (option.state & QStyle::State_HasFocus) != 0), 1));
    // The bound runs past the maximum by one less than the interval, so the maximum gets its mark
    // even when the interval does not divide the range: 0 to 10 by 4 visits 0, 4, 8 and 12, the
    // last clamped to 10.
    for (long value = option.minimum; value <= option.maximum + static_cast<long>(interval) - 1;
         value += interval) {
        const int clamped = static_cast<int>(std::min<long>(value, option.maximum));
        const int position = QStyle::sliderPositionFromValue(option.minimum, option.maximum, clamped, span,
                                                             option.upsideDown) +
                             handle / 2;
        // The end marks reach a pixel further out, as the usual styles draw them.
        const int start = (clamped == option.minimum || clamped == option.maximum) ? 1 : 2;
        if (horizontal) {
            const int x = rect.left() + position;
            if (above) painter.drawLine(x, rect.top() + start, x, rect.top() + length);
            if (below) painter.drawLine(x, rect.bottom() - start, x, rect.bottom() - length);
        } else {
            const int y = rect.top() + position;
            if (above) painter.drawLine(rect.left() + start, y, rect.left() + length, y);
            if (below) painter.drawLine(rect.right() - start, y, rect.right() - length, y);
        }
    }
    painter.restore();
}

}  // namespace slider_ticks
