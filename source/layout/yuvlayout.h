#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

// Layout of a raw frame. The codes are the item indexes of the parameters dialog's layout
// list and are stored as such in the settings, so new layouts are only ever appended.
enum YUVFormat {
    YUV420 = 0,
    YUV422 = 1,
    YUV444 = 2,
    YUV420P10 = 3,
    YUV422P10 = 4,
    YUV444P10 = 5,
    NV12 = 6,
    NV21 = 7,
    YUYV = 8,
    UYVY = 9,
    YUV400 = 10,
    YUV420P12 = 11,
    YUV422P12 = 12,
    YUV444P12 = 13,
    YUV420P14 = 14,
    YUV422P14 = 15,
    YUV444P14 = 16,
    YUV420P16 = 17,
    YUV422P16 = 18,
    YUV444P16 = 19,
    YUV420P10BE = 20,
    YUV422P10BE = 21,
    YUV444P10BE = 22,
    YUV411 = 23,
    YUV440 = 24,
    YUVA444 = 25,
    YV12 = 26,
    YV16 = 27,
    NV16 = 28,
    NV24 = 29,
    P010 = 30,
    P016 = 31,
    V210 = 32,
    GRAY10 = 33,
    GRAY12 = 34,
    GRAY16 = 35,
    RGB24 = 36,
    BGR24 = 37,
    RGBA = 38,
    BGRA = 39,
    ARGB = 40,
    ABGR = 41,
    GBRP = 42,
    GBRP10 = 43,
};
constexpr int YUVFormatCount = 44;

// How the samples of a layout stand in a frame, as the conversion's paths read them: derived
// from each row's components (ArrangementOf in yuvlayout.cpp), never stated by a row.
enum class Arrangement {
    Planar,     // the Y plane, then the U plane, then the V plane
    PairsUV,    // the Y plane, then one plane of U, V pairs
    PairsVU,    // the Y plane, then one plane of V, U pairs
    PackedYUYV, // rows of groups of four bytes, Y0 U Y1 V
    PackedUYVY, // rows of groups of four bytes, U Y0 V Y1
    LumaOnly,   // the Y plane alone
    PlanarVU,   // the Y plane, then the V plane, then the U plane
    PackedV210, // v210's fields (v210.h)
    PackedRGB,  // rows of pixels of 3 or 4 bytes, R, G and B where Channels says
    PlanarGBR,  // the G plane, then the B plane, then the R plane
};

// Where the R, G and B bytes of a packed RGB pixel lie, and its size; any other byte (alpha)
// is not shown.
struct ChannelOrder {
    int R, G, B;
    int PixelBytes;
};

// One component of a layout's pixels (Y, U, V or alpha; R, G, B or alpha): sample x of a row
// of its plane lies Offset + x * Step bytes from the row's start.
struct Component {
    int Plane;  // the plane that holds it; planes follow each other in the frame in this order
    int Step;   // bytes from one of its samples to the next along a row
    int Offset; // bytes before the row's first sample
};

// What a row of the layout table says beyond its components.
enum LayoutFlags : unsigned {
    BigEndianWords = 1, // each 16-bit word big-endian, not little-endian
    HighBitWords = 2,   // the value stands in the high bits of its word, the low ones zero (P010)
    RGBComponents = 4,  // the components are R, G and B, shown as they are
    V210Packing = 8,    // v210's 10-bit fields (v210.h), which no component can place
};

// Everything a layout code stands for: its names, its chroma positions, its depth and where
// each of its components lies, modelled on FFmpeg's pixel format descriptors. Every rule that
// sizes a frame, locates a sample, fills a short frame or lays out the planes the comparison
// reads works from the components, so a layout whose samples they place is one row.
struct LayoutInfo {
    const char *Name;       // the dialog's item text
    // FFmpeg's name of the pixel format (-pix_fmt), or the name in common use where FFmpeg
    // has none (YV12, v210).
    const char *FFmpegName;
    // The 8-bit planar layout (YUV420, YUV422, YUV444, YUV411 or YUV440) whose chroma
    // positions the layout's samples take; YUV444 for RGB, and YUV420 for luma alone.
    int Subsampling;
    // 8, or more: each sample a 16-bit word holding the value in its low bits, or its high
    // ones with HighBitWords (v210 packs its 10-bit samples in words of its own).
    int Bits;
    // Y, U and V (or R, G and B), then alpha, which is not shown; Y alone for luma alone.
    int ComponentCount;
    Component Components[4];
    unsigned Flags;
    // Other names, a space between two: words of file names that state the layout's chroma
    // positions and arrangement but leave its depth and byte order to other words ("yuy2"),
    // and the colour spaces of Y4M headers (C) that name it ("420jpeg").
    const char *Words;
    const char *Y4MNames;

    // Derived from the above when the row is made.
    Arrangement Samples;
    bool BigEndian;
    bool HighBits;
    bool Alpha; // a component of alpha, which is not shown
    ChannelOrder Channels;

    constexpr LayoutInfo(const char *Name, const char *FFmpegName, int Subsampling, int Bits,
                         std::initializer_list<Component> Parts, unsigned Flags = 0, const char *Words = "",
                         const char *Y4MNames = "");

    constexpr bool IsRGB() const { return (Flags & RGBComponents) != 0; }
    // Whether each sample stands in a byte or a word of its own, where its component says:
    // every layout but v210.
    constexpr bool SamplesStandAlone() const { return (Flags & V210Packing) == 0; }
    constexpr int SampleBytes() const { return Bits > 8 ? 2 : 1; }
    // The bits below the value in each word.
    constexpr int Shift() const { return HighBits ? 16 - Bits : 0; }
    // Y, U and V, R, G and B, or Y alone.
    constexpr int ShownComponents() const { return Alpha ? 3 : ComponentCount; }
    constexpr bool IsChroma(int c) const { return !IsRGB() && (c == 1 || c == 2); }
    // 128 at the layout's depth.
    constexpr unsigned Neutral() const { return 128u << (Bits - 8); }
    // What a sample of component c reads as where the frame holds none: black, so 0 but for
    // neutral chroma.
    constexpr unsigned MissingSample(int c) const { return IsChroma(c) ? Neutral() : 0; }
};

// The layouts in code order.
extern const LayoutInfo Layouts[YUVFormatCount];

// The names of a list of names a space apart ("yuyv yuy2"), in order.
std::vector<std::string_view> NamesIn(const char *List);

// Any code outside the list reads as YUV420.
int KnownFormat(int Format);

inline const LayoutInfo &LayoutOf(int Format)
{
    return Layouts[KnownFormat(Format)];
}

// Bits of one sample of the layout.
inline int SampleBits(int Format)
{
    return LayoutOf(Format).Bits;
}

// The code of the layout of these samples, chroma positions (YUV420 for luma alone), depth
// and byte order, with the value in the words' low bits and no alpha; none where the player
// has no such layout.
std::optional<int> FindLayout(Arrangement Samples, int Subsampling, int Bits, bool BigEndian = false);

// Whether a layout is one of the eleven that raw files sized their chroma planes for by the
// planes' rounded-down rule (ChromaRounding): every later one sizes them as FFmpeg does.
inline bool IsFirstLayout(int Format)
{
    return Format >= 0 && Format <= YUV400;
}

// The chroma positions the conversion takes for a layout's: 4:1:1 reads as 4:2:2 and 4:4:0 as
// 4:4:4 with each chroma sample repeated, which gives every pixel the same chroma.
int ConversionSubsampling(int Subsampling);

// How many times a layout's chroma is coarser than its luma, as a shift of the position:
// 1 and 1 for 4:2:0, 2 and 0 for 4:1:1.
int ChromaShiftX(int Subsampling);
int ChromaShiftY(int Subsampling);

// How the chroma planes of subsampled planar layouts are sized. Raw files of the first
// eleven layouts size them as W*H/4 (4:2:0) and W*H/2 (4:2:2) samples with rows W/2 samples
// apart, so odd sizes leave part of the last pixels' chroma out of the plane, and that part
// reads as neutral. Y4M files, and raw files of every later layout, give each chroma plane
// ceil(W/2) samples a row and ceil(H/2) rows in 4:2:0, as FFmpeg writes them.
enum class ChromaRounding { Down, Up };

// Where one plane lies in a frame.
struct PlaneExtent {
    int Offset = 0;   // bytes from the frame's start
    int RowBytes = 0; // from one row to the next
    int Bytes = 0;
};

// Where the samples of one frame lie, worked out once per picture from its layout's row.
struct FrameLayout {
    int Format = YUV420;
    int Width = 0;
    int Height = 0;
    // The 8-bit planar layout (YUV420, YUV422 or YUV444) whose chroma positions the frame's
    // samples take; the conversion sees every frame as planes of that layout.
    int Subsampling = YUV420;
    // Samples of each chroma component, and from one chroma row to the next, as the
    // ChromaRounding says; 0 for luma alone and RGB. Positions at or past ChromaSamples
    // read as 128.
    int ChromaSamples = 0;
    int ChromaStride = 0;
    // Bytes of W x H samples (the luma plane, or G's, where it holds nothing else), of one
    // chroma component's samples where the chroma lie apart from the luma (each component's
    // half of a plane of pairs), and of the whole frame.
    int LumaBytes = 0;
    int ChromaBytes = 0;
    int FrameBytes = 0;
    // Bytes from one row of luma samples (or of packed pixels) to the next.
    int RowBytes = 0;
    // The planes in the order they follow each other.
    int PlaneCount = 0;
    PlaneExtent Planes[4];
};

// For a size the player allows (PictureSizeAllowed); any format code.
FrameLayout MakeFrameLayout(int W, int H, int Format, ChromaRounding Rounding = ChromaRounding::Down);

// Where the samples of one component of a frame lie: sample k, counted along the rows, at
// byte First + k * Step, Across of them to a row (RowBytes) and Count in all. An odd
// width's packed groups carry one luma sample of padding, which counts. None (all 0) for a
// component the layout has not, and for v210, whose samples do not stand alone.
struct ComponentSamples {
    int First = 0;
    int Step = 0;
    int RowBytes = 0;
    int Across = 0;
    int Count = 0;
};
ComponentSamples SamplesOf(const FrameLayout &L, int Component);

// Samples in one chroma plane (U or V) of a W x H raw picture, in 32-bit arithmetic, which
// holds every size up to MaxPictureSide in each direction.
int ChromaPlaneSize(int W, int H, int Format);

// Bytes of one frame of a raw file.
int FrameSize(int W, int H, int Format);

// A frame read short: writes the bytes from Got to the frame's end so that missing luma
// reads as 0 and missing chroma as 128, whatever the layout.
void FillMissingBytes(const FrameLayout &Layout, unsigned char *pFrame, size_t Got);

// A 10-bit sample (a 16-bit little-endian word, value in its low 10 bits) as 8 bits.
inline uint8_t NarrowTenBit(uint16_t Word)
{
    const unsigned Narrow = (unsigned(Word) + 2) >> 2;
    return static_cast<uint8_t>(Narrow > 255 ? 255 : Narrow);
}

// Samples of Bits bits as 8 bits, rounded as NarrowTenBit does; a value past the depth
// reads as 255.
struct Narrowing {
    unsigned Half;
    int Shift;
    explicit Narrowing(int Bits) : Half(Bits > 8 ? 1u << (Bits - 9) : 0), Shift(Bits - 8) {}
    uint8_t operator()(unsigned Value) const
    {
        const unsigned Narrow = (Value + Half) >> Shift;
        return static_cast<uint8_t>(Narrow > 255 ? 255 : Narrow);
    }
};
