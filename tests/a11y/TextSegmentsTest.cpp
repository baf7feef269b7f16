#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

#include "TextSegments.h"

namespace {

constexpr QAccessible::TextBoundaryType kBoundaries[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};

const char* const kTexts[] = {"Resistance 48.57m Ohm", "1 ounce = 35um", "", "x", "a. b! c", "  ",
                              "w\u00e4rme \u066b"};

std::string Describe(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    return "\"" + text.toStdString() + "\" offset " + std::to_string(offset) + " boundary " +
           std::to_string(static_cast<int>(boundary));
}

// Every question has an answer that is a piece of the text, at every offset from before the start to past
// the end: Qt 6.4's own answer to a word or sentence at the end of the text never came back.
TEST(TextSegments, EveryAnswerIsAPieceOfTheText) {
    for (const char* raw : kTexts) {
        const QString text = QString::fromUtf8(raw);
        const auto length = static_cast<int>(text.size());
        for (const auto boundary : kBoundaries) {
            for (int offset = -2; offset <= length + 2; ++offset) {
                for (const auto where : {SegmentWhere::Before, SegmentWhere::At, SegmentWhere::After}) {
                    const TextSegment piece = SegmentOf(text, offset, boundary, where);
                    if (piece.text.isEmpty()) continue;
                    ASSERT_TRUE(0 <= piece.start && piece.start < piece.end && piece.end <= length)
                        << Describe(text, offset, boundary);
                    ASSERT_EQ(piece.text, text.mid(piece.start, piece.end - piece.start))
                        << Describe(text, offset, boundary);
                }
            }
        }
    }
}

// Walking piece by piece covers the text exactly once, and the pieces before and after are the neighbours.
TEST(TextSegments, PiecesTileTheTextAndKnowTheirNeighbours) {
    for (const char* raw : kTexts) {
        const QString text = QString::fromUtf8(raw);
        const auto length = static_cast<int>(text.size());
        for (const auto boundary : kBoundaries) {
            QString walked;
            TextSegment previous;
            for (int offset = 0; offset < length;) {
                const TextSegment piece = SegmentOf(text, offset, boundary, SegmentWhere::At);
                ASSERT_EQ(piece.start, offset) << Describe(text, offset, boundary);
                ASSERT_GT(piece.end, offset) << Describe(text, offset, boundary);
                if (offset > 0) {
                    EXPECT_EQ(SegmentOf(text, offset, boundary, SegmentWhere::Before).text, previous.text)
                        << Describe(text, offset, boundary);
                    EXPECT_EQ(SegmentOf(text, previous.start, boundary, SegmentWhere::After).text, piece.text)
                        << Describe(text, offset, boundary);
                }
                walked += piece.text;
                previous = piece;
                offset = piece.end;
            }
            EXPECT_EQ(walked, text) << Describe(text, 0, boundary);
        }
    }
}

struct EndCase {
    QAccessible::TextBoundaryType boundary;
    SegmentWhere where;
    const char* text;
    int start;
    int end;
};

TEST(TextSegments, AtTheEndOfTheText) {
    const QString result = QStringLiteral("Resistance 48.57m Ohm");  // 21 characters
    const EndCase cases[] = {
        {QAccessible::WordBoundary, SegmentWhere::At, "", 21, 21},
        {QAccessible::WordBoundary, SegmentWhere::Before, "Ohm", 18, 21},
        {QAccessible::WordBoundary, SegmentWhere::After, "", 21, 21},
        {QAccessible::SentenceBoundary, SegmentWhere::At, "", 21, 21},
        {QAccessible::CharBoundary, SegmentWhere::At, "", 21, 21},
        {QAccessible::CharBoundary, SegmentWhere::Before, "m", 20, 21},
        {QAccessible::LineBoundary, SegmentWhere::At, "Resistance 48.57m Ohm", 0, 21},
        {QAccessible::NoBoundary, SegmentWhere::At, "Resistance 48.57m Ohm", 0, 21},
    };
    for (const auto& [boundary, where, text, start, end] : cases) {
        for (const int offset : {21, -1}) {  // -1 stands for the end
            const TextSegment piece = SegmentOf(result, offset, boundary, where);
            EXPECT_EQ(piece.text.toStdString(), text) << Describe(result, offset, boundary);
            EXPECT_EQ(piece.start, start) << Describe(result, offset, boundary);
            EXPECT_EQ(piece.end, end) << Describe(result, offset, boundary);
        }
    }
    const TextSegment outside = SegmentOf(result, 22, QAccessible::WordBoundary, SegmentWhere::At);
    EXPECT_TRUE(outside.text.isEmpty());
    EXPECT_EQ(outside.start, -1);
}

struct PiecesCase {
    const char* text;
    QAccessible::TextBoundaryType boundary;
    std::vector<std::string> pieces;
};

// What a screen reader reads by word: a word, or the whole run of blanks and signs between two words, so
// that "=" is one step and "0.50mm" stays one word with its decimals and unit.
TEST(TextSegments, PiecesAreWhatIsReadStepByStep) {
    const PiecesCase cases[] = {
        {"width 20mil = 0.50mm", QAccessible::WordBoundary, {"width", " ", "20mil", " = ", "0.50mm"}},
        {"Resistance 48.57m Ohm", QAccessible::WordBoundary, {"Resistance", " ", "48.57m", " ", "Ohm"}},
        {"1 ounce  =  35um", QAccessible::WordBoundary, {"1", " ", "ounce", "  =  ", "35um"}},
        {"width 20mil = 0.50mm", QAccessible::SentenceBoundary, {"width 20mil = 0.50mm"}},
        {"a. b! C", QAccessible::SentenceBoundary, {"a. b! ", "C"}},  // no sentence starts in lower case
        {"width 20mil = 0.50mm", QAccessible::LineBoundary, {"width 20mil = 0.50mm"}},
        {"Ohm", QAccessible::CharBoundary, {"O", "h", "m"}},
    };
    for (const auto& [raw, boundary, expected] : cases) {
        const QString text = QString::fromUtf8(raw);
        std::vector<std::string> pieces;
        for (int offset = 0; offset < text.size();) {
            const TextSegment piece = SegmentOf(text, offset, boundary, SegmentWhere::At);
            if (piece.end <= offset) break;
            pieces.push_back(piece.text.toStdString());
            offset = piece.end;
        }
        EXPECT_EQ(pieces, expected) << Describe(text, 0, boundary);
    }
}

// Before the first piece and after the last there is nothing, answered as an empty piece where the text
// begins or where it was asked, never as -1, which clients read as an error.
TEST(TextSegments, NothingBeforeTheFirstOrAfterTheLastPiece) {
    const QString label = QStringLiteral("width 20mil = 0.50mm");  // 20 characters
    const EndCase cases[] = {
        {QAccessible::WordBoundary, SegmentWhere::Before, "", 0, 0},  // from inside "width"
        {QAccessible::CharBoundary, SegmentWhere::Before, "", 0, 0},  // from the first character
        {QAccessible::SentenceBoundary, SegmentWhere::Before, "", 0, 0},
        {QAccessible::LineBoundary, SegmentWhere::Before, "", 0, 0},
    };
    for (const auto& [boundary, where, text, start, end] : cases) {
        const int offset = boundary == QAccessible::WordBoundary ? 3 : 0;
        const TextSegment piece = SegmentOf(label, offset, boundary, where);
        EXPECT_EQ(piece.text.toStdString(), text) << Describe(label, offset, boundary);
        EXPECT_EQ(piece.start, start) << Describe(label, offset, boundary);
        EXPECT_EQ(piece.end, end) << Describe(label, offset, boundary);
    }
    const TextSegment afterLast = SegmentOf(label, 16, QAccessible::WordBoundary, SegmentWhere::After);
    EXPECT_TRUE(afterLast.text.isEmpty());
    EXPECT_EQ(afterLast.start, 16);
    EXPECT_EQ(afterLast.end, 16);
}

}  // namespace
