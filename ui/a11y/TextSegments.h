#pragma once

#include <QAccessible>
#include <QString>

// The piece of a single-line text that an assistive client asks for by offset and boundary (character,
// word, sentence, line): the one at the offset, or the one before or after it. Every query ends after at
// most one pass over the text, whatever the offset, also at the end of the text and beyond it.
struct TextSegment {
    QString text;
    int start = -1;
    int end = -1;
};

enum class SegmentWhere { Before, At, After };

// offset -1 means the end of the text; offsets outside 0..length give an empty segment at -1.
TextSegment SegmentOf(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                      SegmentWhere where);
