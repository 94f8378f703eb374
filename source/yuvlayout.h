#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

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
};
constexpr int YUVFormatCount = 11;

// How the samples of a layout stand in a frame.
enum class Arrangement {
    Planar,     // the Y plane, then the U plane, then the V plane
    PairsUV,    // the Y plane, then one plane of U, V pairs
    PairsVU,    // the Y plane, then one plane of V, U pairs
    PackedYUYV, // rows of groups of four bytes, Y0 U Y1 V
    PackedUYVY, // rows of groups of four bytes, U Y0 V Y1
    LumaOnly,   // the Y plane alone
};

// Everything a layout code stands for; every rule about layouts reads it from here.
struct LayoutInfo {
    const char *Name;       // the dialog's item text
    const char *FFmpegName; // FFmpeg's name of the pixel format (-pix_fmt)
    // The 8-bit planar layout (YUV420, YUV422 or YUV444) whose chroma positions the
    // layout's samples take.
    int Subsampling;
    // 8, or 10: each sample a 16-bit little-endian word holding the value in its low bits.
    int Bits;
    Arrangement Samples;
};

// The layouts in code order.
extern const LayoutInfo Layouts[YUVFormatCount];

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

// The code of the layout of these samples, chroma positions (YUV420 for luma alone) and
// depth; none where the player has no such layout.
std::optional<int> FindLayout(Arrangement Samples, int Subsampling, int Bits);

inline bool IsPacked(Arrangement Samples)
{
    return Samples == Arrangement::PackedYUYV || Samples == Arrangement::PackedUYVY;
}

// How the chroma planes of subsampled planar layouts are sized. Raw files size them as
// W*H/4 (4:2:0) and W*H/2 (4:2:2) samples with rows W/2 samples apart, so odd sizes leave
// part of the last pixels' chroma out of the plane, and that part reads as neutral. Y4M
// files give each chroma plane ceil(W/2) samples a row and ceil(H/2) rows in 4:2:0.
enum class ChromaRounding { Down, Up };

// Where the samples of one frame lie, worked out once per picture.
struct FrameLayout {
    int Format = YUV420;
    int Width = 0;
    int Height = 0;
    // The 8-bit planar layout (YUV420, YUV422 or YUV444) whose chroma positions the frame's
    // samples take; the conversion sees every frame as planes of that layout.
    int Subsampling = YUV420;
    // Chroma samples per plane (per component), and from one chroma row to the next.
    // Positions at or past ChromaSamples read as 128.
    int ChromaSamples = 0;
    int ChromaStride = 0;
    // Bytes of the luma plane, of one chroma plane, and of the whole frame.
    int LumaBytes = 0;
    int ChromaBytes = 0;
    int FrameBytes = 0;
};

// For a size the player allows (PictureSizeAllowed); any format code.
FrameLayout MakeFrameLayout(int W, int H, int Format, ChromaRounding Rounding = ChromaRounding::Down);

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
