/*
 * Describes the emblem as a list of vector shapes and paints that list at a requested size, so
 * every size comes from one set of coordinates.
 */
#include "emblem.h"

#include "palette.h"

#include <QLinearGradient>
#include <QPolygonF>

namespace {

QPainterPath Rect(const QRectF &Area)
{
    QPainterPath Path;
    Path.addRect(Area);
    return Path;
}

} // namespace

std::vector<ArtShape> EmblemShapes()
{
    const QPen Outline(Palette::Navy, 1);

    QPainterPath Film;
    Film.addRoundedRect(QRectF(1.5, 4.5, 29, 23), 2, 2);
    QLinearGradient FilmShade(0, 4, 0, 28);
    FilmShade.setColorAt(0, Palette::PaleBlue);
    FilmShade.setColorAt(1, Palette::LightBlue);

    QPainterPath Sprockets;
    // X takes 4, 9, 14, 19 and 24: five holes along each edge, 3 wide with 2 between.
    for (int X = 4; X < 29; X += 5) {
        Sprockets.addRect(QRectF(X, 6, 3, 2));
        Sprockets.addRect(QRectF(X, 24, 3, 2));
    }

    QPainterPath Play;
    Play.addPolygon(QPolygonF({{13, 11}, {13, 21}, {21, 16}}));
    Play.closeSubpath();

    // Later shapes cover earlier ones, so the white panel must follow the film and the play mark
    // must follow the panel.
    return {
        {Film, QBrush(FilmShade), Outline},
        {Sprockets, QBrush(Palette::Navy), Qt::NoPen},
        {Rect(QRectF(4.5, 9.5, 23, 13)), QBrush(Palette::DiscWhite), Outline},
        {Play, QBrush(Palette::DarkBlue), Qt::NoPen},
    };
}

QImage DrawEmblem(int Side)
{
    QImage Canvas(Side, Side, QImage::Format_ARGB32_Premultiplied);
    Canvas.fill(Qt::transparent);
    QPainter Painter(&Canvas);
    Painter.setRenderHint(QPainter::Antialiasing);
    // At 64 pixels a unit is 64 / 32 = 2 pixels wide, outlines included.
    Painter.scale(qreal(Side) / EmblemSide, qreal(Side) / EmblemSide);
    PaintShapes(Painter, EmblemShapes());
    Painter.end();
    return Canvas.convertToFormat(QImage::Format_ARGB32);
}
