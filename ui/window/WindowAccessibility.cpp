#include "WindowAccessibility.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <string>

#include "AccessibleBuddyLabel.h"
#include "AccessibleLineEdit.h"
#include "AccessibleSlider.h"
#include "Announce.h"
#include "SpokenText.h"

namespace {

QString WidthName(int position) {
    return QString::fromStdString(trace::WidthTrackName(static_cast<float>(position)));
}

QString LengthName(int position) {
    return QString::fromStdString(trace::LengthTrackName(static_cast<float>(position)));
}

// The result line in words: "Resistance 48.57m Ohm" is read as "48.57 m Ohm" otherwise.
QString ResultInWords(const QLineEdit& edit) {
    return QString::fromStdString(trace::SpokenResistanceLine(edit.text().toStdString()));
}

// Qt's accessibility cache owns what a factory returns and deletes it with its object.
QAccessibleInterface* WindowControls(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    const QString name = widget->objectName();
    if (auto* slider = qobject_cast<QSlider*>(widget)) {
        if (name == QLatin1String("WidthTrack")) return new AccessibleSlider(slider, WidthName);
        if (name == QLatin1String("lengthtrack")) return new AccessibleSlider(slider, LengthName);
        return new AccessibleSlider(slider);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return new AccessibleLineEdit(edit, name == QLatin1String("Edit1") ? ResultInWords : nullptr);
    }
    if (auto* label = qobject_cast<QLabel*>(widget);
        label != nullptr && qobject_cast<QSlider*>(label->buddy())) {
        return new AccessibleBuddyLabel(label);
    }
    // By class name, as Qt's own factories recognise their widgets: the form need not be known here.
    if (className == QLatin1String("TForm1")) return new QAccessibleWidget(widget, QAccessible::Window);
    if (name == QLatin1String(kAnnouncementName))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

}  // namespace

void InstallWindowAccessibility() {
    // Removing first keeps one entry however many windows are made (the tests make many).
    QAccessible::removeFactory(WindowControls);
    QAccessible::installFactory(WindowControls);
}
