#pragma once

// The largest picture side the player takes, in pixels, for width and height alike. The
// frame source, the view and the parameters dialog all hold to it.
constexpr int MaxPictureSide = 16384;

inline bool PictureSizeAllowed(int W, int H)
{
    return W >= 1 && H >= 1 && W <= MaxPictureSide && H <= MaxPictureSide;
}
