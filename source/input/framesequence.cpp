/*
 * Reads a file front to back through one stream, whose position is the only record of the next
 * frame. Open leaves it at the first frame, and Next moves it on.
 */
#include "input/framesequence.h"

#include "input/filepath.h"
#include "input/regularfile.h"

QString ReadFailedMessage(const QString &Path, int FramesRead)
{
    return QStringLiteral("Reading %1 failed after %2 frame(s).").arg(ReadablePath(Path)).arg(FramesRead);
}

FrameSequence::~FrameSequence()
{
    if (File)
        fclose(File);
}

Result<void> FrameSequence::Open(const QString &Path)
{
    const QString Unreadable = QStringLiteral("%1 cannot be read.").arg(ReadablePath(Path));
    if (!(File = OpenRegularFile(PathToBytes(Path))))
        return Failure(Unreadable);
    char Start[MaxY4MLineBytes];
    const size_t Got = fread(Start, 1, sizeof Start, File);
    if (StartsAsY4M(Start, Got)) {
        const Result<Y4MStream> Header = ParseY4MHeader(Start, Got);
        if (!Header)
            return Failure(Header.Why());
        Stream = Header.Value();
    }
    // The probe above usually read past the header into the samples, so the position goes back.
    if (fseeko(File, Stream ? Stream->HeaderBytes : 0, SEEK_SET) != 0)
        return Failure(Unreadable);
    return Done();
}

bool FrameSequence::SkipFrameLine()
{
    char Line[MaxY4MLineBytes];
    int Length = 0;
    // Byte by byte, so that the position stops right behind the newline, at the first sample.
    for (int c; Length < MaxY4MLineBytes && (c = getc(File)) != EOF;) {
        Line[Length++] = char(c);
        if (c == '\n')
            break;
    }
    ReadError = ferror(File) != 0;
    return Y4MFrameLineBytes(Line, size_t(Length)) == Length;
}

bool FrameSequence::Next(uint8_t *pFrame, int Bytes)
{
    if (!File || ReadError || (Stream && !SkipFrameLine()))
        return false;
    // A short read may leave pFrame partly overwritten.
    const size_t Got = fread(pFrame, 1, size_t(Bytes), File);
    ReadError = ferror(File) != 0;
    return Got == size_t(Bytes);
}
