#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

#include "ComboAutoComplete.h"
#include "Halvrin1.h"

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// The real window, shown, with its controls found by the names the layout gives them.
class Window : public ::testing::Test {
protected:
    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ASSERT_NE(ThicknessBox, nullptr);
        ASSERT_NE(WidthTrack, nullptr);
        ASSERT_NE(lengthtrack, nullptr);
        ASSERT_NE(widthlabel, nullptr);
        ASSERT_NE(lengthlabel, nullptr);
        ASSERT_NE(Edit1, nullptr);
    }

    [[nodiscard]] std::string Result() const { return Edit1->text().toStdString(); }
    [[nodiscard]] std::string WidthLabel() const { return widthlabel->text().toStdString(); }
    [[nodiscard]] std::string LengthLabel() const { return lengthlabel->text().toStdString(); }
    [[nodiscard]] std::string BoxText() const { return ThicknessBox->currentText().toStdString(); }

public:
    // Moves a slider the way a user on the keyboard would: Home or End, then arrow keys.
    static void KeyTo(QSlider* slider, int position) {
        const bool fromTop = position - slider->minimum() > slider->maximum() - position;
        QTest::keyClick(slider, fromTop ? Qt::Key_End : Qt::Key_Home);
        const int steps = fromTop ? slider->maximum() - position : position - slider->minimum();
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(slider, fromTop ? Qt::Key_Left : Qt::Key_Right);
    }

    // Where the slider's thumb is drawn, in the slider's coordinates.
    static QRect HandleRect(const QSlider* slider) {
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->sliderPosition();
        option.sliderValue = slider->value();
        option.tickPosition = slider->tickPosition();
        option.tickInterval = slider->tickInterval();
        return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    }

protected:
    // Picks an entry with the mouse from the open drop-down list.
    void PickFromList(int row) {
        ThicknessBox->showPopup();
        QAbstractItemView* view = ThicknessBox->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        const QPoint centre = view->visualRect(view->model()->index(row, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
        ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }, 2000));
    }

    void TypeIntoBox(const QString& text) { QTest::keyClicks(ThicknessBox, text); }
    void ClearBox() {
        ThicknessBox->lineEdit()->selectAll();
        QTest::keyClick(ThicknessBox, Qt::Key_Backspace);
    }

    TForm1 form;
    QComboBox* ThicknessBox = form.findChild<QComboBox*>(QStringLiteral("ThicknessBox"));
    QLabel* Label1 = form.findChild<QLabel*>(QStringLiteral("Label1"));
    QSlider* WidthTrack = form.findChild<QSlider*>(QStringLiteral("WidthTrack"));
    QSlider* lengthtrack = form.findChild<QSlider*>(QStringLiteral("lengthtrack"));
    QLabel* widthlabel = form.findChild<QLabel*>(QStringLiteral("widthlabel"));
    QLabel* lengthlabel = form.findChild<QLabel*>(QStringLiteral("lengthlabel"));
    QLineEdit* Edit1 = form.findChild<QLineEdit*>(QStringLiteral("Edit1"));
};
