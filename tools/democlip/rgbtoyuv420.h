#pragma once

#include <QByteArray>
#include <QImage>

// Converts an RGB picture of even width and height to one raw YUV 4:2:0 frame (Y plane,
// then U, then V), inverting the player's full-range colour formula
//   R = Y + 1.4075 v,  G = Y - 0.3455 u - 0.7169 v,  B = Y + 1.779 u
// (u = U - 128, v = V - 128); each chroma sample is the mean of its 2 x 2 block.
QByteArray ConvertRGBToYUV420(const QImage &Picture);
