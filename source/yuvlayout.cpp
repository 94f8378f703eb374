/*
 * Works out where luma and chroma lie in a raw frame and fills the end of a frame that was read
 * short. The Layouts table drives it all: MakeFrameLayout turns a row of it and a picture size
 * into strides and sizes, the two size functions return single fields of that result, and
 * FillMissingBytes uses the same numbers to choose a filler for each region.
 */
#include "yuvlayout.h"

#include "picturelimits.h"

#include <climits>
#include <cstring>

// Indexed by format code, so the rows must stand in the order of YUVFormat; the array bound does
// not check that. Luma alone is listed with YUV420 positions.
const LayoutInfo Layouts[YUVFormatCount] = {
    {"YUV 420", "yuv420p", YUV420, 8, Arrangement::Planar},
    {"YUV 422", "yuv422p", YUV422, 8, Arrangement::Planar},
    {"YUV 444", "yuv444p", YUV444, 8, Arrangement::Planar},
    {"YUV 420 10-bit", "yuv420p10le", YUV420, 10, Arrangement::Planar},
    {"YUV 422 10-bit", "yuv422p10le", YUV422, 10, Arrangement::Planar},
    {"YUV 444 10-bit", "yuv444p10le", YUV444, 10, Arrangement::Planar},
    {"NV12", "nv12", YUV420, 8, Arrangement::PairsUV},
    {"NV21", "nv21", YUV420, 8, Arrangement::PairsVU},
    {"YUYV", "yuyv422", YUV422, 8, Arrangement::PackedYUYV},
    {"UYVY", "uyvy422", YUV422, 8, Arrangement::PackedUYVY},
    {"YUV 400", "gray", YUV420, 8, Arrangement::LumaOnly},
};

static_assert(6LL * MaxPictureSide * MaxPictureSide <= INT_MAX,
              "plane and frame sizes are ints: the largest 10-bit 4:4:4 frame must fit one");

namespace {

// The bytes from From to End of a region made of repeats of Unit (Size bytes) from Origin.
void FillRegion(unsigned char *pFrame, size_t Origin, size_t End, size_t From, const unsigned char *Unit,
                size_t Size)
{
    // Lets the caller pass the same From for every region: one that starts after From is filled
    // whole, and one that ends before it is left alone.
    const size_t Begin = From > Origin ? From : Origin;
    if (Begin >= End)
        return;
    if (Size == 1) {
        std::memset(pFrame + Begin, Unit[0], End - Begin);
        return;
    }
    // The phase counts from Origin, not Begin, so a read that stopped inside a unit is continued
    // correctly: in a YUYV frame with 5 bytes read, byte 5 takes Unit[1], which is 128.
    for (size_t i = Begin; i < End; ++i)
        pFrame[i] = Unit[(i - Origin) % Size];
}

} // namespace

int KnownFormat(int Format)
{
    return Format >= 0 && Format < YUVFormatCount ? Format : YUV420;
}

std::optional<int> FindLayout(Arrangement Samples, int Subsampling, int Bits)
{
    for (int Format = 0; Format < YUVFormatCount; ++Format) {
        const LayoutInfo &Info = Layouts[Format];
        if (Info.Samples == Samples && Info.Subsampling == Subsampling && Info.Bits == Bits)
            return Format;
    }
    return std::nullopt;
}


FrameLayout MakeFrameLayout(int W, int H, int Format, ChromaRounding Rounding)
{
    FrameLayout L;
    const LayoutInfo &Info = LayoutOf(Format);
    L.Format = KnownFormat(Format);
    L.Width = W;
    L.Height = H;
    L.Subsampling = Info.Subsampling;
    // Still a count of samples here; it is scaled to bytes below, after the packed layouts have
    // returned.
    L.LumaBytes = W * H;

    const bool Up = Rounding == ChromaRounding::Up;
    const int HalfW = Up ? (W + 1) / 2 : W / 2;
    switch (Info.Samples) {
    case Arrangement::LumaOnly:
        // With no chroma samples, every chroma position is past the end and reads as 128.
        L.ChromaStride = 0;
        L.ChromaSamples = 0;
        break;
    case Arrangement::PackedYUYV:
    case Arrangement::PackedUYVY:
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
            // A 5 x 3 picture gets 15 / 4 = 3 samples at stride 2 when rounding down, and 3 * 2 =
            // 6 at stride 3 when rounding up.
            L.ChromaSamples = Up ? HalfW * ((H + 1) / 2) : W * H / 4;
        }
    }

    if (IsPacked(Info.Samples)) {
        L.ChromaBytes = 0;
        // Rounding plays no part here: a row 5 pixels wide takes 3 groups, 12 bytes.
        L.FrameBytes = 4 * L.ChromaStride * H;
        return L;
    }
    const int SampleBytes = Info.Bits > 8 ? 2 : 1;
    L.LumaBytes *= SampleBytes;
    // NV12 and NV21 carry both components in one plane of pairs; ChromaBytes counts each.
    L.ChromaBytes = SampleBytes * L.ChromaSamples;
    L.FrameBytes = L.LumaBytes + 2 * L.ChromaBytes;
    return L;
}

int ChromaPlaneSize(int W, int H, int Format)
{
    // Counts samples, not bytes, so a 10-bit plane takes twice this many bytes.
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
    const LayoutInfo &Info = LayoutOf(L.Format);
    if (IsPacked(Info.Samples)) {
        FillRegion(pFrame, 0, Frame, Got, Info.Samples == Arrangement::PackedYUYV ? YUYVGroup : UYVYGroup, 4);
        return;
    }
    const size_t Luma = size_t(L.LumaBytes);
    FillRegion(pFrame, 0, Luma, Got, Zero, 1);
    // The chroma region starts on a word boundary, so an odd Got inside it completes the half-read
    // word with 0x02 and keeps the low byte already read.
    if (Info.Bits > 8)
        FillRegion(pFrame, Luma, Frame, Got, NeutralWord, 2);
    else
        FillRegion(pFrame, Luma, Frame, Got, Neutral, 1);
}
