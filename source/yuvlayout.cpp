#include "yuvlayout.h"

#include "picturelimits.h"

#include <climits>
#include <cstring>

const char *const YUVFormatNames[YUVFormatCount] = {
    "YUV 420", "YUV 422", "YUV 444", "YUV 420 10-bit", "YUV 422 10-bit", "YUV 444 10-bit",
    "NV12",    "NV21",    "YUYV",    "UYVY",           "YUV 400",
};

static_assert(6LL * MaxPictureSide * MaxPictureSide <= INT_MAX,
              "plane and frame sizes are ints: the largest 10-bit 4:4:4 frame must fit one");

namespace {

bool IsTenBit(int Format)
{
    return Format == YUV420P10 || Format == YUV422P10 || Format == YUV444P10;
}

int SubsamplingOf(int Format)
{
    switch (Format) {
    case YUV422:
    case YUV422P10:
    case YUYV:
    case UYVY:
        return YUV422;
    case YUV444:
    case YUV444P10:
        return YUV444;
    default:
        return YUV420;
    }
}

// The bytes from From to End of a region made of repeats of Unit (Size bytes) from Origin.
void FillRegion(unsigned char *pFrame, size_t Origin, size_t End, size_t From, const unsigned char *Unit,
                size_t Size)
{
    const size_t Begin = From > Origin ? From : Origin;
    if (Begin >= End)
        return;
    if (Size == 1) {
        std::memset(pFrame + Begin, Unit[0], End - Begin);
        return;
    }
    for (size_t i = Begin; i < End; ++i)
        pFrame[i] = Unit[(i - Origin) % Size];
}

} // namespace

int KnownFormat(int Format)
{
    return Format >= 0 && Format < YUVFormatCount ? Format : YUV420;
}

int SampleBits(int Format)
{
    return IsTenBit(KnownFormat(Format)) ? 10 : 8;
}

FrameLayout MakeFrameLayout(int W, int H, int Format, ChromaRounding Rounding)
{
    FrameLayout L;
    L.Format = KnownFormat(Format);
    L.Width = W;
    L.Height = H;
    L.Subsampling = SubsamplingOf(L.Format);
    L.LumaBytes = W * H;

    const bool Up = Rounding == ChromaRounding::Up;
    const int HalfW = Up ? (W + 1) / 2 : W / 2;
    switch (L.Format) {
    case YUV400:
        L.ChromaStride = 0;
        L.ChromaSamples = 0;
        break;
    case YUYV:
    case UYVY:
        // One U and one V per group of four bytes, ceil(W/2) groups a row.
        L.ChromaStride = (W + 1) / 2;
        L.ChromaSamples = L.ChromaStride * H;
        break;
    default:
        if (L.Subsampling == YUV444) {
            L.ChromaStride = W;
            L.ChromaSamples = W * H;
        } else if (L.Subsampling == YUV422) {
            L.ChromaStride = HalfW;
            L.ChromaSamples = Up ? HalfW * H : W * H / 2;
        } else {
            L.ChromaStride = HalfW;
            L.ChromaSamples = Up ? HalfW * ((H + 1) / 2) : W * H / 4;
        }
    }

    if (L.Format == YUYV || L.Format == UYVY) {
        L.ChromaBytes = 0;
        L.FrameBytes = 4 * L.ChromaStride * H;
        return L;
    }
    const int SampleBytes = IsTenBit(L.Format) ? 2 : 1;
    L.LumaBytes *= SampleBytes;
    // NV12 and NV21 carry both components in one plane of pairs; ChromaBytes counts each.
    L.ChromaBytes = SampleBytes * L.ChromaSamples;
    L.FrameBytes = L.LumaBytes + 2 * L.ChromaBytes;
    return L;
}

int ChromaPlaneSize(int W, int H, int Format)
{
    return MakeFrameLayout(W, H, Format).ChromaSamples;
}

int FrameSize(int W, int H, int Format)
{
    return MakeFrameLayout(W, H, Format).FrameBytes;
}

void FillMissingBytes(const FrameLayout &L, unsigned char *pFrame, size_t Got)
{
    const size_t Frame = size_t(L.FrameBytes);
    if (Got >= Frame)
        return;
    static const unsigned char Zero[] = {0};
    static const unsigned char Neutral[] = {128};
    // 128 as a 10-bit sample is 512, a little-endian word.
    static const unsigned char NeutralWord[] = {0x00, 0x02};
    static const unsigned char YUYVGroup[] = {0, 128, 0, 128};
    static const unsigned char UYVYGroup[] = {128, 0, 128, 0};
    switch (L.Format) {
    case YUYV:
        FillRegion(pFrame, 0, Frame, Got, YUYVGroup, 4);
        return;
    case UYVY:
        FillRegion(pFrame, 0, Frame, Got, UYVYGroup, 4);
        return;
    default:
        break;
    }
    const size_t Luma = size_t(L.LumaBytes);
    FillRegion(pFrame, 0, Luma, Got, Zero, 1);
    if (IsTenBit(L.Format))
        FillRegion(pFrame, Luma, Frame, Got, NeutralWord, 2);
    else
        FillRegion(pFrame, Luma, Frame, Got, Neutral, 1);
}
