#pragma once

#include <QLabel>

// A label that reports every mouse-button release it receives, with the position in
// global screen coordinates.
class TActiveLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TActiveLabel(QWidget *parent = nullptr);

signals:
    void Clicked(int X, int Y);

protected:
    void mouseReleaseEvent(QMouseEvent *ev) override;
};
