/*
 * Draws the main window's icons with QPainter on 24 x 24 canvases. Most begin as a single path,
 * shaped by the small path helpers, that OnDisc fills in dark blue over a shared ring and disc;
 * the gear and the floppy paint their own canvases. Each picture starts in premultiplied alpha for
 * painting and leaves through Finished in straight alpha. Coordinates are pixels with y growing
 * downwards, and a symbol has to stay inside the disc of radius 9.25 about (12, 12).
 */
#include "buttonicons.h"

#include "palette.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

namespace {

constexpr int Side = 24;
constexpr QPointF Centre(12, 12);
constexpr QColor EdgeBlue(47, 120, 200, 110);

QImage NewCanvas()
{
    QImage Canvas(Side, Side, QImage::Format_ARGB32_Premultiplied);
    // QImage leaves new memory uninitialised, so this fill is what makes the background
    // transparent.
    Canvas.fill(Qt::transparent);
    return Canvas;
}

QImage Finished(const QImage &Canvas)
{
    // ARGB32 (straight alpha) is what the PNG writer stores as 8-bit RGBA.
    return Canvas.convertToFormat(QImage::Format_ARGB32);
}

QPainterPath Triangle(QPointF A, QPointF B, QPointF C)
{
    QPainterPath Path;
    Path.addPolygon(QPolygonF({A, B, C}));
    Path.closeSubpath();
    return Path;
}

QPainterPath Box(qreal X, qreal Y, qreal W, qreal H)
{
    QPainterPath Path;
    Path.addRect(X, Y, W, H);
    return Path;
}

QPainterPath Mirrored(const QPainterPath &Path)
{
    // Maps x to 24 - x, so a bar from 6 to 9 comes out from 15 to 18.
    return QTransform(-1, 0, 0, 1, Side, 0).map(Path);
}

// The question mark, scaled to the given height and centred in the icon.
QPainterPath QuestionMark(qreal Height)
{
    QFont Font("DejaVu Sans");
    Font.setBold(true);
    Font.setPixelSize(100);
    QPainterPath Glyph;
    Glyph.addText(0, 0, Font, "?");
    // The bounds of the drawn outline are used, not the font's metrics, so the mark is centred by
    // its visible shape. They must not be empty, as their height is the divisor.
    const QRectF Bounds = Glyph.boundingRect();
    const qreal Scale = Height / Bounds.height();
    QTransform Fit;
    // Points go through these calls in reverse order: the glyph's centre moves to the origin, is
    // scaled there, then goes to the icon's centre.
    Fit.translate(Centre.x(), Centre.y());
    Fit.scale(Scale, Scale);
    Fit.translate(-Bounds.center().x(), -Bounds.center().y());
    return Fit.map(Glyph);
}

// The transport style: a dark-blue symbol on a white disc inside a light-blue ring.
QImage OnDisc(const QPainterPath &Symbol)
{
    QImage Canvas = NewCanvas();
    QPainter Painter(&Canvas);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setPen(Qt::NoPen);

    QLinearGradient Ring(0, 0, 0, Side);
    Ring.setColorAt(0, Palette::PaleBlue);
    Ring.setColorAt(0.5, Palette::LightBlue);
    Ring.setColorAt(1, Palette::MidBlue);
    Painter.setBrush(Ring);
    Painter.drawEllipse(Centre, 11.5, 11.5);
    // A faint rim keeps the pale top of the ring visible on light buttons.
    Painter.setPen(QPen(EdgeBlue, 1));
    Painter.setBrush(Qt::NoBrush);
    // The pen reaches half a pixel to each side, so the rim's outer edge is at 11.5, the same as
    // the ring's.
    Painter.drawEllipse(Centre, 11, 11);
    Painter.setPen(Qt::NoPen);

    QLinearGradient Disc(0, 3, 0, Side - 3);
    Disc.setColorAt(0, Palette::DiscWhite);
    Disc.setColorAt(1, Palette::DiscShade);
    Painter.setBrush(Disc);
    Painter.drawEllipse(Centre, 9.25, 9.25);

    Painter.setBrush(Palette::DarkBlue);
    Painter.drawPath(Symbol);
    return Finished(Canvas);
}

QImage Gear()
{
    QPainterPath Wheel;
    Wheel.addEllipse(Centre, 7.75, 7.75);
    for (int Tooth = 0; Tooth < 8; ++Tooth) {
        QPainterPath Cog;
        // The tooth points up from the origin, from radius 5 to 11. Its inner end is buried in the
        // wheel of radius 7.75, so no gap shows at the joint.
        Cog.addRoundedRect(QRectF(-2.4, -11, 4.8, 6), 1, 1);
        QTransform Place;
        Place.translate(Centre.x(), Centre.y());
        // Teeth stand 45 degrees apart, and the half step of 22.5 puts gaps, not teeth, at the top
        // and sides.
        Place.rotate(Tooth * 45 + 22.5);
        // Uniting removes the inner edges, which the navy pen would otherwise trace.
        Wheel = Wheel.united(Place.map(Cog));
    }
    QPainterPath Hole;
    Hole.addEllipse(Centre, 3.25, 3.25);
    Wheel = Wheel.subtracted(Hole);

    QImage Canvas = NewCanvas();
    QPainter Painter(&Canvas);
    Painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient Metal(0, 1, 0, Side - 1);
    Metal.setColorAt(0, Palette::PaleBlue);
    Metal.setColorAt(0.55, Palette::LightBlue);
    Metal.setColorAt(1, Palette::MidBlue);
    Painter.setBrush(Metal);
    Painter.setPen(QPen(Palette::Navy, 1));
    Painter.drawPath(Wheel);
    return Finished(Canvas);
}

QImage Floppy()
{
    QImage Canvas = NewCanvas();
    QPainter Painter(&Canvas);
    Painter.setRenderHint(QPainter::Antialiasing);
    const QPen Outline(Palette::Navy, 1);

    // Shapes sit on half pixels so their one-pixel outlines stay sharp.
    QLinearGradient Body(0, 3, 0, 21);
    Body.setColorAt(0, Palette::LightBlue);
    Body.setColorAt(1, Palette::MidBlue);
    Painter.setPen(Outline);
    Painter.setBrush(Body);
    Painter.drawPolygon(QPolygonF({{2.5, 2.5}, {18.5, 2.5}, {21.5, 5.5}, {21.5, 21.5}, {2.5, 21.5}}));

    QLinearGradient Shutter(0, 3, 0, 10);
    Shutter.setColorAt(0, Palette::DiscWhite);
    Shutter.setColorAt(1, QColor(190, 206, 222));
    Painter.setBrush(Shutter);
    Painter.drawRect(QRectF(6.5, 2.5, 10, 7));
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(Palette::DarkBlue);
    // With no pen, whole coordinates give sharp edges: this fills columns 13 and 14 exactly.
    Painter.drawRect(QRectF(13, 4, 2, 4));

    Painter.setPen(Outline);
    Painter.setBrush(Palette::DiscWhite);
    Painter.drawRect(QRectF(5.5, 12.5, 13, 9));
    Painter.setPen(QPen(Palette::LightBlue, 1));
    Painter.drawLine(QPointF(7.5, 15.5), QPointF(16.5, 15.5));
    Painter.drawLine(QPointF(7.5, 18.5), QPointF(16.5, 18.5));
    return Finished(Canvas);
}

} // namespace

std::vector<ButtonIcon> DrawButtonIcons()
{
    // Triangle and bar together span 6 to 18 in both directions, with a gap of 2 between them, so
    // the symbol is centred on 12.
    const QPainterPath Eject =
        Triangle({12, 6}, {18, 13}, {6, 13}).united(Box(6, 15, 12, 3));
    const QPainterPath Play = Triangle({9, 6.5}, {9, 17.5}, {17.5, 12});
    const QPainterPath Bars = Box(8, 7, 3, 10).united(Box(13, 7, 3, 10));
    const QPainterPath Previous = Box(6, 7, 3, 10).united(Triangle({10, 12}, {18, 7}, {18, 17}));
    const QPainterPath Rewind =
        Triangle({5.5, 12}, {12, 7.5}, {12, 16.5}).united(Triangle({12, 12}, {18.5, 7.5}, {18.5, 16.5}));

    return {
        {"MediaOpen.png", OnDisc(Eject)},
        {"MediaPlay.png", OnDisc(Play)},
        {"MediaStop.png", OnDisc(Bars)},
        {"MediaPrev.png", OnDisc(Previous)},
        {"MediaNext.png", OnDisc(Mirrored(Previous))},
        {"MediaStart.png", OnDisc(Rewind)},
        {"MediaEnd.png", OnDisc(Mirrored(Rewind))},
        {"Tools.png", Gear()},
        {"SaveBmp.png", Floppy()},
        {"Help.png", OnDisc(QuestionMark(13))},
    };
}
