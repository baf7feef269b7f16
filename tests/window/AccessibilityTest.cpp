#include <QAccessible>
#include <QApplication>

#include "WindowFixture.h"

namespace {

std::string Announced(QWidget* widget, QAccessible::Text what) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible != nullptr ? accessible->text(what).toStdString() : "<no accessible interface>";
}

// What labels a control for assistive technology: on Linux an editable box's name is its text, and the
// label comes through the labelled-by relation to its buddy.
std::string LabelledBy(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (accessible == nullptr) return "<no accessible interface>";
    const auto relations = accessible->relations(QAccessible::Label);
    return relations.isEmpty() ? "<no label>"
                               : relations.first().first->text(QAccessible::Name).toStdString();
}

TEST_F(Window, EveryControlHasANameAScreenReaderCanAnnounce) {
    EXPECT_EQ(ThicknessBox->accessibleName().toStdString(), "Copper thickness");
    EXPECT_EQ(LabelledBy(ThicknessBox), "Copper thickness");
    EXPECT_EQ(Announced(ThicknessBox, QAccessible::Value), "1 ounce = 35um");
    EXPECT_EQ(Announced(WidthTrack, QAccessible::Name), "Trace width 20mil = 0.50mm");
    EXPECT_EQ(Announced(lengthtrack, QAccessible::Name), "Trace length 50mm");
    EXPECT_EQ(Announced(Edit1, QAccessible::Name), "Resistance");
    EXPECT_EQ(Announced(Edit1, QAccessible::Value), "Resistance 48.57m Ohm");
}

TEST_F(Window, SliderNamesFollowTheirValues) {
    KeyTo(WidthTrack, 40);
    KeyTo(lengthtrack, 100);
    EXPECT_EQ(Announced(WidthTrack, QAccessible::Name), "Trace width 40mil = 1.00mm");
    EXPECT_EQ(Announced(lengthtrack, QAccessible::Name), "Trace length 100mm");
}

}  // namespace
