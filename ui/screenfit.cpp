/*
 * Shrinks a window's frame before moving it, so that pulling in one edge cannot push the opposite
 * one out.
 */
#include "screenfit.h"

#include <algorithm>

QRect FitOnScreen(QRect Frame, const QRect &Available)
{
    Frame.setSize(Frame.size().boundedTo(Available.size()));
    Frame.moveRight(std::min(Frame.right(), Available.right()));
    Frame.moveBottom(std::min(Frame.bottom(), Available.bottom()));
    Frame.moveLeft(std::max(Frame.left(), Available.left()));
    Frame.moveTop(std::max(Frame.top(), Available.top()));
    return Frame;
}
