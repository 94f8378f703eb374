// The frame source on any file and any sequence of the calls the window makes: the input's
// first bytes choose the picture and the calls, the rest is the file, raw or Y4M. Every frame
// the reader announces is read whole, so a picture buffer smaller than its geometry shows.
//
// Input: width and height (4 bytes each, any int), layout code (1 byte, signed), the number
// of calls (1 byte), then each call: its code (1 byte) and its argument (4 bytes); the
// remaining bytes are the file.

#include "fuzz_input.h"
#include "fuzz_tempfile.h"

#include "base/picturelimits.h"
#include "yuvreader.h"

#include <QObject>
#include <Qt>

#include <algorithm>
#include <cstdint>

namespace {

// Allowed sizes are folded to pictures of a few hundred pixels a side, so a run stays fast;
// the top of the range and every size outside it reach SetParams unchanged.
constexpr int MaxFuzzSide = 256;
constexpr int MaxFuzzArea = MaxFuzzSide * MaxFuzzSide;

int FoldSide(int32_t Side)
{
    if (Side < 1 || Side >= MaxPictureSide)
        return Side;
    return 1 + (Side - 1) % MaxFuzzSide;
}

struct Picture {
    int W = 0;
    int H = 0;
    int Format = 0;
};

Picture FoldPicture(int32_t W, int32_t H, int Format)
{
    Picture P{FoldSide(W), FoldSide(H), Format};
    if (PictureSizeAllowed(P.W, P.H) && int64_t(P.W) * P.H > MaxFuzzArea)
        P.H = std::max(1, MaxFuzzArea / P.W);
    return P;
}

Picture TakePicture(FuzzInput &In)
{
    const int32_t W = In.TakeInt();
    const int32_t H = In.TakeInt();
    return FoldPicture(W, H, static_cast<int8_t>(In.TakeByte()));
}

// Check states for the plane switches: unchecked, partly, checked, and any other int.
int CheckState(int32_t Arg)
{
    switch (Arg & 3) {
    case 0: return Qt::Unchecked;
    case 1: return Qt::PartiallyChecked;
    case 2: return Qt::Checked;
    default: return Arg;
    }
}

enum Call { Goto, Next, Previous, Start, End, YEnable, UEnable, VEnable, Params, StreamParams, CallCount };

void MakeCall(TYUVReader &Reader, int Code, int32_t Arg)
{
    switch (Code) {
    case Goto:
        // Mostly near the frames the file holds, sometimes any int.
        Reader.GotoPos(Arg & 0x100 ? Arg : (Arg & 0xff) - 2);
        break;
    case Next: Reader.Next(); break;
    case Previous: Reader.Previous(); break;
    case Start: Reader.Start(); break;
    case End: Reader.End(); break;
    case YEnable: Reader.SetYEnable(CheckState(Arg)); break;
    case UEnable: Reader.SetUEnable(CheckState(Arg)); break;
    case VEnable: Reader.SetVEnable(CheckState(Arg)); break;
    case Params: {
        // Width from the argument's low half (negative ones too), height from the next 12
        // bits, the layout from the top 4, which reach past the last code.
        const Picture P = FoldPicture(static_cast<int16_t>(Arg & 0xffff), (Arg >> 16) & 0xfff, uint32_t(Arg) >> 28);
        Reader.SetParams(P.W, P.H, P.Format);
        break;
    }
    case StreamParams:
        // What the window does with a Y4M file: the header's own picture, when it is small.
        if (const auto Stream = Reader.StreamHeader()) {
            if (int64_t(Stream->Width) * Stream->Height <= MaxFuzzArea)
                Reader.SetParams(Stream->Width, Stream->Height, Stream->Format);
        }
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    static FuzzTempFile Clip("clip.yuv");

    FuzzInput In(Data, Size);
    const Picture First = TakePicture(In);
    const int Calls = In.TakeByte() % 16;
    struct Step {
        int Code;
        int32_t Arg;
    } Steps[16];
    for (int i = 0; i < Calls; ++i) {
        Steps[i].Code = In.TakeBelow(CallCount);
        Steps[i].Arg = In.TakeInt();
    }
    Clip.Write(In.Rest(), In.RestSize());

    TYUVReader Reader;
    QObject::connect(&Reader, &TYUVReader::NewPictureParams, [](int W, int H, int Last) {
        FUZZ_CHECK(PictureSizeAllowed(W, H) && int64_t(W) * H <= MaxFuzzArea);
        FUZZ_CHECK(Last >= -1);
    });
    QObject::connect(&Reader, &TYUVReader::NewFrameReady, [&Reader](unsigned char *pRGB, int Frame) {
        FUZZ_CHECK(pRGB != nullptr);
        FUZZ_CHECK(Frame >= -1 && Frame <= std::max(0, Reader.GetFrameCount() - 1));
        // Every byte of the picture is read, so AddressSanitizer sees a buffer that is short.
        const size_t Bytes = 3 * size_t(Reader.GetWidth()) * size_t(Reader.GetHeight());
        unsigned Sum = 0;
        for (size_t i = 0; i < Bytes; ++i)
            Sum += pRGB[i];
        volatile unsigned Sink = Sum;
        (void)Sink;
    });

    const bool Opened = Reader.Open(Clip.QPath()) == 0;
    FUZZ_CHECK(Opened == Reader.IsOpen());
    FUZZ_CHECK(Opened || !Reader.StreamHeader());
    FUZZ_CHECK(!Opened || StartsAsY4M(reinterpret_cast<const char *>(In.Rest()), In.RestSize())
                              == Reader.StreamHeader().has_value());
    Reader.SetParams(First.W, First.H, First.Format);
    for (int i = 0; i < Calls; ++i) {
        MakeCall(Reader, Steps[i].Code, Steps[i].Arg);
        FUZZ_CHECK(Reader.GetFrameCount() >= -1);
        if (Reader.GetWidth() > 0)
            FUZZ_CHECK(PictureSizeAllowed(Reader.GetWidth(), Reader.GetHeight()));
    }
    return 0;
}
