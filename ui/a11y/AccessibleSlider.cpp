#include "AccessibleSlider.h"

#include <QSlider>

#include <algorithm>
#include <cmath>

AccessibleSlider::AccessibleSlider(QSlider* slider, NameForPosition name)
    : QAccessibleWidget(slider, QAccessible::Slider), name_(name) {}

QSlider* AccessibleSlider::slider() const {
    return static_cast<QSlider*>(widget());
}

void* AccessibleSlider::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleSlider::text(QAccessible::Text what) const {
    if (what == QAccessible::Name && name_ != nullptr) return name_(slider()->sliderPosition());
    if (what == QAccessible::Value) return QString::number(slider()->sliderPosition());
    return QAccessibleWidget::text(what);
}

QVariant AccessibleSlider::currentValue() const {
    return slider()->sliderPosition();
}

// setSliderPosition() is the path of a drag: with tracking on it triggers the SliderMove action, which
// the program hears, then takes the value. For the position the slider already has (or without tracking)
// it triggers nothing, so the action is triggered here, as a key that leaves the thumb in place does.
void AccessibleSlider::setCurrentValue(const QVariant& value) {
    QSlider& target = *slider();
    bool isNumber = false;
    const double wanted = value.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(wanted) || !target.isEnabled()) return;
    const int position = static_cast<int>(std::lround(
        std::clamp(wanted, static_cast<double>(target.minimum()), static_cast<double>(target.maximum()))));
    const bool triggers = position != target.sliderPosition() && target.hasTracking();
    target.setSliderPosition(position);
    if (!triggers) target.triggerAction(QAbstractSlider::SliderMove);
}

QVariant AccessibleSlider::maximumValue() const {
    return slider()->maximum();
}
QVariant AccessibleSlider::minimumValue() const {
    return slider()->minimum();
}
QVariant AccessibleSlider::minimumStepSize() const {
    return slider()->singleStep();
}
