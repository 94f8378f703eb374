#pragma once

// Fixtures shared by the reader tests: raw files of uniform frames and a log of every
// signal the reader emits, in the order it emits them.

#include "yuvreader.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// One frame of uniform samples: the luma plane filled with Y, the chroma planes with U and V.
inline QByteArray UniformFrame(int W, int H, int Format, char Y, char U, char V)
{
    const int C = ChromaPlaneSize(W, H, Format);
    return QByteArray(W * H, Y) + QByteArray(C, U) + QByteArray(C, V);
}

// Frames 0..Count-1 of 176 x 144 YUV420 with neutral chroma; frame n has luma 10n + 5, so it
// converts to the grey (10n + 5, 10n + 5, 10n + 5) and shows which frame was read.
inline QByteArray NumberedClip(int Count)
{
    QByteArray Clip;
    for (int n = 0; n < Count; ++n)
        Clip += UniformFrame(176, 144, YUV420, char(10 * n + 5), char(128), char(128));
    return Clip;
}

inline bool WriteFile(const QString &Path, const QByteArray &Bytes)
{
    QFile File(Path);
    return File.open(QIODevice::WriteOnly | QIODevice::Truncate) && File.write(Bytes) == Bytes.size();
}

// Writes Bytes at Offset inside a file of Size bytes; the rest stays a hole, so huge files
// cost no disk space.
inline bool WriteSparseFile(const QString &Path, qint64 Size, qint64 Offset, const QByteArray &Bytes)
{
    QFile File(Path);
    return File.open(QIODevice::WriteOnly | QIODevice::Truncate) && File.resize(Size)
           && File.seek(Offset) && File.write(Bytes) == Bytes.size();
}

// Every signal of a reader as one line each. A delivered frame is logged with its bottom-left
// pixel as it is at the moment of the signal, which tells which frame was converted.
class SignalLog
{
public:
    explicit SignalLog(TYUVReader &Reader)
    {
        QObject::connect(&Reader, &TYUVReader::NewFrameReady, [this](unsigned char *pRGB, int n) {
            Lines << QString("Ready %1 (%2,%3,%4)").arg(n).arg(pRGB[0]).arg(pRGB[1]).arg(pRGB[2]);
            LastRGB = pRGB;
        });
        QObject::connect(&Reader, &TYUVReader::NewPictureParams, [this](int W, int H, int Last) {
            Lines << QString("Params %1 %2 %3").arg(W).arg(H).arg(Last);
        });
        QObject::connect(&Reader, &TYUVReader::NewFrameNumber,
                         [this](int n) { Lines << QString("Number %1").arg(n); });
        QObject::connect(&Reader, &TYUVReader::EndOfFileReached, [this] { Lines << "EndOfFile"; });
        QObject::connect(&Reader, &TYUVReader::ErrorOccured,
                         [this](const QString &Msg) { Lines << "Error " + Msg; });
        QObject::connect(&Reader, &TYUVReader::ShowWarning,
                         [this](const QString &Msg) { Lines << "Warning " + Msg; });
    }

    // The lines logged since the last call.
    QStringList Take()
    {
        QStringList Taken = Lines;
        Lines.clear();
        return Taken;
    }

    unsigned char *LastRGB = nullptr;

private:
    QStringList Lines;
};
