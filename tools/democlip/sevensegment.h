#pragma once

#include <QPoint>

class QPainter;

constexpr int SevenSegmentDigitWidth = 12;
constexpr int SevenSegmentAdvance = SevenSegmentDigitWidth + 4;
constexpr int SevenSegmentHeight = 21;

// Draws Number as Digits seven-segment digits (leading zeros kept) with the painter's
// brush, the first digit's top-left corner at TopLeft. The segments need no font, so
// this works without a GUI application.
void DrawSevenSegmentNumber(QPainter &Painter, QPoint TopLeft, int Number, int Digits);
