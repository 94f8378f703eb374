#pragma once

#include <QByteArray>
#include <QImage>

// Encodes a picture as an uncompressed 24-bit BMP whose header gives a positive height
// (bottom row first) while its rows are stored top row first. A BMP reader therefore
// yields the picture upside down, which is what the view needs: it hands the decoded
// rows to OpenGL, which draws the first row at the bottom.
QByteArray EncodeUpsideDownBmp(const QImage &Picture);
