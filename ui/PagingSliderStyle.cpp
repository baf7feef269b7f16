#include "PagingSliderStyle.h"

#include <QApplication>

void PagingSliderStyle::UseForApplication() {
    QStyle* current = QApplication::style();
    if (dynamic_cast<PagingSliderStyle*>(current) != nullptr) return;
    // The proxy adopts the current style as its base, the application the proxy: both end with it.
    auto* proxy = new PagingSliderStyle(current);
    proxy->setParent(QCoreApplication::instance());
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
