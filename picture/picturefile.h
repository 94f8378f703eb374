#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// Pictures are given as the view keeps them: 3 bytes per pixel in the order R, G, B, rows
// of 3*W bytes, bottom row first. W and H are at least 1.

// The bytes of a 24-bit uncompressed BMP file holding the picture. The file ends in two
// zero bytes, which bfSize and biSizeImage count.
QByteArray EncodeBMP(const unsigned char *pFrame, int W, int H);

// The picture upright in an image of its size; a null image when the memory for it cannot
// be had.
QImage PictureImage(const unsigned char *pFrame, int W, int H);

// The bytes of a lossless 8-bit RGB PNG file holding the picture; empty when the memory
// for it cannot be had.
QByteArray EncodePNG(const unsigned char *pFrame, int W, int H);

enum class PictureType { BMP, PNG };

// The type a file name asks for by its ending, .bmp or .png in any case; none otherwise.
std::optional<PictureType> PictureTypeOfName(const QString &Path);

// The file a save dialog's answer names: a name ending in .bmp or .png is saved in that
// type whatever filter was chosen; any other name is saved in the chosen filter's type,
// and gets its ending unless something of that name exists already.
struct PictureTarget {
    QString Path;
    PictureType Type;
};
PictureTarget PictureTargetOf(const QString &Name, PictureType Filter);

enum class PictureSaveResult { Saved, OpenFailed, WriteFailed, OutOfMemory };

// Writes the picture to Path as SaveAtomically does. The file's bytes are made before
// anything is opened, so a picture whose file does not fit in memory leaves the disk
// untouched (OutOfMemory).
PictureSaveResult SavePictureFile(const QString &Path, PictureType Type, const unsigned char *pFrame, int W, int H);
