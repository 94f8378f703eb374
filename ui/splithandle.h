#pragma once

#include <QWidget>

// The line between the file and the reference in the split view: grips at the view's top
// and bottom edges, which leave the picture between them uncovered, and the whole line
// while it is dragged.
class TSplitHandle : public QWidget
{
    Q_OBJECT

public:
    explicit TSplitHandle(QWidget *View);

    // Puts the line at view position x (widget units).
    void PlaceAt(int x);

signals:
    // The line was dragged to view position x.
    void Dragged(int x);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    bool Dragging = false;
};
