/*
 * Writes the two headers and then the pixel rows through one little-endian stream, so the order of
 * the output operators is the file's layout.
 */
#include "upsidedownbmp.h"

#include <QDataStream>
#include <QIODevice>

QByteArray EncodeUpsideDownBmp(const QImage &Picture)
{
    // Gives every pixel the 32-bit QRgb form that the row loop's cast relies on.
    const QImage Pixels = Picture.convertToFormat(QImage::Format_RGB32);
    const int W = Pixels.width();
    const int H = Pixels.height();
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes, and (15 + 3) & ~3
    // gives 16.
    const quint32 RowBytes = (3 * W + 3) & ~3;
    const quint32 ImageBytes = RowBytes * H;
    constexpr quint32 HeaderBytes = 14 + 40;
    constexpr qint32 PixelsPerMetre = 2835;   // 72 dots per inch

    QByteArray Bytes;
    QDataStream Out(&Bytes, QIODevice::WriteOnly);
    Out.setByteOrder(QDataStream::LittleEndian);
    Out << quint8('B') << quint8('M') << quint32(HeaderBytes + ImageBytes) << quint32(0)
        << HeaderBytes;
    Out << quint32(40) << qint32(W) << qint32(H) << quint16(1) << quint16(24) << quint32(0)
        << ImageBytes << PixelsPerMetre << PixelsPerMetre << quint32(0) << quint32(0);

    for (int Y = 0; Y < H; ++Y) {
        const QRgb *Row = reinterpret_cast<const QRgb *>(Pixels.constScanLine(Y));
        for (int X = 0; X < W; ++X)
            Out << quint8(qBlue(Row[X])) << quint8(qGreen(Row[X])) << quint8(qRed(Row[X]));
        for (quint32 Pad = 3 * W; Pad < RowBytes; ++Pad)
            Out << quint8(0);
    }
    return Bytes;
}
