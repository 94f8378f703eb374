#include "emblem.h"

#include "palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

QImage DrawEmblem()
{
    QImage Canvas(32, 32, QImage::Format_ARGB32_Premultiplied);
    Canvas.fill(Qt::transparent);
    QPainter Painter(&Canvas);
    Painter.setRenderHint(QPainter::Antialiasing);
    const QPen Outline(Palette::Navy, 1);

    QLinearGradient Film(0, 4, 0, 28);
    Film.setColorAt(0, Palette::PaleBlue);
    Film.setColorAt(1, Palette::LightBlue);
    Painter.setPen(Outline);
    Painter.setBrush(Film);
    Painter.drawRoundedRect(QRectF(1.5, 4.5, 29, 23), 2, 2);

    Painter.setPen(Qt::NoPen);
    Painter.setBrush(Palette::Navy);
    for (int X = 4; X < 29; X += 5) {
        Painter.drawRect(QRectF(X, 6, 3, 2));
        Painter.drawRect(QRectF(X, 24, 3, 2));
    }

    Painter.setPen(Outline);
    Painter.setBrush(Palette::DiscWhite);
    Painter.drawRect(QRectF(4.5, 9.5, 23, 13));
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(Palette::DarkBlue);
    Painter.drawPolygon(QPolygonF({{13, 11}, {13, 21}, {21, 16}}));
    Painter.end();
    return Canvas.convertToFormat(QImage::Format_ARGB32);
}
