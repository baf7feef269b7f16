#include "TextSegments.h"

#include <QList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>

namespace {

std::optional<QTextBoundaryFinder::BoundaryType> FinderType(QAccessible::TextBoundaryType boundary) {
    switch (boundary) {
        case QAccessible::CharBoundary:
            return QTextBoundaryFinder::Grapheme;
        case QAccessible::WordBoundary:
            return QTextBoundaryFinder::Word;
        case QAccessible::SentenceBoundary:
            return QTextBoundaryFinder::Sentence;
        case QAccessible::ParagraphBoundary:
        case QAccessible::LineBoundary:
        case QAccessible::NoBoundary:
            break;
    }
    return std::nullopt;  // one line, one paragraph: the whole text is a single piece
}

// Where the pieces begin and end: 0, the inner cuts, the length. A word piece is a word or the run of
// blanks and signs between two words, as the caret moves by words.
QList<int> Cuts(const QString& text, QAccessible::TextBoundaryType boundary) {
    const auto length = static_cast<int>(text.size());
    QList<int> cuts{0};
    if (const auto type = FinderType(boundary)) {
        QTextBoundaryFinder finder(*type, text);
        // toNextBoundary() only moves forward and answers -1 past the end, so this loop always ends.
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < length; at = finder.toNextBoundary()) {
            const auto reasons = finder.boundaryReasons();
            const bool itemEdge = reasons.testFlag(QTextBoundaryFinder::StartOfItem) ||
                                  reasons.testFlag(QTextBoundaryFinder::EndOfItem);
            if (*type == QTextBoundaryFinder::Grapheme || itemEdge) cuts.push_back(static_cast<int>(at));
        }
    }
    if (length > 0) cuts.push_back(length);
    return cuts;
}

}  // namespace

TextSegment SegmentOf(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                      SegmentWhere where) {
    const auto length = static_cast<int>(text.size());
    if (offset == -1) offset = length;
    if (offset < 0 || offset > length) return {};

    const QList<int> cuts = Cuts(text, boundary);
    const auto pieces = static_cast<int>(cuts.size()) - 1;
    // The piece holding the offset; the end of the text holds an empty piece after the last one, except
    // for a whole-line boundary, where the line still holds its end.
    int at = static_cast<int>(std::upper_bound(cuts.begin(), cuts.end(), offset) - cuts.begin()) - 1;
    if (!FinderType(boundary)) at = 0;

    int index = at;
    if (where == SegmentWhere::Before) index = at - 1;
    if (where == SegmentWhere::After) index = at + 1;
    if (index < 0 || index >= pieces) {
        const int edge =
            std::clamp(where == SegmentWhere::Before ? cuts.value(std::max(at, 0)) : offset, 0, length);
        return {QString(), edge, edge};
    }
    const int start = cuts[index];
    const int end = cuts[index + 1];
    return {text.mid(start, end - start), start, end};
}
