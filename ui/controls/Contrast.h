#pragma once

#include <QColor>

// Contrast as WCAG 2 defines it, from the relative luminance of sRGB colours: 1 (none) to 21 (black on
// white).
namespace contrast {

double RelativeLuminance(const QColor& color);
double Ratio(const QColor& a, const QColor& b);

// The colour between `ink` and `background`, as close to the background as it may be while keeping `minimum`
// contrast against it; `ink` itself when even that falls short.
QColor SubduedInk(const QColor& ink, const QColor& background, double minimum);

}  // namespace contrast
