#pragma once

#include <QAccessibleWidget>

class QSlider;

// How assistive technology sees a slider, in place of Qt's own: its name can follow its position, and a
// value set through the interface moves the slider as the user's own drag does, so the program's handler
// for the user's moves runs for it exactly once (Qt's own sets the value as a program would, and no
// handler runs; so in Qt 6.4.2 and still in 6.8.2).
class AccessibleSlider : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    // The name for a position, in words; nullptr keeps the widget's own name.
    using NameForPosition = QString (*)(int position);

    explicit AccessibleSlider(QSlider* slider, NameForPosition name = nullptr);

    void* interface_cast(QAccessible::InterfaceType type) override;
    [[nodiscard]] QString text(QAccessible::Text what) const override;

    // QAccessibleValueInterface
    [[nodiscard]] QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    [[nodiscard]] QVariant maximumValue() const override;
    [[nodiscard]] QVariant minimumValue() const override;
    [[nodiscard]] QVariant minimumStepSize() const override;

private:
    [[nodiscard]] QSlider* slider() const;

    NameForPosition name_;
};
