/*
 * Turns a bottom-up RGB frame into a 24-bit BMP and saves it. SaveBMPFile builds the whole file in
 * memory before it opens the target, so running out of memory there leaves an existing file as it
 * was.
 */
#include "bmpwriter.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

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
    // BMP rows are padded to a multiple of 4 bytes: W = 5 gives 15 bytes of pixels in a row of 16.
    const qsizetype rowSize = (qsizetype(W) * 3 + 3) / 4 * 4;
    const qsizetype pixelSize = rowSize * H;
    // Filled with zeros, so the row padding, the trailer and the header fields not set below need
    // no writing.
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
            // BMP stores blue first, so the first and third channels change places.
            dst[3 * k] = char(src[3 * k + 2]);
            dst[3 * k + 1] = char(src[3 * k + 1]);
            dst[3 * k + 2] = char(src[3 * k]);
        }
    }
    return file;
}

BMPSaveResult SaveBMPFile(const QString &Path, const unsigned char *pFrame, int W, int H)
{
    QByteArray bytes;
    try {
        bytes = EncodeBMP(pFrame, W, H);
    } catch (const std::bad_alloc &) {
        return BMPSaveResult::OutOfMemory;
    }

    const QFileInfo target(Path);
    if (target.exists() && !target.isFile())
        return BMPSaveResult::OpenFailed;

    // The temporary file beside the target replaces it only on commit; dropping the
    // QSaveFile without a commit removes the temporary file.
    QSaveFile file(Path);
    // Where no temporary file can be made beside the target, the target itself is then written in
    // place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return BMPSaveResult::OpenFailed;
    // The commit is reached only once every byte has been accepted.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return BMPSaveResult::WriteFailed;
    return BMPSaveResult::Saved;
}
