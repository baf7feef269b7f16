/*
 * Wraps the application's style, changes which mouse buttons page or jump a slider, and paints
 * tick marks after the wrapped style has painted the rest. Other hints and controls go to the
 * wrapped style unchanged.
 */
#include "PagingSliderStyle.h"

#include <QApplication>
#include <QStyleOptionSlider>

#include "SliderTickMarks.h"

void PagingSliderStyle::UseForApplication() {
    QStyle* current = QApplication::style();
    // A second call would otherwise wrap the proxy in another proxy.
    if (dynamic_cast<PagingSliderStyle*>(current) != nullptr) return;
    // The proxy adopts the current style as its base, the application the proxy: both end with it.
    auto* proxy = new PagingSliderStyle(current);
    proxy->setParent(QCoreApplication::instance());
    // The old style survives this switch: setStyle() deletes it only while the application is its
    // parent, and the proxy's constructor has already taken that place.
    QApplication::setStyle(proxy);
}

int PagingSliderStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const {
    switch (hint) {
        case SH_Slider_PageSetButtons:
            return Qt::LeftButton;
        case SH_Slider_AbsoluteSetButtons:
            return Qt::MiddleButton;
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

void PagingSliderStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                           QPainter* painter, const QWidget* widget) const {
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_Slider || slider == nullptr || (slider->subControls & SC_SliderTickmarks) == 0) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The caller's option is const, so the flag comes off a copy; left on, the base style could
    // draw its own marks as well.
    QStyleOptionSlider rest(*slider);
    rest.subControls &= ~SubControls(SC_SliderTickmarks);
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
    slider_ticks::Draw(*this, *slider, *painter, widget);
}
