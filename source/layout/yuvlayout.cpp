#include "layout/yuvlayout.h"

#include "base/picturelimits.h"

#include <climits>
#include <cstring>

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
    {"YUV 420 12-bit", "yuv420p12le", YUV420, 12, Arrangement::Planar},
    {"YUV 422 12-bit", "yuv422p12le", YUV422, 12, Arrangement::Planar},
    {"YUV 444 12-bit", "yuv444p12le", YUV444, 12, Arrangement::Planar},
    {"YUV 420 14-bit", "yuv420p14le", YUV420, 14, Arrangement::Planar},
    {"YUV 422 14-bit", "yuv422p14le", YUV422, 14, Arrangement::Planar},
    {"YUV 444 14-bit", "yuv444p14le", YUV444, 14, Arrangement::Planar},
    {"YUV 420 16-bit", "yuv420p16le", YUV420, 16, Arrangement::Planar},
    {"YUV 422 16-bit", "yuv422p16le", YUV422, 16, Arrangement::Planar},
    {"YUV 444 16-bit", "yuv444p16le", YUV444, 16, Arrangement::Planar},
    {"YUV 420 10-bit BE", "yuv420p10be", YUV420, 10, Arrangement::Planar, true},
    {"YUV 422 10-bit BE", "yuv422p10be", YUV422, 10, Arrangement::Planar, true},
    {"YUV 444 10-bit BE", "yuv444p10be", YUV444, 10, Arrangement::Planar, true},
    {"YUV 411", "yuv411p", YUV411, 8, Arrangement::Planar},
    {"YUV 440", "yuv440p", YUV440, 8, Arrangement::Planar},
    {"YUVA 444", "yuva444p", YUV444, 8, Arrangement::Planar, false, false, true},
    {"YV12", "yv12", YUV420, 8, Arrangement::PlanarVU},
    {"YV16", "yv16", YUV422, 8, Arrangement::PlanarVU},
    {"NV16", "nv16", YUV422, 8, Arrangement::PairsUV},
    {"NV24", "nv24", YUV444, 8, Arrangement::PairsUV},
    {"P010", "p010le", YUV420, 10, Arrangement::PairsUV, false, true},
    {"P016", "p016le", YUV420, 16, Arrangement::PairsUV, false, true},
    {"v210", "v210", YUV422, 10, Arrangement::PackedV210},
    {"YUV 400 10-bit", "gray10le", YUV420, 10, Arrangement::LumaOnly},
    {"YUV 400 12-bit", "gray12le", YUV420, 12, Arrangement::LumaOnly},
    {"YUV 400 16-bit", "gray16le", YUV420, 16, Arrangement::LumaOnly},
    {"RGB24", "rgb24", YUV444, 8, Arrangement::PackedRGB, false, false, false, {0, 1, 2, 3}},
    {"BGR24", "bgr24", YUV444, 8, Arrangement::PackedRGB, false, false, false, {2, 1, 0, 3}},
    {"RGBA", "rgba", YUV444, 8, Arrangement::PackedRGB, false, false, false, {0, 1, 2, 4}},
    {"BGRA", "bgra", YUV444, 8, Arrangement::PackedRGB, false, false, false, {2, 1, 0, 4}},
    {"ARGB", "argb", YUV444, 8, Arrangement::PackedRGB, false, false, false, {1, 2, 3, 4}},
    {"ABGR", "abgr", YUV444, 8, Arrangement::PackedRGB, false, false, false, {3, 2, 1, 4}},
    {"GBR planar", "gbrp", YUV444, 8, Arrangement::PlanarGBR},
    {"GBR planar 10-bit", "gbrp10le", YUV444, 10, Arrangement::PlanarGBR},
};

static_assert(6LL * MaxPictureSide * MaxPictureSide <= INT_MAX,
              "plane and frame sizes are ints: the largest 16-bit 4:4:4 frame must fit one");

namespace {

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

std::optional<int> FindLayout(Arrangement Samples, int Subsampling, int Bits, bool BigEndian)
{
    for (int Format = 0; Format < YUVFormatCount; ++Format) {
        const LayoutInfo &Info = Layouts[Format];
        if (Info.Samples == Samples && Info.Subsampling == Subsampling && Info.Bits == Bits
            && Info.BigEndian == BigEndian && !Info.HighBits && !Info.Alpha)
            return Format;
    }
    return std::nullopt;
}

int ConversionSubsampling(int Subsampling)
{
    return Subsampling == YUV411 ? YUV422 : Subsampling == YUV440 ? YUV444 : Subsampling;
}

int ChromaShiftX(int Subsampling)
{
    return Subsampling == YUV411 ? 2 : (Subsampling == YUV444 || Subsampling == YUV440) ? 0 : 1;
}

int ChromaShiftY(int Subsampling)
{
    return Subsampling == YUV420 || Subsampling == YUV440 ? 1 : 0;
}


FrameLayout MakeFrameLayout(int W, int H, int Format, ChromaRounding Rounding)
{
    FrameLayout L;
    const LayoutInfo &Info = LayoutOf(Format);
    L.Format = KnownFormat(Format);
    L.Width = W;
    L.Height = H;
    L.Subsampling = ConversionSubsampling(Info.Subsampling);
    L.LumaBytes = W * H;
    const int SampleBytes = Info.Bits > 8 ? 2 : 1;

    switch (Info.Samples) {
    case Arrangement::LumaOnly:
        L.ChromaStride = 0;
        L.ChromaSamples = 0;
        break;
    case Arrangement::PackedYUYV:
    case Arrangement::PackedUYVY:
        // One U and one V per group of four bytes, ceil(W/2) groups a row.
        L.ChromaStride = (W + 1) / 2;
        L.ChromaSamples = L.ChromaStride * H;
        L.RowBytes = 4 * L.ChromaStride;
        L.FrameBytes = L.RowBytes * H;
        return L;
    case Arrangement::PackedV210:
        L.ChromaStride = (W + 1) / 2;
        L.ChromaSamples = L.ChromaStride * H;
        L.RowBytes = (W + 47) / 48 * 128;
        L.FrameBytes = L.RowBytes * H;
        return L;
    case Arrangement::PackedRGB:
        L.RowBytes = Info.Channels.PixelBytes * W;
        L.FrameBytes = L.RowBytes * H;
        return L;
    case Arrangement::PlanarGBR:
        L.LumaBytes *= SampleBytes;
        L.RowBytes = SampleBytes * W;
        L.FrameBytes = 3 * L.LumaBytes;
        return L;
    default:
        if (IsFirstLayout(L.Format) && Rounding == ChromaRounding::Down) {
            if (L.Subsampling == YUV444) {
                L.ChromaStride = W;
                L.ChromaSamples = W * H;
            } else {
                L.ChromaStride = W / 2;
                L.ChromaSamples = L.Subsampling == YUV422 ? W * H / 2 : W * H / 4;
            }
        } else {
            const int ShiftX = ChromaShiftX(Info.Subsampling), ShiftY = ChromaShiftY(Info.Subsampling);
            L.ChromaStride = (W + (1 << ShiftX) - 1) >> ShiftX;
            L.ChromaSamples = L.ChromaStride * ((H + (1 << ShiftY) - 1) >> ShiftY);
        }
    }

    L.LumaBytes *= SampleBytes;
    L.RowBytes = SampleBytes * W;
    // Semi-planar layouts carry both components in one plane of pairs; ChromaBytes counts each.
    L.ChromaBytes = SampleBytes * L.ChromaSamples;
    L.FrameBytes = (Info.Alpha ? 2 : 1) * L.LumaBytes + 2 * L.ChromaBytes;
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
    static const unsigned char YUYVGroup[] = {0, 128, 0, 128};
    static const unsigned char UYVYGroup[] = {128, 0, 128, 0};
    // Black in v210: U0 Y0 V0, Y1 U2 Y2, V2 Y3 U4, Y4 V4 Y5 with luma 0 and chroma 512.
    static const unsigned char V210Group[] = {0x00, 0x02, 0x00, 0x20, 0x00, 0x00, 0x08, 0x00,
                                              0x00, 0x02, 0x00, 0x20, 0x00, 0x00, 0x08, 0x00};
    const LayoutInfo &Info = LayoutOf(L.Format);
    switch (Info.Samples) {
    case Arrangement::PackedYUYV:
    case Arrangement::PackedUYVY:
        FillRegion(pFrame, 0, Frame, Got, Info.Samples == Arrangement::PackedYUYV ? YUYVGroup : UYVYGroup, 4);
        return;
    case Arrangement::PackedV210:
        FillRegion(pFrame, 0, Frame, Got, V210Group, sizeof V210Group);
        return;
    case Arrangement::PackedRGB:
    case Arrangement::PlanarGBR:
        FillRegion(pFrame, 0, Frame, Got, Zero, 1);
        return;
    default:
        break;
    }
    // Neutral chroma, 128 scaled to the depth, as the layout stores a sample.
    const unsigned Neutral = (128u << (Info.Bits - 8)) << (Info.HighBits ? 16 - Info.Bits : 0);
    const unsigned char NeutralByte[] = {static_cast<unsigned char>(Neutral)};
    const unsigned char NeutralWord[] = {static_cast<unsigned char>(Info.BigEndian ? Neutral >> 8 : Neutral),
                                         static_cast<unsigned char>(Info.BigEndian ? Neutral : Neutral >> 8)};
    const size_t Luma = size_t(L.LumaBytes), ChromaEnd = Luma + 2 * size_t(L.ChromaBytes);
    FillRegion(pFrame, 0, Luma, Got, Zero, 1);
    if (Info.Bits > 8)
        FillRegion(pFrame, Luma, ChromaEnd, Got, NeutralWord, 2);
    else
        FillRegion(pFrame, Luma, ChromaEnd, Got, NeutralByte, 1);
    FillRegion(pFrame, ChromaEnd, Frame, Got, Zero, 1);
}
