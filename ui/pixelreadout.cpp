#include "pixelreadout.h"

namespace {

// Room kept between the label and the pointer, and between the label and the view's edge.
const int Clearance = 12;
const int Inset = 4;

} // namespace

TPixelReadout::TPixelReadout(QWidget *View)
    : QLabel(View)
{
    setObjectName(QStringLiteral("PixelReadout"));
    setStyleSheet(QStringLiteral("background-color: black; color: white; padding: 3px;"));
    setFont(QFont(QStringLiteral("monospace")));
    // The pointer over the label still belongs to the view.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void TPixelReadout::ShowAt(const QString &Text, QPoint Pointer)
{
    setText(Text);
    adjustSize();
    const QSize Room = parentWidget()->size();
    const int Left = Inset, Right = Room.width() - width() - Inset;
    const int Top = Inset, Bottom = Room.height() - height() - Inset;
    QPoint Corner(Left, Top);
    for (const QPoint Candidate : {QPoint(Left, Top), QPoint(Right, Top), QPoint(Left, Bottom), QPoint(Right, Bottom)}) {
        Corner = Candidate;
        if (!QRect(Candidate, size()).adjusted(-Clearance, -Clearance, Clearance, Clearance).contains(Pointer))
            break;
    }
    move(Corner);
    show();
    raise();
}
