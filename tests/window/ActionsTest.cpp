#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "AppStyleGuard.h"
#include "Expected.h"
#include "TraceCalc.h"
#include "WindowFixture.h"

namespace {

std::string LineFor(float thicknessMm, int widthMil, int lengthMm) {
    return trace::ResistanceLine(
        trace::Resistance(thicknessMm, static_cast<float>(widthMil), static_cast<float>(lengthMm)), ".");
}

// A user's actions, and the three texts the window shows after them.
struct Step {
    enum Kind { PickRow, BoxDown, WidthTo, LengthTo, FocusKey } kind;
    int value;  // the row, the count of Down presses, the slider position, or the Qt::Key for the focus
                // widget
};

struct ActionCase {
    const char* name;
    std::vector<Step> steps;
    const char* shown;  // the row of the shared table the window then shows
};

void PrintTo(const ActionCase& c, std::ostream* os) {
    *os << c.name;
}

class Actions : public Window, public ::testing::WithParamInterface<ActionCase> {
protected:
    void Run(const Step& step) {
        switch (step.kind) {
            case Step::PickRow:
                PickFromList(step.value);
                break;
            case Step::BoxDown:
                for (int i = 0; i < step.value; ++i)
                    QTest::keyClick(ThicknessBox, Qt::Key_Down);
                break;
            case Step::WidthTo:
                KeyTo(WidthTrack, step.value);
                break;
            case Step::LengthTo:
                KeyTo(lengthtrack, step.value);
                break;
            case Step::FocusKey:
                QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(step.value));
                break;
        }
    }
};

TEST_P(Actions, ShowTheirTexts) {
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ThicknessBox->setFocus();
    for (const Step& step : GetParam().steps) {
        Run(step);
        if (HasFatalFailure()) return;
    }
    const expected::WindowTexts texts = expected::Shown(GetParam().shown);
    EXPECT_EQ(WidthLabel(), texts.width);
    EXPECT_EQ(LengthLabel(), texts.length);
    EXPECT_EQ(Result(), texts.result);
}

INSTANTIATE_TEST_SUITE_P(
    Users, Actions,
    ::testing::Values(
        ActionCase{"NineOunceFromTheListChangesOnlyTheResult", {{Step::PickRow, 4}}, "9oz-20mil-50mm"},
        ActionCase{
            "LongestNarrowestGivesTheLargest", {{Step::LengthTo, 100}, {Step::WidthTo, 4}}, "1oz-4mil-100mm"},
        ActionCase{"WidthFiveRoundsItsHalfUp", {{Step::WidthTo, 5}}, "1oz-5mil-50mm"},
        ActionCase{"ThickestWidestShortestGivesTheSmallest",
                   {{Step::BoxDown, 4}, {Step::WidthTo, 200}, {Step::LengthTo, 5}},
                   "9oz-200mil-5mm"},
        ActionCase{"TheKeyboardAloneReachesEveryInput",
                   {{Step::BoxDown, 4},
                    {Step::FocusKey, Qt::Key_Tab},
                    {Step::FocusKey, Qt::Key_End},
                    {Step::FocusKey, Qt::Key_Tab},
                    {Step::FocusKey, Qt::Key_Home}},
                   "9oz-200mil-5mm"}),
    [](const ::testing::TestParamInfo<ActionCase>& param) { return std::string(param.param.name); });

TEST_F(Window, TextThatMatchesNoEntryKeepsTheLastThickness) {
    PickFromList(1);
    const std::string twoOunce = Result();
    ASSERT_EQ(twoOunce, LineFor(0.07F, 20, 50));
    ClearBox();
    TypeIntoBox("zz");
    EXPECT_EQ(BoxText(), "zz");
    EXPECT_EQ(ComboAutoComplete::SelectedIndex(*ThicknessBox), -1);
    EXPECT_EQ(Result(), twoOunce);
    EXPECT_EQ(WidthLabel(), expected::Shown("2oz-20mil-50mm").width);
    EXPECT_EQ(LengthLabel(), "length 50mm");
    // The last thickness stays in force for later changes too.
    KeyTo(WidthTrack, 40);
    EXPECT_EQ(Result(), LineFor(0.07F, 40, 50));
}

TEST_F(Window, TypingCompletesToTheFirstEntryThatBeginsWithIt) {
    ClearBox();
    TypeIntoBox("9");
    const expected::WindowTexts nineOunce = expected::Shown("9oz-20mil-50mm");
    EXPECT_EQ(BoxText(), nineOunce.thickness);
    EXPECT_EQ(ThicknessBox->lineEdit()->selectedText(), " ounce = 300um") << "the completed tail is selected";
    EXPECT_EQ(Result(), nineOunce.result);

    ClearBox();
    TypeIntoBox("2 OUN");
    EXPECT_EQ(BoxText(), "2 ounce = 70um") << "any case completes, the entry's own text stays";
    EXPECT_EQ(Result(), LineFor(0.07F, 20, 50));
}

TEST_F(Window, DeletingOrPastingCompletesNothing) {
    ClearBox();
    TypeIntoBox("6");
    ASSERT_EQ(Result(), LineFor(0.2F, 20, 50));
    QTest::keyClick(ThicknessBox, Qt::Key_Backspace);  // removes the completed tail
    EXPECT_EQ(BoxText(), "6");
    EXPECT_EQ(Result(), LineFor(0.2F, 20, 50));

    ClearBox();
    QApplication::clipboard()->setText(QStringLiteral("3 oun"));
    QTest::keyClick(ThicknessBox, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(BoxText(), "3 oun");
    EXPECT_EQ(Result(), LineFor(0.2F, 20, 50));

    ClearBox();
    QApplication::clipboard()->setText(QStringLiteral("3 ounce = 105um"));
    QTest::keyClick(ThicknessBox, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Result(), LineFor(0.105F, 20, 50)) << "a pasted entry's exact text selects it";

    ClearBox();
    QApplication::clipboard()->setText(QStringLiteral("1 OUNCE = 35UM"));
    QTest::keyClick(ThicknessBox, Qt::Key_V, Qt::ControlModifier);
    const expected::WindowTexts oneOunce = expected::Shown("1oz-20mil-50mm");
    EXPECT_EQ(Result(), oneOunce.result) << "an entry's text in another case selects it too";
    EXPECT_EQ(BoxText(), oneOunce.thickness) << "and shows as the list writes it";
}

TEST_F(Window, APasteFromTheMenuAfterARejectedKeyDoesNotComplete) {
    ClearBox();
    QApplication::clipboard()->setText(QString(64, QLatin1Char('x')));
    QTest::keyClick(ThicknessBox, Qt::Key_V, Qt::ControlModifier);  // fills the box to its cap
    QTest::keyClick(ThicknessBox, Qt::Key_3);                       // refused: the box is full
    QApplication::clipboard()->setText(QStringLiteral("3 oun"));
    ThicknessBox->lineEdit()->selectAll();
    ThicknessBox->lineEdit()->paste();  // what the context menu's Paste does
    EXPECT_EQ(BoxText(), "3 oun");
    EXPECT_EQ(Result(), expected::Shown("1oz-20mil-50mm").result);
}

TEST_F(Window, EnterNeverAddsAnEntry) {
    ClearBox();
    TypeIntoBox("foo");
    QTest::keyClick(ThicknessBox, Qt::Key_Return);
    EXPECT_EQ(ThicknessBox->count(), 5);
    ClearBox();
    TypeIntoBox("3");
    QTest::keyClick(ThicknessBox, Qt::Key_Enter);
    EXPECT_EQ(ThicknessBox->count(), 5);
    EXPECT_EQ(BoxText(), "3 ounce = 105um");
    EXPECT_EQ(Result(), LineFor(0.105F, 20, 50));
}

TEST_F(Window, ArrowsStepOnePagesStepTwo) {
    QTest::keyClick(WidthTrack, Qt::Key_Right);
    EXPECT_EQ(WidthLabel(), expected::Shown("1oz-21mil-50mm").width);
    QTest::keyClick(WidthTrack, Qt::Key_PageUp);
    EXPECT_EQ(WidthTrack->value(), 23);
    QTest::keyClick(lengthtrack, Qt::Key_PageDown);
    EXPECT_EQ(LengthLabel(), "length 48mm");
    EXPECT_EQ(Result(), LineFor(0.035F, 23, 48));
}

TEST_F(Window, EveryWidthAndLengthCanBeReachedAndShowsTheCoresText) {
    QTest::keyClick(WidthTrack, Qt::Key_Home);
    for (int width = 4; width <= 200; ++width) {
        ASSERT_EQ(WidthLabel(), trace::WidthText(static_cast<float>(width), "."));
        ASSERT_EQ(Result(), LineFor(0.035F, width, 50));
        QTest::keyClick(WidthTrack, Qt::Key_Right);
    }
    QTest::keyClick(lengthtrack, Qt::Key_Home);
    for (int length = 5; length <= 100; ++length) {
        ASSERT_EQ(LengthLabel(), trace::LengthText(static_cast<float>(length)));
        ASSERT_EQ(Result(), LineFor(0.035F, 200, length));
        QTest::keyClick(lengthtrack, Qt::Key_Right);
    }
}

TEST_F(Window, AClickOnTheChannelPagesTwoTowardsIt) {
    const QPoint rightOfThumb(HandleRect(WidthTrack).right() + 40, HandleRect(WidthTrack).center().y());
    QTest::mouseClick(WidthTrack, Qt::LeftButton, {}, rightOfThumb);
    EXPECT_EQ(WidthLabel(), "width 22mil = 0.55mm");
    const QPoint leftOfThumb(HandleRect(lengthtrack).left() - 40, HandleRect(lengthtrack).center().y());
    QTest::mouseClick(lengthtrack, Qt::LeftButton, {}, leftOfThumb);
    EXPECT_EQ(LengthLabel(), "length 48mm");
    EXPECT_EQ(Result(), LineFor(0.035F, 22, 48));
}

// A style that moves the thumb straight to a left click, as some desktops' styles do.
class JumpingStyle : public QProxyStyle {
public:
    JumpingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_Slider_AbsoluteSetButtons) return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

TEST(DesktopStyle, AChannelClickPagesEvenWhereTheDesktopsStyleJumps) {
    const QPointer<QStyle> before = QApplication::style();
    {
        const AppStyleGuard jumping(std::make_unique<JumpingStyle>());
        TForm1 form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        auto* slider = form.findChild<QSlider*>(QStringLiteral("WidthTrack"));
        const QRect handle = Window::HandleRect(slider);
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 10, handle.center().y()));
        EXPECT_EQ(slider->value(), 22);
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("widthlabel"))->text(), "width 22mil = 0.55mm");
    }
    // The tests after this one meet the style they would have met without it.
    EXPECT_EQ(QApplication::style(), before.data());
}

TEST_F(Window, DraggingTheThumbUpdatesAtEveryStep) {
    const QPoint start = HandleRect(lengthtrack).center();
    QTest::mousePress(lengthtrack, Qt::LeftButton, {}, start);
    QTest::mouseMove(lengthtrack, start + QPoint(30, 0));
    const int during = lengthtrack->sliderPosition();
    EXPECT_GT(during, 50);
    EXPECT_EQ(LengthLabel(), "length " + std::to_string(during) + "mm") << "the label follows the drag";
    QTest::mouseMove(lengthtrack, start + QPoint(60, 0));
    QTest::mouseRelease(lengthtrack, Qt::LeftButton, {}, start + QPoint(60, 0));
    EXPECT_GT(lengthtrack->value(), during);
    EXPECT_EQ(LengthLabel(), "length " + std::to_string(lengthtrack->value()) + "mm");
    EXPECT_EQ(Result(), LineFor(0.035F, 20, lengthtrack->value()));
}

}  // namespace
