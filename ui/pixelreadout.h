#pragma once

#include <QLabel>

// The value under the pointer: a label in a corner of the view, moved to another corner
// when the pointer comes near it, so that it never covers the pixel under the pointer.
class TPixelReadout : public QLabel
{
public:
    explicit TPixelReadout(QWidget *View);

    // Shows Text in the first corner, from the top-left, then top-right, bottom-left and
    // bottom-right, whose place keeps clear of Pointer (in the view's units).
    void ShowAt(const QString &Text, QPoint Pointer);
};
