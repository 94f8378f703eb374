#include "activelabel.h"

#include <QMouseEvent>

TActiveLabel::TActiveLabel(QWidget *parent)
    : QLabel(parent)
{
}

// Any button counts, and the release need not be over the label: the press decides
// which widget gets it.
void TActiveLabel::mouseReleaseEvent(QMouseEvent *ev)
{
    const QPoint Pos = ev->globalPosition().toPoint();
    emit Clicked(Pos.x(), Pos.y());
}
