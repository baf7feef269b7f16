#pragma once

#include <QProxyStyle>

// A click on a slider's channel pages towards the click, as Windows track bars do, whatever the desktop's
// style would otherwise make of it (some jump straight to the pointer). The tick marks are drawn here too,
// in a colour that stays readable on light and dark palettes.
class PagingSliderStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // Puts this behaviour over the application's own style, once: every widget keeps sharing that one style
    // object, where a style set on the sliders alone would make and keep a second copy of the desktop's.
    static void UseForApplication();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};
