/*
 * Shows a narrow handle over the view and turns a left-button drag on it into view positions. A
 * press sets Dragging, moves then emit Dragged, and a release clears it. A drag alone never moves
 * the handle: only PlaceAt changes its geometry.
 */
#include "splithandle.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Wide enough to take hold of; the grips are this tall.
const int HalfWidth = 5;
const int GripHeight = 10;

} // namespace

TSplitHandle::TSplitHandle(QWidget *View)
    : QWidget(View)
{
    setObjectName(QStringLiteral("SplitHandle"));
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::SplitHCursor);
    hide();
}

void TSplitHandle::PlaceAt(int x)
{
    // For x = 100 the widget covers columns 95 to 104, so x is its local column HalfWidth, where
    // the line and the grips' tips are drawn.
    setGeometry(x - HalfWidth, 0, 2 * HalfWidth, parentWidget()->height());
}

void TSplitHandle::paintEvent(QPaintEvent *)
{
    QPainter Painter(this);
    const QColor Grip(255, 255, 255);
    Painter.setPen(QColor(0, 0, 0));
    Painter.setBrush(Grip);
    const QPolygon Top({QPoint(0, 0), QPoint(width() - 1, 0), QPoint(HalfWidth, GripHeight)});
    const QPolygon Bottom({QPoint(0, height() - 1), QPoint(width() - 1, height() - 1), QPoint(HalfWidth, height() - 1 - GripHeight)});
    Painter.drawPolygon(Top);
    Painter.drawPolygon(Bottom);
    if (Dragging)
        Painter.fillRect(HalfWidth, 0, 1, height(), Grip);
}

void TSplitHandle::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    Dragging = true;
    update();
}

void TSplitHandle::mouseMoveEvent(QMouseEvent *e)
{
    // Given in the view's coordinates, since the handle's own shift whenever it is placed anew.
    if (Dragging)
        emit Dragged(mapToParent(e->position().toPoint()).x());
}

void TSplitHandle::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    Dragging = false;
    update();
}
