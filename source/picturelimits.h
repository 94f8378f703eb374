#pragma once

#include <QString>

// The largest picture side the player takes, in pixels, for width and height alike. The
// frame source, the view and the parameters dialog all hold to it.
constexpr int MaxPictureSide = 16384;

inline bool PictureSizeAllowed(int W, int H)
{
    return W >= 1 && H >= 1 && W <= MaxPictureSide && H <= MaxPictureSide;
}

// Shown when the buffers for a picture of that size cannot be had; nothing has changed then.
inline QString NotEnoughMemoryMessage(int W, int H)
{
    return QStringLiteral("Not enough memory for a %1 \u00D7 %2 picture.").arg(W).arg(H);
}
