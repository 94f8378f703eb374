/*
 * Computes the MD5 of each frame of a file and writes the sums as framemd5 text, holds them
 * against a list, or both in one pass. HashFrames reads the list first, then opens the file,
 * settles its layout, cuts it into frames and checks that the list is long enough, all before any
 * hashing. The digests then arrive through one callback, which feeds both the text and the tally
 * of differences. The text is saved before the verdict on the list is made, so a mismatch does not
 * prevent it from being written.
 */
#include "framechecksums.h"

#include "knownparams.h"

#include "checksum/checksumlist.h"
#include "checksum/framedigests.h"
#include "checksum/framemd5text.h"
#include "input/fileinput.h"
#include "input/filepath.h"
#include "input/framesinparallel.h"
#include "input/regularfile.h"
#include "output/atomicsave.h"
#include "stated/statedbyfile.h"

#include <cstdio>
#include <memory>

namespace {

// The frames held to the list: the first that differs, with its line, and how many do.
struct Agreement {
    int Differing = 0;
    // Stays -1 until a frame differs, which is how the summary tells a mismatch from a list that
    // is merely too long.
    int FirstFrame = -1;
};

// Explains a mismatch that comes from a wrong size or layout: a list made at 352x288 in yuv420p
// has 152064 bytes a frame, and any other figure for the file means the frames were cut
// differently. It is empty when the list gives no byte count or the counts agree.
QString SizeHint(const ListedChecksum &Listed, int FrameBytes)
{
    if (!Listed.Bytes || *Listed.Bytes == FrameBytes)
        return QString();
    return QStringLiteral(" (the list's frame has %1 bytes, the file's %2: check -s and -f)")
        .arg(*Listed.Bytes)
        .arg(FrameBytes);
}

} // namespace

CommandOutcome HashFrames(const QString &File, const CommandLine &Line)
{
    const QString Readable = ReadablePath(File);
    std::optional<ChecksumList> List;
    if (Line.ChecksumList) {
        Result<ChecksumList> Read = ReadChecksumList(*Line.ChecksumList);
        if (!Read)
            return FailedCommand(2, Read.Why());
        List = std::move(Read).Value();
    }

    FILE *Opened = OpenRegularFile(PathToBytes(File));
    if (!Opened)
        return FailedCommand(1, QStringLiteral("cannot open %1").arg(Readable));
    Result<std::unique_ptr<FileInput>> Input = FileInput::Open(Opened);
    if (!Input)
        return FailedCommand(1, QStringLiteral("cannot open %1: %2").arg(Readable, Input.Why()));
    FileInput &Frames = *Input.Value();
    const std::optional<Y4MStream> Header = Frames.Header();
    // A Y4M file's frames are where its header places them, whatever the options say.
    const StatedParams Known = Header ? StatedByFile(Header, File) : Overridden(StatedByFile(Header, File), Line.Given);
    if (Result<void> Given = SizeAndLayoutKnown(File, Known); !Given)
        return FailedCommand(2, Given.Why());
    const FrameLayout Layout = MakeFrameLayout(*Known.Width, *Known.Height, *Known.Format, ChromaRoundingOf(Header));
    // The frame count below depends on this cut, which needs the frame size of the settled layout.
    if (const Result<void> Cut = Frames.CutFrames(Layout.FrameBytes); !Cut)
        return FailedCommand(1, QStringLiteral("cannot read %1: %2").arg(Readable, Cut.Why()));
    const int Count = Frames.Held().Count;

    const QString ListName = List ? ReadablePath(*Line.ChecksumList) : QString();
    // A list with too few sums is refused before hashing. The callback indexes the list by frame
    // number, and Extra further down cannot be negative, because of this check.
    if (List && int(List->Frames().size()) < Count) {
        const int Listed = int(List->Frames().size());
        return FailedCommand(2, QStringLiteral("%1 holds %2 checksum(s)%3, and %4 has %5 frame(s)")
                             .arg(ListName)
                             .arg(Listed)
                             .arg(Listed ? QStringLiteral(", the last on line %1").arg(List->Frames().back().Line)
                                         : QString())
                             .arg(Readable)
                             .arg(Count));
    }

    const bool ToStandardOutput = Line.Md5 && *Line.Md5 == QLatin1String("-");
    QByteArray Text;
    // Standard output gets the lines as they come; for a file they are collected in Text and saved
    // at the end.
    const auto Write = [&](const QByteArray &Lines) {
        if (ToStandardOutput)
            std::fwrite(Lines.constData(), 1, size_t(Lines.size()), stdout);
        else
            Text += Lines;
    };
    if (Line.Md5) {
        const Fraction Rate = Line.Rate ? *Line.Rate : Header ? Header->Rate : Fraction{25, 1};
        Write(FrameMD5Header(Rate.Inverse(), Layout.Width, Layout.Height, Header ? Header->Aspect : Fraction{0, 1}));
    }
    Agreement Agreed;
    // The order of the text lines, and FirstFrame being the lowest frame that differs, both rest
    // on the callback being given the frames in order and one at a time.
    const Result<void> Hashed =
        DigestFrames(Frames, Layout.FrameBytes, Count, UsableCores(), [&](int Frame, const FrameDigest &Digest) {
            if (Line.Md5)
                Write(FrameMD5Line(Frame, Layout.FrameBytes, Digest));
            // The counter moves only on a mismatch, and its old value is what is tested. If frames
            // 4 and 9 differ, frame 4 takes it from 0 to 1 and is recorded; frame 9 takes it to 2
            // and is not.
            if (List && List->Frames()[size_t(Frame)].Digest != Digest && Agreed.Differing++ == 0)
                Agreed.FirstFrame = Frame;
        });
    if (!Hashed)
        return FailedCommand(1, QStringLiteral("cannot read %1: %2").arg(Readable, Hashed.Why()));
    if (Line.Md5 && !ToStandardOutput && SaveAtomically(*Line.Md5, Text) != AtomicSaveResult::Saved)
        return FailedCommand(1, QStringLiteral("unable to write the checksums to %1").arg(ReadablePath(*Line.Md5)));
    if (!List)
        return {};

    CommandOutcome Outcome;
    const int Extra = int(List->Frames().size()) - Count;
    if (Agreed.Differing == 0 && Extra == 0) {
        Outcome.Summary = QStringLiteral("every frame of %1 matches %2: %3 frame(s)\n").arg(Readable, ListName).arg(Count);
        return Outcome;
    }
    // Spare sums in the list count as a failure too, even when every frame matched.
    Outcome.Status = 1;
    if (Agreed.FirstFrame >= 0) {
        const ListedChecksum &First = List->Frames()[size_t(Agreed.FirstFrame)];
        Outcome.Summary = QStringLiteral("frame %1 of %2 differs from line %3 of %4%5; %6 of %7 frame(s) differ\n")
                              .arg(Agreed.FirstFrame)
                              .arg(Readable)
                              .arg(First.Line)
                              .arg(ListName, SizeHint(First, Layout.FrameBytes))
                              .arg(Agreed.Differing)
                              .arg(Count);
    }
    // The sum at index Count is the first with no frame. For 10 frames and 12 sums, Extra is 2 and
    // the line named is that of index 10.
    if (Extra > 0)
        Outcome.Summary += QStringLiteral("%1 holds %2 checksum(s) more than %3 has frames, from line %4\n")
                               .arg(ListName)
                               .arg(Extra)
                               .arg(Readable)
                               .arg(List->Frames()[size_t(Count)].Line);
    return Outcome;
}
