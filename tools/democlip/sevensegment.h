#pragma once

#include <QPoint>

class QPainter;

// Draws Number as Digits seven-segment digits (leading zeros kept) with the painter's
// brush, the first digit's top-left corner at TopLeft. Each digit is 12 x 21 pixels
// with 4 pixels between digits; the segments need no font, so this works without a
// GUI application.
void DrawSevenSegmentNumber(QPainter &Painter, QPoint TopLeft, int Number, int Digits);

constexpr int SevenSegmentAdvance = 16;
constexpr int SevenSegmentHeight = 21;
