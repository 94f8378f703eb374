/*
 * Draws numbers from plain rectangles, so the result does not depend on installed fonts. The
 * painter's current pen and brush are used, and the caller must set them first.
 */
#include "sevensegment.h"

#include <QPainter>
#include <QRect>

namespace {

constexpr int Stroke = 3;
// Three horizontal strokes and two vertical runs make up the digit's height.
constexpr int Half = (SevenSegmentHeight - 3 * Stroke) / 2;   // length of a vertical segment

// Segments a to g of the digits 0 to 9, bit 0 = a.
constexpr unsigned char Lit[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void DrawDigit(QPainter &Painter, int X, int Y, int Digit)
{
    const int Right = X + SevenSegmentDigitWidth - Stroke;
    const int Middle = Y + Stroke + Half;
    const int Bottom = Middle + Stroke + Half;
    const int Across = SevenSegmentDigitWidth - 2 * Stroke;
    const QRect Segments[7] = {
        {X + Stroke, Y, Across, Stroke},        // a
        {Right, Y + Stroke, Stroke, Half},      // b
        {Right, Middle + Stroke, Stroke, Half}, // c
        {X + Stroke, Bottom, Across, Stroke},   // d
        {X, Middle + Stroke, Stroke, Half},     // e
        {X, Y + Stroke, Stroke, Half},          // f
        {X + Stroke, Middle, Across, Stroke},   // g
    };
    // Bit S of the mask switches rectangle S, so the rectangles must stay in the order a to g.
    for (int S = 0; S < 7; ++S)
        if (Lit[Digit] & (1 << S))
            Painter.drawRect(Segments[S]);
}

} // namespace

void DrawSevenSegmentNumber(QPainter &Painter, QPoint TopLeft, int Number, int Digits)
{
    // Works from the right, so 7 in three places becomes 007 and 1234 loses its 1. Number must not
    // be negative, as its remainder indexes the mask table.
    for (int Place = Digits - 1; Place >= 0; --Place) {
        DrawDigit(Painter, TopLeft.x() + Place * SevenSegmentAdvance, TopLeft.y(), Number % 10);
        Number /= 10;
    }
}
