/*
 * Answers queries about a line of text from the string and, where drawing matters, a widget's
 * font; nothing is kept between calls. The first three functions work on the text alone, with
 * TextPiece passing on what SegmentOf finds. The last two measure prefixes of the text from the
 * same origin, so both take a character's edges from the same widths.
 */
#include "AccessibleTextHelper.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <utility>

QString TextBetween(const QString& text, int startOffset, int endOffset) {
    const auto length = static_cast<int>(text.size());
    if (endOffset == -1) endOffset = length;
    // The start is settled first because it is the lower bound for the end: a reversed range such
    // as 4 to 2 in a five-letter text becomes 4 to 4 and gives an empty string.
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, startOffset, length);
    return text.mid(startOffset, endOffset - startOffset);
}

QString TextPiece(const QString& text, int offset, QAccessible::TextBoundaryType boundary, SegmentWhere where,
                  int* startOffset, int* endOffset) {
    TextSegment piece = SegmentOf(text, offset, boundary, where);
    *startOffset = piece.start;
    *endOffset = piece.end;
    return std::move(piece.text);
}

QString OneRunOfAttributes(const QString& text, int offset, int* startOffset, int* endOffset) {
    const auto length = static_cast<int>(text.size());
    // The offset just past the last character counts as inside, so a caret at the end still gets
    // the whole run.
    const bool inside = 0 <= offset && offset <= length;
    *startOffset = inside ? 0 : -1;
    *endOffset = inside ? length : -1;
    return {};
}

// Each character ends where the text up to it ends, so the rectangles tile the line as it is laid out,
// kerning included, and a point maps back to the character whose rectangle holds it.
QRect DrawnCharacterRect(const QWidget& widget, const QString& text, QPoint origin, int offset) {
    if (offset < 0 || offset >= text.size()) return {};
    const QFontMetrics metrics(widget.font());
    const int left = metrics.horizontalAdvance(text.left(offset));
    const int right = metrics.horizontalAdvance(text.left(offset + 1));
    const QRect local(origin.x() + left, origin.y(), right - left, metrics.height());
    return {widget.mapToGlobal(local.topLeft()), local.size()};
}

int DrawnOffsetAt(const QWidget& widget, const QString& text, QPoint origin, const QPoint& point) {
    const QPoint local = widget.mapFromGlobal(point);
    if (!widget.rect().contains(local)) return -1;
    const QFontMetrics metrics(widget.font());
    const auto length = static_cast<int>(text.size());
    for (int i = 0; i < length; ++i) {
        // The comparison is strict, so a point exactly on the edge between two characters belongs
        // to the right one.
        if (origin.x() + metrics.horizontalAdvance(text.left(i + 1)) > local.x()) return i;
    }
    return length;
}
