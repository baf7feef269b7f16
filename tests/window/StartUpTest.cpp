#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

#include <string>

#include "Answer.h"
#include "Expected.h"
#include "TraceCalc.h"
#include "WindowFixture.h"

namespace {

TEST(StartUp, TheLayoutsPlaceholderTextsAreGoneBeforeTheWindowIsShown) {
    TForm1 form;  // never shown
    const expected::WindowTexts start = expected::Shown("1oz-20mil-50mm");
    EXPECT_EQ(form.findChild<QComboBox*>(QStringLiteral("ThicknessBox"))->currentText().toStdString(),
              start.thickness);
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("widthlabel"))->text().toStdString(), start.width);
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lengthlabel"))->text().toStdString(), start.length);
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text().toStdString(), start.result);
}

TEST_F(Window, StartsInTheDocumentedState) {
    EXPECT_EQ(form.objectName(), "Form1");
    EXPECT_EQ(form.windowTitle(), "Halvrin 1.0");
    EXPECT_EQ(form.size(), QSize(222, 158));
    EXPECT_EQ(form.pos(), QPoint(192, 107));
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "fixed size";
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowSystemMenuHint);

    EXPECT_EQ(Label1->text(), "Copper thickness");
    EXPECT_EQ(BoxText(), "1 ounce = 35um");
    EXPECT_EQ(ThicknessBox->count(), 5);
    EXPECT_EQ(WidthTrack->value(), 20);
    EXPECT_EQ(lengthtrack->value(), 50);
    const expected::WindowTexts start = expected::Shown("1oz-20mil-50mm");
    EXPECT_EQ(WidthLabel(), start.width);
    EXPECT_EQ(LengthLabel(), start.length);
    EXPECT_EQ(Result(), start.result);
}

// `halvrin` without inputs answers for the window's start: the same weight, width and length, the same line.
TEST_F(Window, TheCommandLineStartsWhereTheWindowDoes) {
    const cli::Question start = cli::StartQuestion();
    EXPECT_EQ(start.thicknessMm, *trace::ThicknessForIndex(ThicknessBox->currentIndex()));
    EXPECT_EQ(start.widthMil, static_cast<float>(WidthTrack->value()));
    EXPECT_EQ(start.lengthMm, static_cast<float>(lengthtrack->value()));
    std::string line;
    cli::AppendText(line, cli::Calculate(start).answer, ".", "\n");
    EXPECT_EQ(line, Result());
}

// The tests, the bench and the domain dump walk the calculator's domain from the model's constants; the
// sliders must reach exactly that far and no further.
TEST_F(Window, SlidersSpanTheModelsDomain) {
    EXPECT_EQ(WidthTrack->minimum(), trace::kWidthMilRange.First);
    EXPECT_EQ(WidthTrack->maximum(), trace::kWidthMilRange.Last);
    EXPECT_EQ(lengthtrack->minimum(), trace::kLengthMmRange.First);
    EXPECT_EQ(lengthtrack->maximum(), trace::kLengthMmRange.Last);
}

TEST_F(Window, TabVisitsTheControlsInOrder) {
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ThicknessBox->setFocus();
    for (QWidget* next : std::initializer_list<QWidget*>{WidthTrack, lengthtrack, Edit1, ThicknessBox}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->focusProxy() ? QApplication::focusWidget()->focusProxy()
                                                            : QApplication::focusWidget(),
                  next);
    }
}

// What a user sees must not be cut: every text whole, every control inside the window.
TEST_F(Window, EveryTextAndControlIsWhole) {
    const QRect client = form.rect();
    for (QWidget* control : std::initializer_list<QWidget*>{Label1, ThicknessBox, WidthTrack, lengthtrack,
                                                            widthlabel, lengthlabel, Edit1}) {
        EXPECT_TRUE(client.contains(control->geometry())) << control->objectName().toStdString();
    }

    // The widest texts each control can show.
    for (int row = 0; row < ThicknessBox->count(); ++row) {
        ThicknessBox->setCurrentIndex(row);
        const QLineEdit* edit = ThicknessBox->lineEdit();
        const int textWidth = edit->fontMetrics().horizontalAdvance(ThicknessBox->itemText(row));
        EXPECT_LE(textWidth + 4, edit->contentsRect().width()) << ThicknessBox->itemText(row).toStdString();
    }
    KeyTo(WidthTrack, 200);
    KeyTo(lengthtrack, 100);
    ASSERT_EQ(WidthLabel(), "width 200mil = 5.00mm");
    for (QLabel* label : {Label1, widthlabel, lengthlabel}) {
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
        EXPECT_GE(label->height(), label->sizeHint().height()) << label->objectName().toStdString();
        EXPECT_TRUE(client.contains(label->geometry())) << label->objectName().toStdString();
    }
    const int resultWidth = Edit1->fontMetrics().horizontalAdvance(QStringLiteral("Resistance 485.71m Ohm"));
    EXPECT_LE(resultWidth + 4, Edit1->contentsRect().width());
}

TEST_F(Window, EachSlidersThumbIsFullyVisibleAtBothEnds) {
    for (QSlider* slider : {WidthTrack, lengthtrack}) {
        for (const auto key : {Qt::Key_Home, Qt::Key_End}) {
            QTest::keyClick(slider, key);
            const QRect handle = HandleRect(slider);
            const QRect inWindow(slider->mapTo(&form, handle.topLeft()), handle.size());
            EXPECT_TRUE(form.rect().contains(inWindow)) << slider->objectName().toStdString() << ' ' << key;
        }
    }
}

TEST_F(Window, TheResultCanBeSelectedAndCopiedButNotEdited) {
    QTest::keyClicks(Edit1, "123");
    QTest::keyClick(Edit1, Qt::Key_Backspace);
    const std::string start = expected::Shown("1oz-20mil-50mm").result;
    EXPECT_EQ(Result(), start);
    QTest::keyClick(Edit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Edit1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), start);
}

// What keeps the start-up cheap: every control draws with the program's one style object (a style of
// their own would be a second copy of the desktop's), and the window's font is the program's, so setting
// up the controls matches no other font. A second window finds both in place.
TEST(StartUp, ControlsShareTheProgramsStyleAndFont) {
    for (int window = 0; window < 2; ++window) {
        TForm1 form;
        EXPECT_EQ(form.font(), QGuiApplication::font());
        for (const QWidget* control : form.findChildren<QWidget*>()) {
            EXPECT_EQ(control->style(), QApplication::style()) << control->objectName().toStdString();
            EXPECT_EQ(control->font(), form.font()) << control->objectName().toStdString();
        }
    }
}

}  // namespace
