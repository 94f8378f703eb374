/*
 * Paints a frame from its number alone, with nothing carried over from the frame before, so frames
 * can be drawn in any order. Layers go from back to front: bars and ramp fill the upper part, the
 * progress bar and counter share the black strip below, and the ball comes last so that it passes
 * over the bars and ramp.
 */
#include "democlip.h"

#include "sevensegment.h"

#include <QPainter>
#include <QRadialGradient>

namespace {

constexpr int BarsBottom = 96;
constexpr int RampBottom = 112;
constexpr int BallRadius = 12;

// Position along a track of Length pixels, moving Speed pixels a frame and bouncing
// at both ends.
int Bounce(int Number, int Speed, int Length)
{
    // A round trip is twice Length, and whatever exceeds Length is the way back. At speed 5 on a
    // track of 152, frame 40 gives 200, hence 304 - 200 = 104.
    const int Travel = (Number * Speed) % (2 * Length);
    return Travel <= Length ? Travel : 2 * Length - Travel;
}

void DrawBars(QPainter &Painter)
{
    // 75 % bars; their edges sit on even columns so the 2 x 2 chroma blocks do not
    // straddle two colours.
    static const QColor Bars[] = {{191, 191, 191}, {191, 191, 0}, {0, 191, 191}, {0, 191, 0},
                                  {191, 0, 191},   {191, 0, 0},   {0, 0, 191}};
    constexpr int Count = sizeof Bars / sizeof Bars[0];
    for (int I = 0; I < Count; ++I) {
        // Dividing in units of two columns and doubling afterwards keeps the edges even: the first
        // bars span 0 to 24 and 24 to 50. Each right edge equals the next left edge, and the last
        // is exactly 176.
        const int Left = 2 * (I * DemoWidth / 2 / Count);
        const int Right = 2 * ((I + 1) * DemoWidth / 2 / Count);
        Painter.fillRect(Left, 0, Right - Left, BarsBottom, Bars[I]);
    }
}

void DrawRamp(QPainter &Painter)
{
    for (int X = 0; X < DemoWidth; ++X) {
        // Dividing by the width less one lets the last column reach 255.
        const int Level = X * 255 / (DemoWidth - 1);
        Painter.fillRect(X, BarsBottom, 1, RampBottom - BarsBottom, QColor(Level, Level, Level));
    }
}

void DrawBall(QPainter &Painter, int Number)
{
    // The tracks are shortened by a full diameter, so the centre stays within 12 to 164 across and
    // 12 to 100 down.
    const QPointF Centre(BallRadius + Bounce(Number, 5, DemoWidth - 2 * BallRadius),
                         BallRadius + Bounce(Number, 3, RampBottom - 2 * BallRadius));
    QRadialGradient Shine(Centre + QPointF(-4, -4), 2 * BallRadius);
    Shine.setColorAt(0, QColor(255, 236, 200));
    Shine.setColorAt(0.35, QColor(255, 140, 30));
    Shine.setColorAt(1, QColor(150, 50, 0));
    Painter.setPen(QPen(Qt::black, 1.5));
    Painter.setBrush(Shine);
    Painter.drawEllipse(Centre, BallRadius, BallRadius);
}

void DrawCounter(QPainter &Painter, int Number)
{
    constexpr int Digits = 3;
    // The last digit needs no gap after it.
    const int Width = (Digits - 1) * SevenSegmentAdvance + SevenSegmentDigitWidth;
    const QPoint TopLeft(DemoWidth - 8 - Width,
                         RampBottom + (DemoHeight - RampBottom - SevenSegmentHeight) / 2);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(Qt::white);
    DrawSevenSegmentNumber(Painter, TopLeft, Number, Digits);
}

// A progress bar at the bottom left shows where the frame lies in the clip.
void DrawProgress(QPainter &Painter, int Number)
{
    const QRect Track(8, RampBottom + 13, 100, 6);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(QColor(60, 60, 60));
    Painter.drawRect(Track);
    Painter.setBrush(QColor(88, 173, 232));
    // Counting from Number + 1 makes the last frame fill the track: frame 0 gives 100 / 75 = 1
    // pixel, frame 74 gives 100.
    Painter.drawRect(Track.x(), Track.y(), (Number + 1) * Track.width() / DemoFrameCount,
                     Track.height());
}

} // namespace

QImage DrawDemoFrame(int Number)
{
    QImage Frame(DemoWidth, DemoHeight, QImage::Format_RGB32);
    Frame.fill(Qt::black);
    QPainter Painter(&Frame);
    DrawBars(Painter);
    DrawRamp(Painter);
    DrawProgress(Painter, Number);
    DrawCounter(Painter, Number);
    // Switched on only for the ball; everything before it keeps hard pixel edges.
    Painter.setRenderHint(QPainter::Antialiasing);
    DrawBall(Painter, Number);
    return Frame;
}
