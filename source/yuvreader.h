#pragma once

#include "picturebuffer.h"
#include "yuvconvert.h"

#include <QObject>
#include <QString>

#include <cstdio>

// The frame source: owns the open raw YUV file, its geometry and frame count, the three
// plane buffers and the RGB frame buffer, and moves between frames on request.
class TYUVReader : public QObject
{
    Q_OBJECT

public:
    TYUVReader();
    ~TYUVReader() override;

    // Closes any open file and opens NewPath for reading; 0 on success, -1 on failure.
    // Geometry and frame count are kept.
    int Open(const QString &NewPath);
    bool IsOpen() const;

    // Makes room for a picture of that geometry ahead of its parameters; false, with
    // nothing changed, when the size is not allowed or the memory cannot be had.
    bool ReservePicture(int W, int H, int Format);

    // Applies a geometry and layout, counts the frames and shows frame 0. A size that is
    // not allowed, or a call with no file open, is ignored; one whose buffers cannot be
    // had is reported through ErrorOccured and changes nothing.
    void SetParams(int W, int H, int Format);

    int GetWidth() const { return Width; }
    int GetHeight() const { return Height; }
    int GetFormat() const { return Format; }
    int GetCurrentFrame() const { return CurrentFrame; }
    int GetFrameCount() const { return FrameCount; }

signals:
    void NewFrameReady(unsigned char *pRGB, int FrameNumber);
    // FrameCount is the index of the last frame (-1 for a file shorter than one frame).
    void NewPictureParams(int W, int H, int FrameCount);
    void NewFrameNumber(int Num);
    void EndOfFileReached();
    void ErrorOccured(QString ErrMsg);
    void ShowWarning(QString Msg);

public slots:
    void GotoPos(int Pos);
    void Previous();
    void Next();
    void Start();
    void End();
    void SetYEnable(int State);
    void SetUEnable(int State);
    void SetVEnable(int State);

private:
    // Frames are read, converted and announced only with a file open and a geometry
    // applied: before the first geometry there is no picture and the buffers are empty.
    bool HasPicture() const;
    void Close();
    void ReadCurrentFrame();
    void DeliverCurrentFrame();
    void Refresh();

    FILE *File = nullptr;
    QString Path;
    int Width = 0;
    int Height = 0;
    int CurrentFrame = -1;
    int FrameCount = -1;
    int FrameBytes = 0;
    int LumaBytes = 0;
    int ChromaBytes = 0;
    bool YEnabled = true;
    bool UEnabled = true;
    bool VEnabled = true;
    int Format = YUV444;
    // Sized to the largest picture applied so far; empty until the first.
    PictureBuffer PlaneY;
    PictureBuffer PlaneU;
    PictureBuffer PlaneV;
    PictureBuffer RGB;
};
