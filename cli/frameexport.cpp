/*
 * Saves chosen frames of a video as picture files, using the player's own reader with no window.
 * ExportFrames opens the file, settles its parameters, reserves the picture and sets the colours,
 * then checks all the spans before it saves the first frame. The reader answers through signals,
 * which fill two local variables that the saving loop inspects after each move.
 */
#include "frameexport.h"

#include "knownparams.h"

#include "colour/colourchoice.h"
#include "input/filepath.h"
#include "base/picturememory.h"
#include "stated/statedbyfile.h"
#include "stated/statedcolours.h"
#include "yuvreader.h"

#include <algorithm>

namespace {

QString SaveFailure(PictureSaveResult Result, const QString &Name)
{
    switch (Result) {
    case PictureSaveResult::OpenFailed:
        return QStringLiteral("unable to open %1 for saving").arg(ReadablePath(Name));
    case PictureSaveResult::WriteFailed:
        return QStringLiteral("unable to write %1").arg(ReadablePath(Name));
    // Any result other than the two above is worded as a lack of memory, so a new kind of failure
    // needs its own case.
    default:
        return QStringLiteral("not enough memory to save %1").arg(ReadablePath(Name));
    }
}

} // namespace

CommandOutcome ExportFrames(const QString &Path, const CommandLine &Line)
{
    const QString Readable = ReadablePath(Path);
    TYUVReader Reader;
    QStringList ReadErrors;
    const unsigned char *pShown = nullptr;
    QObject::connect(&Reader, &TYUVReader::ErrorOccured, [&ReadErrors](const QString &Message) { ReadErrors << Message; });
    // With no receiver object the function runs directly within the emit, so pShown is already set
    // when the call that caused the signal returns.
    QObject::connect(&Reader, &TYUVReader::NewFrameReady, [&pShown](unsigned char *pRGB, int) { pShown = pRGB; });

    if (Reader.Open(Path) == -1) {
        const QString Reason = Reader.OpenFailure();
        return FailedCommand(1, QStringLiteral("cannot open %1%2").arg(Readable, Reason.isEmpty() ? QString() : QStringLiteral(": ") + Reason));
    }
    const StatedParams Known = Overridden(StatedByFile(Reader.StreamHeader(), Path), Line.Given);
    if (Result<void> Given = SizeAndLayoutKnown(Path, Known); !Given)
        return FailedCommand(2, Given.Why());
    if (!Reader.ReservePicture(*Known.Width, *Known.Height, *Known.Format))
        return FailedCommand(1, NotEnoughMemoryMessage(*Known.Width, *Known.Height));
    Reader.SetColours(Line.ClassicColours ? ClassicColours : ColoursWithStated(ClassicColours, Known));
    Reader.SetParams(*Known.Width, *Known.Height, *Known.Format);

    const int Frames = Reader.GetFrameCount();
    for (const FrameSpan &Span : Line.Export->Frames) {
        // Names the first missing frame: with 8 frames, the span 5-9 reports frame 8, and 12-14
        // reports frame 12.
        if (Span.Last >= Frames)
            return FailedCommand(1, QStringLiteral("frame %1 is past the end of %2, which holds %3 frame(s) of that size")
                                 .arg(std::max(Span.First, Frames))
                                 .arg(Readable)
                                 .arg(Frames));
    }

    for (const FrameSpan &Span : Line.Export->Frames) {
        for (int Frame = Span.First; Frame <= Span.Last; ++Frame) {
            Reader.GotoPos(Frame);
            // An error message, no picture yet, or a reader that stayed on another frame each mean
            // pShown is not this frame. Files saved for earlier frames remain.
            if (!ReadErrors.isEmpty() || !pShown || Reader.GetCurrentFrame() != Frame)
                return FailedCommand(1, QStringLiteral("frame %1 of %2 could not be read: %3")
                                     .arg(Frame)
                                     .arg(Readable, ReadErrors.value(0)));
            const QString Name = ExportFileName(Line.Export->Output, Frame);
            const PictureSaveResult Result =
                SavePictureFile(Name, Line.Export->Type, pShown, Reader.GetWidth(), Reader.GetHeight());
            if (Result != PictureSaveResult::Saved)
                return FailedCommand(1, SaveFailure(Result, Name));
        }
    }
    return {};
}
