#include "PagingSliderStyle.h"

#include <QApplication>

void PagingSliderStyle::UseForApplication() {
    QStyle* current = QApplication::style();
    if (dynamic_cast<PagingSliderStyle*>(current) != nullptr) return;
    // The proxy adopts the current style as its base; the application adopts the proxy and deletes both
    // when it ends.
    QApplication::setStyle(new PagingSliderStyle(current));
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
