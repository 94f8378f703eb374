#include "sevensegment.h"

#include <QPainter>
#include <QRect>

namespace {

constexpr int DigitWidth = 12;
constexpr int Stroke = 3;
constexpr int Half = (SevenSegmentHeight - 3 * Stroke) / 2;   // length of a vertical segment

// Segments a to g of the digits 0 to 9, bit 0 = a.
constexpr unsigned char Lit[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void DrawDigit(QPainter &Painter, int X, int Y, int Digit)
{
    const int Right = X + DigitWidth - Stroke;
    const int Middle = Y + Stroke + Half;
    const int Bottom = Middle + Stroke + Half;
    const QRect Segments[7] = {
        {X + Stroke, Y, DigitWidth - 2 * Stroke, Stroke},        // a
        {Right, Y + Stroke, Stroke, Half},                       // b
        {Right, Middle + Stroke, Stroke, Half},                  // c
        {X + Stroke, Bottom, DigitWidth - 2 * Stroke, Stroke},   // d
        {X, Middle + Stroke, Stroke, Half},                      // e
        {X, Y + Stroke, Stroke, Half},                           // f
        {X + Stroke, Middle, DigitWidth - 2 * Stroke, Stroke},   // g
    };
    for (int S = 0; S < 7; ++S)
        if (Lit[Digit] & (1 << S))
            Painter.drawRect(Segments[S]);
}

} // namespace

void DrawSevenSegmentNumber(QPainter &Painter, QPoint TopLeft, int Number, int Digits)
{
    for (int Place = Digits - 1; Place >= 0; --Place) {
        DrawDigit(Painter, TopLeft.x() + Place * SevenSegmentAdvance, TopLeft.y(), Number % 10);
        Number /= 10;
    }
}
