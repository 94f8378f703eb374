/*
 * Describes pixel layouts in a compile-time table and turns a picture size and format into the
 * offsets and sizes of a frame's planes. The table's rows work out their own arrangement as they
 * are constructed, and the static assertions after it check the limits that the run-time
 * arithmetic relies on. MakeFrameLayout does the sizing; SamplesOf and FillMissingBytes then take
 * the resulting FrameLayout and look up its row again, to locate samples or to fill what a short
 * read left out.
 */
#include "layout/yuvlayout.h"

#include "base/picturelimits.h"
#include "layout/v210.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr bool Is(const Component &C, int Plane, int Step, int Offset)
{
    return C.Plane == Plane && C.Step == Step && C.Offset == Offset;
}

// Reached only by a row whose components no arrangement matches: not constexpr, so that such
// a row does not compile, as no path of the conversion would read it.
Arrangement ComponentsMatchNoArrangement()
{
    return Arrangement::Planar;
}

// The arrangement of a row's components, for the conversion's paths.
constexpr Arrangement ArrangementOf(const LayoutInfo &Row)
{
    const Component *C = Row.Components;
    const int B = Row.SampleBytes(), Count = Row.ComponentCount;
    // Must come first: v210's row has components with a step of 0, which place nothing and would
    // match none of the shapes below.
    if (!Row.SamplesStandAlone())
        return Arrangement::PackedV210;
    if (Row.IsRGB()) {
        // Bytes in pixels of 3 or 4 bytes.
        bool Packed = B == 1 && (C[0].Step == 3 || C[0].Step == 4);
        // Alpha counts here too, so a four-component row is packed only if its alpha also lies in
        // plane 0 with the same step.
        for (int c = 0; c < Count; ++c)
            Packed = Packed && C[c].Plane == 0 && C[c].Step == C[0].Step;
        if (Packed)
            return Arrangement::PackedRGB;
        // Components run R, G, B while the planes are stored G, B, R, hence plane 2 for the first,
        // 0 for the second and 1 for the third.
        if (Count == 3 && Is(C[0], 2, B, 0) && Is(C[1], 0, B, 0) && Is(C[2], 1, B, 0))
            return Arrangement::PlanarGBR;
        return ComponentsMatchNoArrangement();
    }
    if (Count == 1 && Is(C[0], 0, B, 0))
        return Arrangement::LumaOnly;
    // Alpha, where there is any, in a plane of its own after the chroma planes.
    const bool PlanesApart = Is(C[0], 0, B, 0) && (Count == 3 || (Count == 4 && Is(C[3], 3, B, 0)));
    if (PlanesApart && Is(C[1], 1, B, 0) && Is(C[2], 2, B, 0))
        return Arrangement::Planar;
    if (PlanesApart && Is(C[1], 2, B, 0) && Is(C[2], 1, B, 0))
        return Arrangement::PlanarVU;
    // The shapes below compare three components only, so a row with alpha has to stop here or its
    // fourth component would go unnoticed.
    if (Count != 3)
        return ComponentsMatchNoArrangement();
    // Two chroma samples share a step of 2 * B: with 2-byte words U is at byte 0 and V at byte 2
    // of each 4, as in P010's row.
    if (Is(C[0], 0, B, 0) && Is(C[1], 1, 2 * B, 0) && Is(C[2], 1, 2 * B, B))
        return Arrangement::PairsUV;
    if (Is(C[0], 0, B, 0) && Is(C[1], 1, 2 * B, B) && Is(C[2], 1, 2 * B, 0))
        return Arrangement::PairsVU;
    // Four bytes hold two pixels, Y U Y V: luma recurs every 2 bytes, each chroma component every
    // 4.
    if (B == 1 && Is(C[0], 0, 2, 0) && Is(C[1], 0, 4, 1) && Is(C[2], 0, 4, 3))
        return Arrangement::PackedYUYV;
    if (B == 1 && Is(C[0], 0, 2, 1) && Is(C[1], 0, 4, 0) && Is(C[2], 0, 4, 2))
        return Arrangement::PackedUYVY;
    return ComponentsMatchNoArrangement();
}

} // namespace

// Runs at compile time for the table. The flags are unpacked into separate members, and a fourth
// component is what marks a layout as having alpha.
constexpr LayoutInfo::LayoutInfo(const char *Name, const char *FFmpegName, int Subsampling, int Bits,
                                 std::initializer_list<Component> Parts, unsigned Flags, const char *Words,
                                 const char *Y4MNames)
    : Name(Name), FFmpegName(FFmpegName), Subsampling(Subsampling), Bits(Bits), ComponentCount(int(Parts.size())),
      Components{}, Flags(Flags), Words(Words), Y4MNames(Y4MNames), Samples(Arrangement::Planar),
      BigEndian((Flags & BigEndianWords) != 0), HighBits((Flags & HighBitWords) != 0),
      Alpha(Parts.size() == 4), Channels{0, 1, 2, 3}
{
    int c = 0;
    for (const Component &Part : Parts)
        Components[c++] = Part;
    // ArrangementOf reads Components, so it has to wait for the copy above; the Planar given in
    // the initialiser list only holds the place until then.
    Samples = ArrangementOf(*this);
    // The byte offsets of R, G and B in a pixel, then the pixel's size: BGRA gives {2, 1, 0, 4}.
    // Other arrangements keep the initial values.
    if (Samples == Arrangement::PackedRGB)
        Channels = {Components[0].Offset, Components[1].Offset, Components[2].Offset, Components[0].Step};
}

// Each row: the dialog's text, FFmpeg's name, the chroma positions, the depth, the components
// as {plane, step, offset} in the order Y, U, V (R, G, B), alpha; then the flags, the file
// name words and the Y4M colour spaces that name it, where it has any.
constexpr LayoutInfo Layouts[YUVFormatCount] = {
    {"YUV 420", "yuv420p", YUV420, 8, {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}}, 0, "", "420jpeg 420paldv 420mpeg2 420"},
    {"YUV 422", "yuv422p", YUV422, 8, {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}}, 0, "", "422"},
    {"YUV 444", "yuv444p", YUV444, 8, {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}}, 0, "", "444"},
    {"YUV 420 10-bit", "yuv420p10le", YUV420, 10, {{0, 2, 0}, {1, 2, 0}, {2, 2, 0}}, 0, "", "420p10"},
    {"YUV 422 10-bit", "yuv422p10le", YUV422, 10, {{0, 2, 0}, {1, 2, 0}, {2, 2, 0}}, 0, "", "422p10"},
    {"YUV 444 10-bit", "yuv444p10le", YUV444, 10, {{0, 2, 0}, {1, 2, 0}, {2, 2, 0}}, 0, "", "444p10"},
    {"NV12", "nv12", YUV420, 8, {{0, 1, 0}, {1, 2, 0}, {1, 2, 1}}, 0, "nv12"},
    {"NV21", "nv21", YUV420, 8, {{0, 1, 0}, {1, 2, 1}, {1, 2, 0}}, 0, "nv21"},
    {"YUYV", "yuyv422", YUV422, 8, {{0, 2, 0}, {0, 4, 1}, {0, 4, 3}}, 0, "yuyv yuyv422 yuy2"},
    {"UYVY", "uyvy422", YUV422, 8, {{0, 2, 1}, {0, 4, 0}, {0, 4, 2}}, 0, "uyvy uyvy422"},
    {"YUV 400", "gray", YUV420, 8, {{0, 1, 0}}, 0, "y8 y800 mono", "mono"},
    {"YUV 420 12-bit", "yuv420p12le", YUV420, 12, {{0, 2, 0}, {1, 2, 0}, {2, 2, 0}}, 0, "", "420p12"},
    {"YUV 422 12-bit", "yuv422p12le", YUV422, 12, {{0, 2, 0}, {1, 2, 0}, {2, 2, 0}}, 0, "", "422p12"},
    {"YUV 444 12-bit", "yuv444p12le", YUV444, 12, {{0, 2, 0}, {1, 2, 0}, {2, 2, 0}}, 0, "", "444p12"},
    {"YUV 420 14-bit", "yuv420p14le", YUV420, 14, {{0, 2, 0}, {1, 2, 0}, {2, 2, 0}}, 0, "", "420p14"},
    {"YUV 422 14-bit", "yuv422p14le", YUV422, 14, {{0, 2, 0}, {1, 2, 0}, {2, 2, 0}}, 0, "", "422p14"},
    {"YUV 444 14-bit", "yuv444p14le", YUV444, 14, {{0, 2, 0}, {1, 2, 0}, {2, 2, 0}}, 0, "", "444p14"},
    {"YUV 420 16-bit", "yuv420p16le", YUV420, 16, {{0, 2, 0}, {1, 2, 0}, {2, 2, 0}}, 0, "", "420p16"},
    {"YUV 422 16-bit", "yuv422p16le", YUV422, 16, {{0, 2, 0}, {1, 2, 0}, {2, 2, 0}}, 0, "", "422p16"},
    {"YUV 444 16-bit", "yuv444p16le", YUV444, 16, {{0, 2, 0}, {1, 2, 0}, {2, 2, 0}}, 0, "", "444p16"},
    {"YUV 420 10-bit BE", "yuv420p10be", YUV420, 10, {{0, 2, 0}, {1, 2, 0}, {2, 2, 0}}, BigEndianWords},
    {"YUV 422 10-bit BE", "yuv422p10be", YUV422, 10, {{0, 2, 0}, {1, 2, 0}, {2, 2, 0}}, BigEndianWords},
    {"YUV 444 10-bit BE", "yuv444p10be", YUV444, 10, {{0, 2, 0}, {1, 2, 0}, {2, 2, 0}}, BigEndianWords},
    {"YUV 411", "yuv411p", YUV411, 8, {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}}, 0, "", "411"},
    {"YUV 440", "yuv440p", YUV440, 8, {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}}},
    {"YUVA 444", "yuva444p", YUV444, 8, {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}}, 0, "", "444alpha"},
    {"YV12", "yv12", YUV420, 8, {{0, 1, 0}, {2, 1, 0}, {1, 1, 0}}},
    {"YV16", "yv16", YUV422, 8, {{0, 1, 0}, {2, 1, 0}, {1, 1, 0}}},
    {"NV16", "nv16", YUV422, 8, {{0, 1, 0}, {1, 2, 0}, {1, 2, 1}}},
    {"NV24", "nv24", YUV444, 8, {{0, 1, 0}, {1, 2, 0}, {1, 2, 1}}},
    {"P010", "p010le", YUV420, 10, {{0, 2, 0}, {1, 4, 0}, {1, 4, 2}}, HighBitWords},
    {"P016", "p016le", YUV420, 16, {{0, 2, 0}, {1, 4, 0}, {1, 4, 2}}, HighBitWords},
    // Y, U and V in plane 0's words, where v210.h puts them.
    {"v210", "v210", YUV422, 10, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, V210Packing},
    {"YUV 400 10-bit", "gray10le", YUV420, 10, {{0, 2, 0}}, 0, "", "mono10"},
    {"YUV 400 12-bit", "gray12le", YUV420, 12, {{0, 2, 0}}, 0, "", "mono12"},
    {"YUV 400 16-bit", "gray16le", YUV420, 16, {{0, 2, 0}}, 0, "", "mono16"},
    {"RGB24", "rgb24", YUV444, 8, {{0, 3, 0}, {0, 3, 1}, {0, 3, 2}}, RGBComponents},
    {"BGR24", "bgr24", YUV444, 8, {{0, 3, 2}, {0, 3, 1}, {0, 3, 0}}, RGBComponents},
    {"RGBA", "rgba", YUV444, 8, {{0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}}, RGBComponents},
    {"BGRA", "bgra", YUV444, 8, {{0, 4, 2}, {0, 4, 1}, {0, 4, 0}, {0, 4, 3}}, RGBComponents},
    {"ARGB", "argb", YUV444, 8, {{0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 0}}, RGBComponents},
    {"ABGR", "abgr", YUV444, 8, {{0, 4, 3}, {0, 4, 2}, {0, 4, 1}, {0, 4, 0}}, RGBComponents},
    {"GBR planar", "gbrp", YUV444, 8, {{2, 1, 0}, {0, 1, 0}, {1, 1, 0}}, RGBComponents},
    {"GBR planar 10-bit", "gbrp10le", YUV444, 10, {{2, 2, 0}, {0, 2, 0}, {1, 2, 0}}, RGBComponents},
};

namespace {

// More than the bytes of a layout's largest frame: no plane holds more samples of any of
// its components than there are pixels.
constexpr long long FrameBytesBound(const LayoutInfo &Row)
{
    // v210's size follows from whole 48-pixel blocks rather than from steps. The 47LL makes the
    // whole product 64-bit, so the bound itself cannot wrap before it is compared.
    if (!Row.SamplesStandAlone())
        return (MaxPictureSide + 47LL) / 48 * 128 * MaxPictureSide;
    // Adds up the widest step of each plane, as if every plane had full resolution. NV12 counts 1
    // + 2 = 3 bytes a pixel, though its subsampled chroma needs about half that. A plane number
    // that no component uses adds 0.
    long long PixelBytes = 0;
    for (int p = 0; p < Row.ComponentCount; ++p) {
        int Widest = 0;
        for (int c = 0; c < Row.ComponentCount; ++c)
            if (Row.Components[c].Plane == p && Row.Components[c].Step > Widest)
                Widest = Row.Components[c].Step;
        PixelBytes += Widest;
    }
    return PixelBytes * MaxPictureSide * MaxPictureSide;
}

constexpr bool EveryFrameFitsAnInt()
{
    for (const LayoutInfo &Row : Layouts)
        if (FrameBytesBound(Row) > INT_MAX)
            return false;
    return true;
}

// MakeFrameLayout multiplies sides, steps and sample sizes as plain ints, where overflow is
// undefined. A new row or a larger MaxPictureSide that breaks this stops the build.
static_assert(EveryFrameFitsAnInt(), "plane and frame sizes are ints: every layout's largest frame must fit one");

// The widest step of any component.
constexpr int MaxStep = 4;

// Each sample lies inside its step, and the step inside a unit of MaxStep bytes.
constexpr bool EverySampleInsideItsStep()
{
    for (const LayoutInfo &Row : Layouts)
        for (int c = 0; c < Row.ComponentCount && Row.SamplesStandAlone(); ++c) {
            const Component &Part = Row.Components[c];
            // The end of the sample counts, not just its start: P010's V has offset 2 and 2 bytes,
            // which just fits its step of 4.
            if (Part.Step > MaxStep || Part.Offset < 0 || Part.Offset + Row.SampleBytes() > Part.Step)
                return false;
        }
    return true;
}

// FillMissingBytes depends on this: it writes samples into a buffer of MaxStep bytes, and a larger
// step or an overhanging sample would run past its end.
static_assert(EverySampleInsideItsStep(), "a component's samples must lie inside its step, of at most MaxStep bytes");

// Value as the layout stores a sample at p: a byte, or a word in its byte order with the
// value in the bits the layout keeps it in.
void StoreSample(const LayoutInfo &Info, unsigned Value, unsigned char *p)
{
    if (Info.Bits == 8) {
        p[0] = static_cast<unsigned char>(Value);
        return;
    }
    const unsigned Word = Value << Info.Shift();
    // The low byte goes second for big-endian words: 0x0200 is stored as 02 00 there and as 00 02
    // otherwise.
    p[Info.BigEndian ? 1 : 0] = static_cast<unsigned char>(Word);
    p[Info.BigEndian ? 0 : 1] = static_cast<unsigned char>(Word >> 8);
}

// The bytes from From to End of a region made of repeats of Unit (Size bytes) from Origin.
void FillRegion(unsigned char *pFrame, size_t Origin, size_t End, size_t From, const unsigned char *Unit,
                size_t Size)
{
    // Bytes before From already hold data and are kept. A region that ends at or before From is
    // left alone by the test below.
    const size_t Begin = From > Origin ? From : Origin;
    if (Begin >= End)
        return;
    if (Size == 1) {
        std::memset(pFrame + Begin, Unit[0], End - Begin);
        return;
    }
    // The position in the unit counts from Origin, not from Begin, so a fill that starts in
    // mid-unit stays in step: with Origin 100, Begin 103 and Size 2, the first byte written is
    // Unit[1].
    for (size_t i = Begin; i < End; ++i)
        pFrame[i] = Unit[(i - Origin) % Size];
}

// Chroma samples a component and from one chroma row to the next, by the rounding that
// applies (ChromaRounding).
void SizeChroma(FrameLayout &L, const LayoutInfo &Info, bool RoundedDown)
{
    // Reads Width, Height and, when rounding down, Subsampling from L, so the caller sets these
    // first.
    const int W = L.Width, H = L.Height;
    if (RoundedDown && L.Subsampling == YUV444) {
        L.ChromaStride = W;
        L.ChromaSamples = W * H;
    } else if (RoundedDown) {
        L.ChromaStride = W / 2;
        // The total is rounded by itself and need not be whole rows: a 5 x 3 picture in 4:2:0 gets
        // a stride of 2 but 15 / 4 = 3 samples, so its second chroma row is one short.
        L.ChromaSamples = L.Subsampling == YUV422 ? W * H / 2 : W * H / 4;
    } else {
        // Takes the layout's own subsampling, not the conversion's in L, so that 4:1:1 keeps its
        // quarter width: 10 pixels give (10 + 3) >> 2 = 3 samples. Rounding up gives 5 x 3 in
        // 4:2:0 three samples in each of two rows.
        const int ShiftX = ChromaShiftX(Info.Subsampling), ShiftY = ChromaShiftY(Info.Subsampling);
        L.ChromaStride = (W + (1 << ShiftX) - 1) >> ShiftX;
        L.ChromaSamples = L.ChromaStride * ((H + (1 << ShiftY) - 1) >> ShiftY);
    }
}

} // namespace

// Splits a list at its spaces. The names are views into List, not copies, so List must outlive
// them.
std::vector<std::string_view> NamesIn(const char *List)
{
    std::vector<std::string_view> Names;
    const std::string_view All(List);
    for (size_t Start = 0; Start < All.size();) {
        // With no space left, find returns npos, which min cuts to the list's length so that the
        // last name ends there.
        const size_t End = std::min(All.find(' ', Start), All.size());
        // Adjacent, leading or trailing spaces give empty pieces, which are dropped.
        if (End > Start)
            Names.push_back(All.substr(Start, End - Start));
        Start = End + 1;
    }
    return Names;
}

// Numbers outside the table, negative ones included, become YUV420.
int KnownFormat(int Format)
{
    return Format >= 0 && Format < YUVFormatCount ? Format : YUV420;
}

std::optional<int> FindLayout(Arrangement Samples, int Subsampling, int Bits, bool BigEndian)
{
    for (int Format = 0; Format < YUVFormatCount; ++Format) {
        const LayoutInfo &Info = Layouts[Format];
        // The first match in table order wins. Alpha is excluded because YUVA 444 is also Planar
        // and would otherwise match like YUV 444; high-bit words are excluded too, so asking for
        // 10-bit 4:2:0 pairs finds nothing rather than P010.
        if (Info.Samples == Samples && Info.Subsampling == Subsampling && Info.Bits == Bits
            && Info.BigEndian == BigEndian && !Info.HighBits && !Info.Alpha)
            return Format;
    }
    return std::nullopt;
}

int ConversionSubsampling(int Subsampling)
{
    // Only the label changes: 4:1:1 goes as 4:2:2 and 4:4:0 as 4:4:4. The sizes of their planes
    // still come from the layout's own subsampling.
    return Subsampling == YUV411 ? YUV422 : Subsampling == YUV440 ? YUV444 : Subsampling;
}

int ChromaShiftX(int Subsampling)
{
    // A shift of 2 means four pixels across share a sample, so x = 7 reads sample 1. Values not
    // named here get 1, half the width.
    return Subsampling == YUV411 ? 2 : (Subsampling == YUV444 || Subsampling == YUV440) ? 0 : 1;
}

int ChromaShiftY(int Subsampling)
{
    return Subsampling == YUV420 || Subsampling == YUV440 ? 1 : 0;
}

// W and H must stay within MaxPictureSide, the limit for which the int products below were
// checked. The order matters: the chroma sizes feed the plane sizes, and these feed the offsets.
FrameLayout MakeFrameLayout(int W, int H, int Format, ChromaRounding Rounding)
{
    FrameLayout L;
    const LayoutInfo &Info = LayoutOf(Format);
    L.Format = KnownFormat(Format);
    L.Width = W;
    L.Height = H;
    // Set before SizeChroma runs, which chooses its rounded-down sizes by this value.
    L.Subsampling = ConversionSubsampling(Info.Subsampling);
    L.LumaBytes = Info.SampleBytes() * W * H;
    const Component *C = Info.Components;
    // Luma-only and RGB layouts skip this and keep the chroma fields as FrameLayout initialises
    // them. v210 does enter, for its chroma stride and sample count.
    if (!Info.IsRGB() && Info.ComponentCount >= 3) {
        // The rounded-down rule sized chroma planes, never packed rows.
        const bool ChromaApart = C[1].Plane != C[0].Plane;
        SizeChroma(L, Info, ChromaApart && IsFirstLayout(L.Format) && Rounding == ChromaRounding::Down);
        // The bytes of one chroma component, not of both.
        if (ChromaApart)
            L.ChromaBytes = Info.SampleBytes() * L.ChromaSamples;
    }
    if (Info.SamplesStandAlone()) {
        // Each plane as wide and as long as its widest component's samples make it.
        for (int c = 0; c < Info.ComponentCount; ++c) {
            PlaneExtent &P = L.Planes[C[c].Plane];
            const bool Chroma = Info.IsChroma(c);
            // The maximum matters where components share a plane. A YUYV row 5 pixels wide needs 2
            // * 5 = 10 bytes for luma but 4 * 3 = 12 for chroma, so it takes 12.
            P.RowBytes = std::max(P.RowBytes, C[c].Step * (Chroma ? L.ChromaStride : W));
            P.Bytes = std::max(P.Bytes, C[c].Step * (Chroma ? L.ChromaSamples : W * H));
            L.PlaneCount = std::max(L.PlaneCount, C[c].Plane + 1);
        }
    } else {
        L.PlaneCount = 1;
        // Rows are padded to whole 128-byte blocks: 50 pixels need two blocks of 48, or 256 bytes.
        L.Planes[0].RowBytes = V210RowBytes(W);
        L.Planes[0].Bytes = V210RowBytes(W) * H;
    }
    // Planes follow one another without gaps, FrameBytes serving as the running offset. A 4 x 2
    // picture in YUV 420 puts its planes at 0, 8 and 10 and ends at 12.
    for (int p = 0; p < L.PlaneCount; ++p) {
        L.Planes[p].Offset = L.FrameBytes;
        L.FrameBytes += L.Planes[p].Bytes;
    }
    L.RowBytes = L.Planes[0].RowBytes;
    return L;
}

ComponentSamples SamplesOf(const FrameLayout &L, int c)
{
    const LayoutInfo &Info = LayoutOf(L.Format);
    // Leaving here for v210 also avoids dividing by its step of 0 below. A component the layout
    // lacks gets the same empty result.
    if (!Info.SamplesStandAlone() || c < 0 || c >= Info.ComponentCount)
        return {};
    const Component &Part = Info.Components[c];
    const PlaneExtent &P = L.Planes[Part.Plane];
    // The counts come from the plane's bytes, so they may exceed the picture: a 5-pixel YUYV row
    // of 12 bytes has 6 luma samples across.
    return {P.Offset + Part.Offset, Part.Step, P.RowBytes, P.RowBytes / Part.Step, P.Bytes / Part.Step};
}

// Counts the samples of one chroma component, not bytes; layouts with 16-bit words need twice as
// many bytes.
int ChromaPlaneSize(int W, int H, int Format)
{
    return MakeFrameLayout(W, H, Format).ChromaSamples;
}

int FrameSize(int W, int H, int Format)
{
    return MakeFrameLayout(W, H, Format).FrameBytes;
}

// Completes a frame of which only the first Got bytes were read. pFrame must have room for
// L.FrameBytes, and the bytes before Got are left as they are.
void FillMissingBytes(const FrameLayout &L, unsigned char *pFrame, size_t Got)
{
    const LayoutInfo &Info = LayoutOf(L.Format);
    if (!Info.SamplesStandAlone()) {
        static constexpr V210Group Black = V210Black();
        // One pattern from the frame's start suits all rows, since a row's bytes are a multiple of
        // 128 and so of the 16-byte group.
        FillRegion(pFrame, 0, size_t(L.FrameBytes), Got, Black.Bytes, sizeof Black.Bytes);
        return;
    }
    // Each plane repeats a unit as wide as its widest step, every component's missing sample
    // where the component puts it.
    for (int p = 0; p < L.PlaneCount; ++p) {
        size_t Size = 1;
        for (int c = 0; c < Info.ComponentCount; ++c)
            if (Info.Components[c].Plane == p)
                Size = std::max(Size, size_t(Info.Components[c].Step));
        unsigned char Unit[MaxStep] = {};
        for (int c = 0; c < Info.ComponentCount; ++c) {
            const Component &Part = Info.Components[c];
            // A component with a narrower step is repeated across the unit: for YUYV the unit is 4
            // bytes, with luma at 0 and 2, U at 1 and V at 3.
            for (size_t At = size_t(Part.Offset); Part.Plane == p && At < Size; At += size_t(Part.Step))
                StoreSample(Info, Info.MissingSample(c), Unit + At);
        }
        const PlaneExtent &P = L.Planes[p];
        // Got counts from the start of the frame, as the plane offsets do. For planes at 0, 8 and
        // 10, a Got of 9 leaves the first alone, fills the second from its second byte and the
        // third entirely.
        FillRegion(pFrame, size_t(P.Offset), size_t(P.Offset) + size_t(P.Bytes), Got, Unit, Size);
    }
}
