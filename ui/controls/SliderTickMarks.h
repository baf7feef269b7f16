#pragma once

class QColor;
class QPainter;
class QPalette;
class QStyle;
class QStyleOptionSlider;
class QWidget;

// A slider's tick marks drawn in a colour taken from the window's palette, light or dark, that keeps them
// visible: some styles draw them barely darker than the window (about 1.2:1 on a dark desktop).
namespace slider_ticks {

// The window text eased towards the window (lighter than dark text, darker than light text), so the marks
// stay quieter than the labels, but at least 4.5:1 against the window (WCAG asks 3:1 of graphics). A slider
// with the keyboard focus shows its marks in the highlight colour, as the usual style does, where that
// colour reaches 3:1.
QColor Color(const QPalette& palette, bool focused);

// Draws the marks where `style` puts the handle for each value, on the side(s) the option asks for.
void Draw(const QStyle& style, const QStyleOptionSlider& option, QPainter& painter, const QWidget* widget);

}  // namespace slider_ticks
