#pragma once

#include "convert/yuvconvert.h"
#include "layout/yuvlayout.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

// A picture size the benchmarks run at: 1080p, 2160p (4K) and 4320p (8K).
// The conversion on the named kernel while this lives, then on the one in use before (the
// automatic choice, or the one --kernel chose).
class KernelChoice
{
public:
    explicit KernelChoice(const std::string &Name) : Before(ConversionKernelInUse()), Chosen(UseConversionKernel(Name)) {}
    ~KernelChoice() { UseConversionKernel(Before); }
    KernelChoice(const KernelChoice &) = delete;
    KernelChoice &operator=(const KernelChoice &) = delete;
    bool Supported() const { return Chosen; }

private:
    const std::string Before;
    const bool Chosen;
};

struct BenchSize {
    int W;
    int H;
    const char *Name;
};
extern const BenchSize BenchSizes[3];

// One frame of random samples in a given size and layout, and the RGB buffer it
// converts into, both allocated once like the player's own.
struct BenchFrame {
    int W;
    int H;
    int Format;
    int Chroma;
    std::vector<unsigned char> Y, U, V, RGB;

    BenchFrame(const BenchSize &Size, int Format);
};

// One frame of any layout as a file holds it, random samples (10-bit words in their low ten
// bits, as a real file has them), and the buffers the converters write into. Bytes holds one
// byte past the frame: libyuv's anchor for A, R, G, B pixels reads them one byte in, up to
// the byte after the last pixel.
struct LayoutFrame {
    FrameLayout L;
    std::vector<unsigned char> Bytes, RGB, ARGB;

    LayoutFrame(const BenchSize &Size, int Format);

    // Planar RGB has three planes of the luma plane's size and no chroma planes.
    const unsigned char *Plane(int Index) const
    {
        const size_t Later = LayoutOf(L.Format).Samples == Arrangement::PlanarGBR ? L.LumaBytes : L.ChromaBytes;
        return Bytes.data() + (Index > 0 ? L.LumaBytes + (Index - 1) * Later : 0);
    }
    const uint16_t *Words(int Index) const { return reinterpret_cast<const uint16_t *>(Plane(Index)); }
};

// The one T of that size and layout, made as T(Size, Format) on first use and kept for
// the whole run, so that only the benchmarks chosen to run pay for their inputs.
template <typename T>
T &KeptFor(const BenchSize &Size, int Format)
{
    static std::map<std::tuple<int, int, int>, std::unique_ptr<T>> Kept;
    std::unique_ptr<T> &Object = Kept[{Size.W, Size.H, Format}];
    if (!Object)
        Object = std::make_unique<T>(Size, Format);
    return *Object;
}

// libyuv's conversion of the frame to R, G, B bytes, bottom row first like ours: the
// anchor every group is measured against.
void LibYUVToRGB(BenchFrame &F);

// "420", "422", "444"
const char *LayoutName(int Format);

// Frames a benchmark's clip holds.
constexpr int ClipFrames = 4;

// A clip of ClipFrames copies of the kept random frame in a temporary folder, written once
// and so in the page cache.
class BenchClip
{
public:
    BenchClip(const BenchSize &Size, int Format);

    QTemporaryDir Folder;
    QString Path;
    bool Written = false;
};
