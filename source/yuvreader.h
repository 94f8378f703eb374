#pragma once

#include "colour/colourchoice.h"
#include "input/frameinput.h"
#include "base/picturebuffer.h"
#include "layout/pixelsamples.h"
#include "convert/shownframe.h"
#include "stated/y4mformat.h"
#include "convert/yuvconvert.h"
#include "layout/yuvlayout.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// The frame source: owns the open input (a raw YUV or Y4M file, or a pipe read as it
// arrives), its geometry and frame count, the buffers of one frame as the input holds it
// and as RGB (unless it converts into a view's picture), and moves between frames on
// request.
class TYUVReader : public QObject
{
    Q_OBJECT

public:
    TYUVReader();
    ~TYUVReader() override;

    // Closes any open file and opens NewPath for reading; 0 on success, -1 on failure.
    // Geometry and frame count are kept. A Y4M file (known by its first bytes) is indexed
    // here; one whose header cannot be shown fails with a reason in OpenFailure.
    int Open(const QString &NewPath);
    // Closes any open input and opens standard input ("-") or a named pipe, whose frames are
    // counted as they arrive (once SetParams has cut them); 0 on success, -1 on failure.
    // Returns at once: InputStarted follows when the first bytes are in, or ErrorOccured,
    // with the input closed, when they start a Y4M header that cannot be shown.
    int OpenLive(const QString &NewPath);
    // Bytes of a live input's most recent frames to keep, from the next OpenLive on.
    void SetHeldBytes(int64_t Bytes) { HeldBytes = Bytes; }
    bool IsOpen() const;
    // Why the last Open failed, when there is more to say than that the file did not open.
    QString OpenFailure() const { return Failure; }
    // The parameters in the open input's Y4M header; none for raw samples.
    std::optional<Y4MStream> StreamHeader() const;

    // Makes room for a picture of that geometry ahead of its parameters; false, with
    // nothing changed, when the size is not allowed or the memory cannot be had.
    bool ReservePicture(int W, int H, int Format);
    // Before the first picture is applied: frames are converted straight into Picture,
    // which grows as the reader's own block would, so that a view that draws from it needs
    // no copy of each frame.
    void ConvertInto(PictureBuffer &Picture) { RGB = &Picture; }

    // Applies a geometry and layout, counts the frames and shows the first. A size that is
    // not allowed, or a call with no file open, is ignored; one whose buffers cannot be
    // had, or whose frames a live input cannot hold, is reported through ErrorOccured and
    // changes nothing.
    void SetParams(int W, int H, int Format);

    // Chooses how samples turn into colours (a ColourChoice code; an unknown one reads as
    // the classic formula) and shows the frame on screen again in them.
    void SetColours(int NewColours);
    int GetColours() const { return Colours; }

    int GetWidth() const { return Width; }
    int GetHeight() const { return Height; }
    int GetFormat() const { return Format; }
    const FrameLayout &GetLayout() const { return Layout; }
    int GetCurrentFrame() const { return CurrentFrame; }
    int GetFrameCount() const { return FrameCount; }
    // The first frame still held: 0 but where a live input has let its oldest go.
    int GetFirstFrame() const;
    // The samples of pixel (x, y), from the top-left corner, of the frame read last, as its
    // bytes hold them (or the samples a filter showed in their place); none with no picture
    // or outside it.
    std::optional<PixelSamples> SamplesAt(int x, int y) const;

    // Shows what Filter puts in the place of each frame read, from the next frame read on;
    // an empty one shows the frames themselves.
    void SetFrameFilter(FrameFilter NewFilter);
    // Reads and shows the frame on screen again, as the planes or colours changing do.
    void ShowAgain() { Refresh(); }

    // How many frames were read from the input and how many converted to RGB so far, for
    // the tests that hold each picture shown to one of each.
    struct FrameWork
    {
        int64_t Reads = 0;
        int64_t Conversions = 0;
    };
    FrameWork WorkDone() const { return Done; }

signals:
    void NewFrameReady(unsigned char *pRGB, int FrameNumber);
    // FrameCount is the index of the last frame (-1 for a file shorter than one frame).
    void NewPictureParams(int W, int H, int FrameCount);
    void NewFrameNumber(int Num);
    void EndOfFileReached();
    void ErrorOccured(QString ErrMsg);
    void ShowWarning(QString Msg);
    // A live input's first bytes are in: its header, if any, is read.
    void InputStarted();
    // A live input holds frames First to Last now: more arrived, the oldest may have gone.
    void HeldFramesChanged(int First, int Last);
    // A live input ended: no more frames will come.
    void InputEnded();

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
    ChromaRounding Rounding() const;
    void TakeNewFrames();
    void ReadCurrentFrame();
    // Into RGB, and counted.
    void Convert(const ShownFrame &Shown);
    void DeliverCurrentFrame();
    void Refresh();

    std::unique_ptr<FrameInput> Input;
    QString Path;
    int Width = 0;
    int Height = 0;
    int CurrentFrame = -1;
    int FrameCount = -1;
    FrameLayout Layout;
    QString Failure;
    int64_t HeldBytes;
    bool YEnabled = true;
    bool UEnabled = true;
    bool VEnabled = true;
    // While NewPictureParams is emitted, showing the frame again waits for Start.
    bool AnnouncingPicture = false;
    int Format = YUV444;
    int Colours = ClassicColours;
    // Sized to the largest picture applied so far; empty until the first.
    PictureBuffer FrameData;
    PictureBuffer OwnRGB;
    PictureBuffer *RGB = &OwnRGB;
    FrameFilter Filter;
    // What the frame read last was shown as, unless the input lent it: then LentFrame.
    ShownFrame LastShown;
    int LentFrame = -1;
    FrameWork Done;
};
