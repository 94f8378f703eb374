/*
 * Turns a frame in memory into the bytes of a picture file and hands them to SaveAtomically.
 * SavePictureFile picks the encoder by type: EncodeBMP lays out headers and rows by hand in the
 * frame's own row order, while EncodePNG goes through PictureImage, which turns the rows over
 * first. PictureTargetOf works apart from them, settling a path and type from a name and a filter.
 * No state is kept between calls.
 */
#include "picturefile.h"

#include "output/atomicsave.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QtEndian>

#include <cstring>
#include <new>

namespace {

constexpr qsizetype FileHeaderSize = 14;
constexpr qsizetype InfoHeaderSize = 40;
constexpr qsizetype PixelOffset = FileHeaderSize + InfoHeaderSize;
constexpr qsizetype TrailerSize = 2;
constexpr quint32 PixelsPerMetre = 2834;  // about 72 dots per inch

void Put16(char *pDst, quint16 Value) { qToLittleEndian(Value, pDst); }
void Put32(char *pDst, quint32 Value) { qToLittleEndian(Value, pDst); }

} // namespace

QByteArray EncodeBMP(const unsigned char *pFrame, int W, int H)
{
    // BMP rows are padded to a multiple of 4 bytes: W = 5 gives 15 bytes of pixels and (15 + 3) /
    // 4 * 4 = 16 a row.
    const qsizetype rowSize = (qsizetype(W) * 3 + 3) / 4 * 4;
    const qsizetype pixelSize = rowSize * H;
    // The zero fill supplies the row padding, the trailer and the header fields not set below,
    // such as the compression.
    QByteArray file(PixelOffset + pixelSize + TrailerSize, '\0');
    char *p = file.data();

    p[0] = 'B';
    p[1] = 'M';
    Put32(p + 2, quint32(file.size()));
    Put32(p + 10, quint32(PixelOffset));

    Put32(p + 14, quint32(InfoHeaderSize));
    Put32(p + 18, quint32(W));
    Put32(p + 22, quint32(H));  // positive: bottom row first, as the frame is kept
    Put16(p + 26, 1);
    Put16(p + 28, 24);
    Put32(p + 34, quint32(pixelSize + TrailerSize));
    Put32(p + 38, PixelsPerMetre);
    Put32(p + 42, PixelsPerMetre);

    for (int r = 0; r < H; ++r) {
        const unsigned char *src = pFrame + qsizetype(r) * W * 3;
        char *dst = p + PixelOffset + r * rowSize;
        for (int k = 0; k < W; ++k) {
            // BMP stores B, G, R, so the outer two bytes of each pixel change places.
            dst[3 * k] = char(src[3 * k + 2]);
            dst[3 * k + 1] = char(src[3 * k + 1]);
            dst[3 * k + 2] = char(src[3 * k]);
        }
    }
    return file;
}

QImage PictureImage(const unsigned char *pFrame, int W, int H)
{
    QImage Image(W, H, QImage::Format_RGB888);
    if (Image.isNull())
        return Image;
    const qsizetype Row = qsizetype(W) * 3;
    // Copied row by row because QImage aligns its scan lines to 4 bytes; frame row 0, the bottom
    // one, lands on line H - 1.
    for (int r = 0; r < H; ++r)
        std::memcpy(Image.scanLine(H - 1 - r), pFrame + r * Row, size_t(Row));
    return Image;
}

QByteArray EncodePNG(const unsigned char *pFrame, int W, int H)
{
    const QImage Image = PictureImage(pFrame, W, H);
    if (Image.isNull())
        return QByteArray();
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    if (!Image.save(&Buffer, "PNG"))
        return QByteArray();
    return Bytes;
}

std::optional<PictureType> PictureTypeOfName(const QString &Path)
{
    if (Path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
        return PictureType::BMP;
    if (Path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return PictureType::PNG;
    return std::nullopt;
}

PictureTarget PictureTargetOf(const QString &Name, PictureType Filter)
{
    if (const std::optional<PictureType> Named = PictureTypeOfName(Name))
        return PictureTarget{Name, *Named};
    // A name that exists is the one chosen to be replaced (or refused, if it is no file).
    if (QFileInfo::exists(Name))
        return PictureTarget{Name, Filter};
    // Other endings do not count, so a new "shot.v2" under the PNG filter becomes "shot.v2.png".
    return PictureTarget{Name + (Filter == PictureType::PNG ? QLatin1String(".png") : QLatin1String(".bmp")), Filter};
}

PictureSaveResult SavePictureFile(const QString &Path, PictureType Type, const unsigned char *pFrame, int W, int H)
{
    QByteArray bytes;
    try {
        bytes = Type == PictureType::PNG ? EncodePNG(pFrame, W, H) : EncodeBMP(pFrame, W, H);
    } catch (const std::bad_alloc &) {
        return PictureSaveResult::OutOfMemory;
    }
    // EncodePNG reports failure by an empty array, not an exception. A BMP is never empty: its
    // headers and trailer alone take 56 bytes.
    if (bytes.isEmpty())
        return PictureSaveResult::OutOfMemory;
    switch (SaveAtomically(Path, bytes)) {
    case AtomicSaveResult::Saved:
        return PictureSaveResult::Saved;
    case AtomicSaveResult::OpenFailed:
        return PictureSaveResult::OpenFailed;
    case AtomicSaveResult::WriteFailed:
        break;
    }
    return PictureSaveResult::WriteFailed;
}
