/*
 * Draws the logo from top to bottom on a fixed-size canvas. Each line of text becomes a path, is
 * centred by its ink and is placed relative to the ink of the line above, so moving or resizing
 * the first line shifts the two below it.
 */
#include "logo.h"

#include "palette.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace {

constexpr int Width = 472;
constexpr int Height = 151;

QPainterPath Lettering(const QString &Text, int PixelSize, bool Bold)
{
    QFont Font("DejaVu Sans");
    Font.setBold(Bold);
    Font.setPixelSize(PixelSize);
    QPainterPath Path;
    Path.addText(0, 0, Font, Text);
    return Path;
}

// Moves Path so that its ink is centred across the logo and its top is at Top.
QPainterPath Placed(const QPainterPath &Path, qreal Top)
{
    const QRectF Ink = Path.boundingRect();
    // Text starts on a baseline at 0, so its ink top is negative: with -70 and a Top of 16 the
    // path moves down by 86.
    return Path.translated(qRound(Width / 2.0 - Ink.center().x()), qRound(Top - Ink.top()));
}

} // namespace

QImage DrawLogo()
{
    QImage Canvas(Width, Height, QImage::Format_RGB32);
    Canvas.fill(Qt::black);
    QPainter Painter(&Canvas);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setPen(Qt::NoPen);

    const QPainterPath Name = Placed(Lettering("Ostrel", 96, true), 16);
    QPainterPathStroker Stroker;
    Stroker.setWidth(5);
    Stroker.setJoinStyle(Qt::RoundJoin);
    Painter.setBrush(Qt::white);
    // The stroke reaches 2.5 pixels to each side of the glyph edge. It has to be drawn before the
    // gradient fill, which then covers its inner half.
    Painter.drawPath(Stroker.createStroke(Name));

    const QRectF NameInk = Name.boundingRect();
    QLinearGradient Fill(0, NameInk.top(), 0, NameInk.bottom());
    Fill.setColorAt(0, Palette::PaleBlue);
    Fill.setColorAt(1, Palette::LightBlue);
    Painter.setBrush(Fill);
    Painter.drawPath(Name);

    const QPainterPath Title = Placed(Lettering("YUV Player", 17, true), NameInk.bottom() + 12);
    Painter.setBrush(Qt::white);
    Painter.drawPath(Title);

    const QPainterPath Motto =
        Placed(Lettering("raw YUV viewer and player", 12, false), Title.boundingRect().bottom() + 7);
    Painter.setBrush(QColor(170, 186, 204));
    Painter.drawPath(Motto);
    Painter.end();
    return Canvas;
}
