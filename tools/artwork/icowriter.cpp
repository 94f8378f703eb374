/*
 * Encodes a 32 x 32 picture as an icon file holding one 256-colour image. BuildPalette finds how
 * many low bits must go for the colours to fit, and the same count must be used when pixels are
 * looked up later. The output is written strictly in order: headers, palette, colour indices, then
 * the transparency mask.
 */
#include "icowriter.h"

#include <QDataStream>
#include <QIODevice>
#include <map>

namespace {

constexpr int Side = 32;
constexpr int PaletteSize = 256;
constexpr int MaskRowBytes = 4;   // 32 bits, already a multiple of 4

bool IsOpaque(QRgb Pixel)
{
    // A mask bit cannot hold partial cover, so alpha 127 becomes transparent and 128 opaque.
    return qAlpha(Pixel) >= 128;
}

QRgb Reduced(QRgb Pixel, int DroppedBits)
{
    const auto Channel = [DroppedBits](int Value) {
        if (DroppedBits == 0)
            return Value;
        // Centre of the bucket, so the reduction does not darken the picture.
        return qMin(255, ((Value >> DroppedBits) << DroppedBits) | (1 << (DroppedBits - 1)));
    };
    // With 3 bits dropped, a channel of 200 becomes 200 | 4 = 204.
    return qRgb(Channel(qRed(Pixel)), Channel(qGreen(Pixel)), Channel(qBlue(Pixel)));
}

// Palette index of every colour in use; index 0 is black, the colour under the mask.
std::map<QRgb, int> BuildPalette(const QImage &Picture, int &DroppedBits)
{
    // Ends by 6 dropped bits at the latest: 4 values a channel give 64 colours, plus black.
    for (DroppedBits = 0;; ++DroppedBits) {
        std::map<QRgb, int> Index{{qRgb(0, 0, 0), 0}};
        for (int Y = 0; Y < Side; ++Y)
            for (int X = 0; X < Side; ++X) {
                const QRgb Pixel = Picture.pixel(X, Y);
                if (IsOpaque(Pixel))
                    Index.emplace(Reduced(Pixel, DroppedBits), 0);
            }
        if (Index.size() <= PaletteSize) {
            int Next = 0;
            // The map is sorted and opaque black is its smallest key, so black receives 0.
            for (auto &Entry : Index)
                Entry.second = Next++;
            return Index;
        }
    }
}

} // namespace

QByteArray EncodeIcon256(const QImage &Picture)
{
    Q_ASSERT(Picture.width() == Side && Picture.height() == Side);
    const QImage Straight = Picture.convertToFormat(QImage::Format_ARGB32);
    int DroppedBits = 0;
    const std::map<QRgb, int> Index = BuildPalette(Straight, DroppedBits);

    constexpr quint32 PixelBytes = Side * Side;
    constexpr quint32 MaskBytes = Side * MaskRowBytes;
    // 40 + 1024 + 1024 + 128 = 2216 bytes, which begin after the 22 bytes of directory.
    constexpr quint32 ImageBytes = 40 + PaletteSize * 4 + PixelBytes + MaskBytes;

    QByteArray Bytes;
    QDataStream Out(&Bytes, QIODevice::WriteOnly);
    Out.setByteOrder(QDataStream::LittleEndian);

    Out << quint16(0) << quint16(1) << quint16(1);            // icon directory, one image
    Out << quint8(Side) << quint8(Side) << quint8(0) << quint8(0)
        << quint16(1) << quint16(8) << ImageBytes << quint32(6 + 16);
    Out << quint32(40) << qint32(Side) << qint32(2 * Side)    // height covers pixels and mask
        << quint16(1) << quint16(8) << quint32(0) << quint32(PixelBytes + MaskBytes)
        << qint32(0) << qint32(0) << quint32(PaletteSize) << quint32(0);

    std::map<int, QRgb> Colours;
    for (const auto &Entry : Index)
        Colours[Entry.second] = Entry.first;
    // Unused entries are written as black, since the pixel data must begin after exactly 256 of
    // them.
    for (int I = 0; I < PaletteSize; ++I) {
        const QRgb Colour = Colours.count(I) ? Colours[I] : qRgb(0, 0, 0);
        Out << quint8(qBlue(Colour)) << quint8(qGreen(Colour)) << quint8(qRed(Colour)) << quint8(0);
    }

    // Rows go bottom up, and at 32 bytes each they need no padding.
    for (int Y = Side - 1; Y >= 0; --Y)
        for (int X = 0; X < Side; ++X) {
            const QRgb Pixel = Straight.pixel(X, Y);
            Out << quint8(IsOpaque(Pixel) ? Index.at(Reduced(Pixel, DroppedBits)) : 0);
        }

    for (int Y = Side - 1; Y >= 0; --Y) {
        quint8 Row[MaskRowBytes] = {};
        // The leftmost pixel is the highest bit: X = 10 sets 0x20 in byte 1.
        for (int X = 0; X < Side; ++X)
            if (!IsOpaque(Straight.pixel(X, Y)))
                Row[X / 8] |= quint8(0x80 >> (X % 8));
        for (quint8 Byte : Row)
            Out << Byte;
    }
    return Bytes;
}
