#include "input/framesequence.h"

#include "input/filepath.h"

#include <sys/stat.h>

FrameSequence::~FrameSequence()
{
    if (File)
        fclose(File);
}

bool FrameSequence::Open(const QString &Path, QString *Why)
{
    const QByteArray Name = PathToBytes(Path);
    struct stat Status;
    if (stat(Name.constData(), &Status) != 0 || !S_ISREG(Status.st_mode)
        || !(File = fopen(Name.constData(), "rb"))) {
        *Why = QStringLiteral("%1 cannot be read.").arg(ReadablePath(Path));
        return false;
    }
    char Start[MaxY4MLineBytes];
    const size_t Got = fread(Start, 1, sizeof Start, File);
    if (StartsAsY4M(Start, Got)) {
        const Y4MHeaderResult Header = ParseY4MHeader(Start, Got);
        if (!Header.Ok) {
            *Why = Header.Error;
            return false;
        }
        Stream = Header.Stream;
    }
    return fseeko(File, Stream ? Stream->HeaderBytes : 0, SEEK_SET) == 0;
}

bool FrameSequence::SkipFrameLine()
{
    char Line[MaxY4MLineBytes];
    int Length = 0;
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
    const size_t Got = fread(pFrame, 1, size_t(Bytes), File);
    ReadError = ferror(File) != 0;
    return Got == size_t(Bytes);
}
