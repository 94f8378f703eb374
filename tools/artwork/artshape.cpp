/*
 * Draws shapes in list order, leaving the last pen and brush set.
 */
#include "artshape.h"

void PaintShapes(QPainter &Painter, const std::vector<ArtShape> &Shapes)
{
    for (const ArtShape &Shape : Shapes) {
        Painter.setPen(Shape.Edge);
        Painter.setBrush(Shape.Fill);
        Painter.drawPath(Shape.Outline);
    }
}
