#pragma once

#include <QAccessible>
#include <QPoint>
#include <QRect>
#include <QString>

#include "TextSegments.h"

class QWidget;

// The answers of QAccessibleTextInterface that follow from one line of plain text and where it is drawn,
// shared by the accessible classes that show such a line (an edit, a label), so that they answer alike.

// The text from startOffset to endOffset (-1: the end), both kept within the text.
QString TextBetween(const QString& text, int startOffset, int endOffset);

// The piece of the text before, at or after the offset, its bounds written to startOffset and endOffset.
QString TextPiece(const QString& text, int offset, QAccessible::TextBoundaryType boundary, SegmentWhere where,
                  int* startOffset, int* endOffset);

// No attributes of its own: the whole text is one run in the widget's font and colours.
QString OneRunOfAttributes(const QString& text, int offset, int* startOffset, int* endOffset);

// Where the character at `offset` is drawn, in screen coordinates, when the widget draws the text in its
// font with the first character's top left corner at `origin` (widget coordinates, left of the widget when
// the text is scrolled). Empty outside the text.
QRect DrawnCharacterRect(const QWidget& widget, const QString& text, QPoint origin, int offset);

// The character drawn at a point on the screen, the same way: -1 outside the widget, 0 left of the text
// and the length right of it.
int DrawnOffsetAt(const QWidget& widget, const QString& text, QPoint origin, const QPoint& point);
