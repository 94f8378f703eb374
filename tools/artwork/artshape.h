#pragma once

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <vector>

// One shape of a drawing: an outline filled with a brush (a colour or a linear
// gradient) and stroked with a pen (or Qt::NoPen). A drawing kept as a list of these is
// painted to pixels and written as SVG from the same description.
struct ArtShape {
    QPainterPath Outline;
    QBrush Fill;
    QPen Edge;
};

// Paints the shapes in order, in the painter's current coordinates.
void PaintShapes(QPainter &Painter, const std::vector<ArtShape> &Shapes);
