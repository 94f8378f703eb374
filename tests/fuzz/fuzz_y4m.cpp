// Y4M headers, frame lines and the frame index on any bytes. The input is the whole file:
// its header, when it parses, gives the frame size as it does in the player; otherwise the
// file's last byte chooses one and the frames are looked for from the first byte.

#include "fuzz_input.h"
#include "fuzz_tempfile.h"

#include "base/picturelimits.h"
#include "stated/y4mformat.h"
#include "input/y4mindex.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unistd.h>

namespace {

// The layouts a Y4M colour space can name: planar little-endian at any depth (with alpha),
// and mono.
bool Y4MLayout(int Format)
{
    const LayoutInfo &Info = LayoutOf(Format);
    return (Info.Samples == Arrangement::Planar || Info.Samples == Arrangement::LumaOnly) && !Info.BigEndian
           && Format != YUV440;
}

void CheckHeader(const char *Bytes, size_t Size)
{
    // The player hands the parser at most MaxY4MLineBytes, in a buffer of exactly that many.
    const size_t Shown = std::min(Size, size_t(MaxY4MLineBytes));
    const bool Y4M = StartsAsY4M(Bytes, Size);
    FUZZ_CHECK(StartsAsY4M(Bytes, Shown) == Y4M);
    const Result<Y4MStream> Header = ParseY4MHeader(Bytes, Shown);
    if (!Header.Ok()) {
        FUZZ_CHECK(!Header.Why().isEmpty());
        return;
    }
    const Y4MStream &S = Header.Value();
    FUZZ_CHECK(Y4M);
    FUZZ_CHECK(PictureSizeAllowed(S.Width, S.Height));
    FUZZ_CHECK(S.FPS >= 1 && S.FPS <= 1000);
    FUZZ_CHECK(Y4MLayout(S.Format));
    FUZZ_CHECK(S.HeaderBytes >= 1 && size_t(S.HeaderBytes) <= Shown && Bytes[S.HeaderBytes - 1] == '\n');
}

void CheckFrameLine(const char *Bytes, size_t Size)
{
    const int Line = Y4MFrameLineBytes(Bytes, Size);
    FUZZ_CHECK(Line == -1 || (Line >= 1 && size_t(Line) <= Size && Line <= MaxY4MLineBytes));
    if (Line > 0)
        FUZZ_CHECK(Bytes[Line - 1] == '\n' && memchr(Bytes, '\n', size_t(Line - 1)) == nullptr);
}

// Every counted frame: its line where a frame line stands, all its samples inside the file,
// after the previous frame's.
void CheckIndex(const Y4MFrameIndex &Index, const char *Bytes, int64_t FileBytes, int64_t FirstLine, int FrameBytes)
{
    FUZZ_CHECK(Index.Count() >= 0);
    FUZZ_CHECK(Index.SampleOffset(-1) == -1 && Index.SampleOffset(Index.Count()) == -1);
    int64_t NextLine = FirstLine;
    for (int Frame = 0; Frame < Index.Count(); ++Frame) {
        const int64_t Sample = Index.SampleOffset(Frame);
        FUZZ_CHECK(Sample > NextLine && Sample + FrameBytes <= FileBytes);
        const int Line = Y4MFrameLineBytes(Bytes + NextLine, size_t(FileBytes - NextLine));
        FUZZ_CHECK(Line > 0 && NextLine + Line == Sample);
        NextLine = Sample + FrameBytes;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    static FuzzTempFile Clip("clip.y4m");

    const char *Bytes = reinterpret_cast<const char *>(Data);
    CheckHeader(Bytes, Size);
    CheckFrameLine(Bytes, Size);

    const Result<Y4MStream> Header = ParseY4MHeader(Bytes, std::min(Size, size_t(MaxY4MLineBytes)));
    int64_t FirstLine = 0;
    int FrameBytes = 1 + (Size > 0 ? Data[Size - 1] : 0);
    if (Header.Ok()) {
        const Y4MStream &S = Header.Value();
        // A header states the colours whole, the matrix coming with the range, or not at all.
        FUZZ_CHECK(S.Matrix.has_value() == S.Range.has_value());
        FirstLine = S.HeaderBytes;
        FrameBytes = MakeFrameLayout(S.Width, S.Height, S.Format, ChromaRounding::Up).FrameBytes;
        CheckFrameLine(Bytes + FirstLine, Size - size_t(FirstLine));
    }

    Clip.Write(Data, Size);
    FILE *File = fopen(Clip.Path().c_str(), "rb");
    FUZZ_CHECK(File != nullptr);
    // The index must leave the FILE where it found it.
    FUZZ_CHECK(fseeko(File, 3, SEEK_SET) == 0);
    Y4MFrameIndex Index;
    FUZZ_CHECK(Index.Build(File, int64_t(Size), FirstLine, FrameBytes));
    FUZZ_CHECK(ftello(File) == 3);
    fclose(File);
    CheckIndex(Index, Bytes, int64_t(Size), FirstLine, FrameBytes);
    return 0;
}
