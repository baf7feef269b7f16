#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>

#include <cmath>
#include <limits>

#include "Expected.h"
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
    EXPECT_EQ(Announced(ThicknessBox->lineEdit(), QAccessible::Name), "Copper thickness");
    EXPECT_EQ(Announced(WidthTrack, QAccessible::Name), "Trace width 20 mil, 0.50 millimetres");
    EXPECT_EQ(Announced(lengthtrack, QAccessible::Name), "Trace length 50 millimetres");
    EXPECT_EQ(Announced(Edit1, QAccessible::Name), "Resistance");
    EXPECT_EQ(Announced(Edit1, QAccessible::Value), expected::Shown("1oz-20mil-50mm").result);
    EXPECT_EQ(Announced(Edit1, QAccessible::Description), "resistance 48.57 milliohm");
    // A screen reader reads a slider's label rather than its name: the label speaks as the slider does,
    // and its text is what it shows.
    EXPECT_EQ(Announced(widthlabel, QAccessible::Name), "Trace width 20 mil, 0.50 millimetres");
    EXPECT_EQ(Announced(widthlabel, QAccessible::Value), expected::Shown("1oz-20mil-50mm").width);
    EXPECT_EQ(LabelledBy(WidthTrack), "Trace width 20 mil, 0.50 millimetres");
    EXPECT_EQ(Announced(&form, QAccessible::Name), "Halvrin 1.0");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&form)->role(), QAccessible::Window);
    for (QWidget* control :
         {static_cast<QWidget*>(ThicknessBox), static_cast<QWidget*>(ThicknessBox->lineEdit()),
          static_cast<QWidget*>(WidthTrack), static_cast<QWidget*>(lengthtrack), static_cast<QWidget*>(Edit1),
          static_cast<QWidget*>(&form)}) {
        EXPECT_FALSE(Announced(control, QAccessible::Description).empty())
            << control->objectName().toStdString();
    }
}

TEST_F(Window, SliderNamesFollowTheirValues) {
    KeyTo(WidthTrack, 40);
    KeyTo(lengthtrack, 100);
    EXPECT_EQ(Announced(WidthTrack, QAccessible::Name), "Trace width 40 mil, 1.00 millimetres");
    EXPECT_EQ(Announced(lengthtrack, QAccessible::Name), "Trace length 100 millimetres");
    EXPECT_EQ(Announced(Edit1, QAccessible::Description), "resistance 48.57 milliohm");
}

// No screen reader runs here, so nothing is built for one: no announcement widget after any change.
TEST_F(Window, BuildsNoAnnouncementWithoutAScreenReader) {
    ASSERT_FALSE(QAccessible::isActive());
    KeyTo(WidthTrack, 30);
    TypeIntoBox(QStringLiteral("2"));
    EXPECT_EQ(form.findChild<QWidget*>(QStringLiteral("Announcement")), nullptr);
}

QAccessibleValueInterface* ValueOf(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->valueInterface();
}

// A value set through the accessibility interface is the user's: the slider's handler (connected to
// actionTriggered) runs once per set, also for the position the slider already has, and the label, the
// name and the result follow. A value between two positions goes to the nearer one (a half goes up), one
// beyond the ends to the end.
TEST_F(Window, ValueSetThroughAccessibilityRunsTheHandlerOnce) {
    QSignalSpy widthRuns(WidthTrack, &QSlider::actionTriggered);
    QSignalSpy lengthRuns(lengthtrack, &QSlider::actionTriggered);
    struct Step {
        QSlider* slider;
        QVariant value;
        const char* shown;  // the row of the shared table the window then shows
    };
    const Step steps[] = {
        {WidthTrack, 100, "1oz-100mil-50mm"}, {WidthTrack, 100, "1oz-100mil-50mm"},  // where it is
        {WidthTrack, 4.6, "1oz-5mil-50mm"},                                          // rounded,
        {WidthTrack, 20.5, "1oz-21mil-50mm"},                                        // not cut
        {WidthTrack, 4.4, "1oz-4mil-50mm"},   {lengthtrack, 1e9, "1oz-4mil-100mm"},  // clamped
        {lengthtrack, -7, "1oz-4mil-5mm"},
    };
    int widthSets = 0;
    int lengthSets = 0;
    for (const auto& [slider, value, shown] : steps) {
        const expected::WindowTexts texts = expected::Shown(shown);
        ValueOf(slider)->setCurrentValue(value);
        (slider == WidthTrack ? widthSets : lengthSets) += 1;
        EXPECT_EQ(widthRuns.count(), widthSets) << value.toString().toStdString();
        EXPECT_EQ(lengthRuns.count(), lengthSets) << value.toString().toStdString();
        EXPECT_EQ(WidthLabel(), texts.width) << shown;
        EXPECT_EQ(LengthLabel(), texts.length) << shown;
        EXPECT_EQ(Result(), texts.result) << shown;
        EXPECT_EQ(ValueOf(slider)->currentValue().toInt(), slider->value());
    }
    // Not numbers: nothing happens.
    for (const QVariant& junk : {QVariant(QStringLiteral("wide")), QVariant(std::nan("")),
                                 QVariant(std::numeric_limits<double>::infinity())}) {
        ValueOf(WidthTrack)->setCurrentValue(junk);
    }
    EXPECT_EQ(widthRuns.count(), widthSets);
    EXPECT_EQ(WidthLabel(), expected::Shown("1oz-4mil-5mm").width);
}

// Text changed through the accessibility interface is typed text: the box's handler (reached through
// ComboAutoComplete::edited) runs once per change and the result follows; a change that changes nothing
// runs nothing, as a key that changes nothing does.
TEST_F(Window, BoxTextChangedThroughAccessibilityRunsTheHandlerOnce) {
    auto* completion = ThicknessBox->findChild<ComboAutoComplete*>();
    ASSERT_NE(completion, nullptr);
    QSignalSpy runs(completion, &ComboAutoComplete::edited);
    QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(ThicknessBox->lineEdit());
    QAccessibleEditableTextInterface* editable = edit->editableTextInterface();
    ASSERT_NE(editable, nullptr);

    editable->replaceText(0, edit->textInterface()->characterCount(), QStringLiteral("9 ounce = 300um"));
    const expected::WindowTexts nineOunce = expected::Shown("9oz-20mil-50mm");
    EXPECT_EQ(runs.count(), 1);
    EXPECT_EQ(BoxText(), nineOunce.thickness);
    EXPECT_EQ(Result(), nineOunce.result);

    editable->deleteText(9, 15);  // "9 ounce =": no entry; the thickness stays
    EXPECT_EQ(runs.count(), 2);
    EXPECT_EQ(Result(), nineOunce.result);

    editable->insertText(9, QStringLiteral(" 300um"));
    EXPECT_EQ(runs.count(), 3);
    EXPECT_EQ(BoxText(), "9 ounce = 300um");

    edit->setText(QAccessible::Value, QStringLiteral("2 ounce = 70um"));
    EXPECT_EQ(runs.count(), 4);
    EXPECT_EQ(Result(), expected::Shown("2oz-20mil-50mm").result);

    editable->insertText(3, QString());  // nothing to insert
    editable->deleteText(5, 5);          // nothing to delete
    EXPECT_EQ(runs.count(), 4);

    editable->replaceText(0, -1, QString(1000, QLatin1Char('9')));  // capped as typing is
    EXPECT_EQ(runs.count(), 5);
    EXPECT_EQ(ThicknessBox->lineEdit()->text().size(), ThicknessBox->lineEdit()->maxLength());
    EXPECT_EQ(Result(), expected::Shown("2oz-20mil-50mm").result);
}

// The result is read-only for assistive technology as for the keyboard: no editing interface, and a
// value written through the generic text call changes nothing.
TEST_F(Window, ResultStaysReadOnlyThroughAccessibility) {
    QAccessibleInterface* result = QAccessible::queryAccessibleInterface(Edit1);
    EXPECT_EQ(result->editableTextInterface(), nullptr);
    EXPECT_TRUE(result->state().readOnly);
    EXPECT_FALSE(result->state().editable);
    result->setText(QAccessible::Value, QStringLiteral("Resistance 0 Ohm"));
    EXPECT_EQ(Result(), expected::Shown("1oz-20mil-50mm").result);
    ASSERT_NE(result->textInterface(), nullptr);
    EXPECT_EQ(result->textInterface()->characterCount(), 21);
}

}  // namespace
