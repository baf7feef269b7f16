#pragma once

#include <QAccessibleWidget>

class QLabel;

// A label that names a control for a screen reader, which reads the label rather than the control's own
// name: it says what the control is called ("Trace width 21 mil, 0.53 millimetres"), in words, while the
// label shows its terse text ("width 21mil = 0.53mm").
class AccessibleBuddyLabel : public QAccessibleWidget {
  public:
    explicit AccessibleBuddyLabel(QLabel* label);

    [[nodiscard]] QString text(QAccessible::Text what) const override;
    [[nodiscard]] QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override;

  private:
    [[nodiscard]] QAccessibleInterface* Buddy() const;
};
