#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRectF>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AccessibleBuddyLabel.h"
#include "AccessibleLineEdit.h"
#include "AccessibleTextHelper.h"

namespace {

// The widest entry box of the window: 90 pixels for up to 64 characters, so a long text scrolls.
constexpr int kBoxWidth = 90;
constexpr int kMaxLength = 64;

struct Scroll {
    const char* what;
    int length;  // characters of text
    int caret;   // where the caret ends up; the last move decides the scroll
};

std::string Say(const Scroll& scroll, int offset) {
    return std::string(scroll.what) + ", character " + std::to_string(offset);
}

class CharacterGeometry : public ::testing::Test {
protected:
    void SetUp() override {
        edit_.setFixedWidth(kBoxWidth);
        edit_.setMaxLength(kMaxLength);
        edit_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit_));
    }

    // The text, the caret moved to the end first and then where the case wants it, painted as the user
    // sees it: the edit scrolls when it paints.
    void Arrange(const Scroll& scroll) {
        QString text;
        for (int i = 0; i < scroll.length; ++i)
            text += QLatin1Char("0123456789 =.mu"[i % 15]);
        edit_.setText(text);
        edit_.setCursorPosition(scroll.length);
        edit_.repaint();
        edit_.setCursorPosition(scroll.caret);
        edit_.repaint();
    }

    // Where the caret is drawn, in screen coordinates, as the edit tells input methods.
    [[nodiscard]] double CaretX() const {
        const QRectF caret = edit_.inputMethodQuery(Qt::ImCursorRectangle).toRect();
        return edit_.mapToGlobal(caret.center()).x();
    }

    QLineEdit edit_;
    std::unique_ptr<AccessibleLineEdit> accessible_ = std::make_unique<AccessibleLineEdit>(&edit_);
};

const Scroll kScrolls[] = {
    {"a short text", 14, 14},
    {"a full box, caret at the end", kMaxLength, kMaxLength},
    {"a full box, caret back at the start", kMaxLength, 0},
    {"a full box, caret in the middle", kMaxLength, 30},
};

// A character's rectangle is where it is drawn: the characters in view lie inside the edit (the first and
// last of them may be cut by its edges), the one at the caret begins where the caret is drawn, and the
// point in the middle of a rectangle is that character's.
TEST_F(CharacterGeometry, RectanglesAreWhereTheEditDrawsItsText) {
    QAccessibleTextInterface* text = accessible_->textInterface();
    const QRect widget(edit_.mapToGlobal(QPoint(0, 0)), edit_.size());
    for (const Scroll& scroll : kScrolls) {
        Arrange(scroll);
        std::vector<int> inView;
        for (int i = 0; i < scroll.length; ++i) {
            const QRect rect = text->characterRect(i);
            ASSERT_FALSE(rect.isEmpty()) << Say(scroll, i);
            if (!widget.contains(rect.center())) continue;
            inView.push_back(i);
            EXPECT_EQ(text->offsetAtPoint(rect.center()), i) << Say(scroll, i);
            // The edit centres its line in its height.
            EXPECT_NEAR(rect.center().y(), widget.center().y(), 2) << Say(scroll, i);
        }
        ASSERT_GE(inView.size(), 8U) << scroll.what << ": the characters in view have rectangles in view";
        EXPECT_EQ(inView.back() - inView.front() + 1, static_cast<int>(inView.size())) << scroll.what;
        for (std::size_t k = 1; k + 1 < inView.size(); ++k) {
            const QRect rect = text->characterRect(inView[k]);
            EXPECT_TRUE(widget.contains(rect)) << Say(scroll, inView[k]);
            for (const QPoint corner : {rect.topLeft(), rect.bottomRight()})
                EXPECT_EQ(text->offsetAtPoint(corner), inView[k]) << Say(scroll, inView[k]);
        }
        // The caret sits on the left edge of the character after it, or on the right edge of the last.
        const QRect atCaret = text->characterRect(std::min(scroll.caret, scroll.length - 1));
        const int caretEdge = scroll.caret < scroll.length ? atCaret.left() : atCaret.right() + 1;
        EXPECT_NEAR(caretEdge, CaretX(), 1.0) << scroll.what;
        EXPECT_TRUE(widget.contains(atCaret)) << scroll.what << ": the character at the caret is in view";
    }
}

// The caret can be anywhere in a scrolled text and the rectangles follow it, character by character.
TEST_F(CharacterGeometry, EveryCaretPositionMatchesItsCharacter) {
    QAccessibleTextInterface* text = accessible_->textInterface();
    Arrange({"full", kMaxLength, kMaxLength});
    for (int caret = kMaxLength - 1; caret >= 0; --caret) {
        edit_.setCursorPosition(caret);
        edit_.repaint();
        EXPECT_NEAR(text->characterRect(caret).left(), CaretX(), 1.0) << "caret at " << caret;
    }
}

// The label draws its text from the left of its contents, unscrolled, centred in its height (taller here
// than its text, which the window's labels are not).
TEST(LabelGeometry, RectanglesAreWhereTheLabelDrawsItsText) {
    QLabel label(QStringLiteral("width 20mil = 0.50mm"));
    label.adjustSize();
    label.resize(label.width(), 3 * label.height());
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    const auto accessible = std::make_unique<AccessibleBuddyLabel>(&label);
    QAccessibleTextInterface* text = accessible->textInterface();
    const QRect widget(label.mapToGlobal(QPoint(0, 0)), label.size());
    for (int i = 0; i < text->characterCount(); ++i) {
        const QRect rect = text->characterRect(i);
        EXPECT_TRUE(widget.contains(rect)) << i;
        EXPECT_NEAR(rect.center().y(), widget.center().y(), 2) << i;
        for (const QPoint point : {rect.center(), rect.topLeft(), rect.bottomRight()})
            EXPECT_EQ(text->offsetAtPoint(point), i) << i;
    }
}

struct RangeCase {
    int start;
    int end;
    const char* text;
};

// Ranges and attribute runs asked with any offsets answer within the text, as clients expect.
TEST(TextAnswers, RangesAndTheAttributeRunStayWithinTheText) {
    const QString ohm = QStringLiteral("Ohm");
    const RangeCase ranges[] = {{0, 3, "Ohm"}, {1, -1, "hm"}, {-5, 99, "Ohm"}, {2, 1, ""}, {3, 3, ""}};
    for (const auto& [start, end, expected] : ranges)
        EXPECT_EQ(TextBetween(ohm, start, end).toStdString(), expected) << start << ".." << end;

    struct RunCase {
        int offset;
        int start;
        int end;
    };
    const RunCase runs[] = {{0, 0, 3}, {3, 0, 3}, {-1, -1, -1}, {4, -1, -1}};
    for (const auto& [offset, start, end] : runs) {
        int runStart = 0;
        int runEnd = 0;
        EXPECT_TRUE(OneRunOfAttributes(ohm, offset, &runStart, &runEnd).isEmpty());
        EXPECT_EQ(runStart, start) << offset;
        EXPECT_EQ(runEnd, end) << offset;
    }
}

}  // namespace
