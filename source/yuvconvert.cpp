#include "yuvconvert.h"

#include "yuvconvert_kernels.h"

#include <atomic>
#include <cstdint>
#include <cstring>

using namespace yuvkernels;

namespace {

// Fastest first.
const Kernel *const Kernels[] = {&AVX512Kernel, &AVX2Kernel, &SSE41Kernel, &PortableKernel};

const Kernel *FastestSupportedKernel()
{
    for (const Kernel *K : Kernels)
        if (K->Supported())
            return K;
    return &PortableKernel;
}

std::atomic<const Kernel *> ForcedKernel{nullptr};

const Kernel &ActiveKernel()
{
    static const Kernel *const Fastest = FastestSupportedKernel();
    const Kernel *Forced = ForcedKernel.load(std::memory_order_relaxed);
    return Forced ? *Forced : *Fastest;
}

// Rows are converted in segments of at most this many pixels, so that a switched-off
// plane and a row's chroma that runs past the plane can stand in as fixed-size rows.
// Even, so that no chroma pair straddles two segments.
constexpr int SegmentPixels = 2048;

struct ConstantRow {
    uint8_t Samples[SegmentPixels];
    constexpr explicit ConstantRow(uint8_t Value) : Samples()
    {
        for (uint8_t &Sample : Samples)
            Sample = Value;
    }
};

constexpr ConstantRow MaskedLuma(100);
constexpr ConstantRow NeutralChroma(128);

// The Count chroma samples from index First of a plane of C samples: the plane itself
// when they lie inside it, otherwise a copy in Spare with the positions past the plane
// read as neutral.
const uint8_t *ChromaSegment(const uint8_t *pPlane, bool Enabled, int First, int Count, int C,
                             uint8_t *Spare)
{
    if (!Enabled || First >= C)
        return NeutralChroma.Samples;
    if (First + Count <= C)
        return pPlane + First;
    const int Inside = C - First;
    std::memcpy(Spare, pPlane + First, Inside);
    std::memset(Spare + Inside, 128, Count - Inside);
    return Spare;
}

int ChromaRowStart(int Format, int W, int Row)
{
    switch (Format) {
    case YUV444:
        return Row * W;
    case YUV422:
        return Row * (W / 2);
    default:
        return (Row / 2) * (W / 2);
    }
}

// Pixels to convert before the output of the first row reaches a multiple of the block
// size, so that the kernel's wide stores do not straddle cache lines. 0 when no count
// that keeps chroma pairs whole gets there.
int PixelsBeforeAlignedOutput(const uint8_t *pOut, int BlockPixels, int Shift)
{
    const int Misalignment = static_cast<int>(reinterpret_cast<uintptr_t>(pOut) % BlockPixels);
    // 3 * InverseOf3 = 1 modulo the block size, a power of 2.
    const int InverseOf3 = BlockPixels % 3 == 1 ? (2 * BlockPixels + 1) / 3 : (BlockPixels + 1) / 3;
    const int Pixels = (BlockPixels - Misalignment) % BlockPixels * InverseOf3 % BlockPixels;
    return (Pixels & Shift) ? 0 : Pixels;
}

// Converts fewer pixels than a block through a padded copy.
void ConvertPartial(BlockConverter Convert, int Shift, const uint8_t *const *pY,
                    int Rows, const uint8_t *pU, const uint8_t *pV, int N, uint8_t *const *pOut)
{
    PartialBlock Block(pY, Rows, pU, pV, N, Shift);
    Convert(Block.RowsY, Rows, Block.U, Block.V, 1, Block.RowsOut);
    Block.CopyOut(pOut, Rows, N);
}

// One segment of one or two rows that share their chroma: a partial block up to aligned
// output, whole blocks, and a partial block for the rest.
void ConvertSegment(const Kernel &K, int Shift, const uint8_t *pY[2], int Rows, const uint8_t *pU,
                    const uint8_t *pV, int N, uint8_t *pOut[2])
{
    const BlockConverter Convert = Shift ? K.HalfChroma : K.FullChroma;
    const int B = K.BlockPixels;
    int Done = PixelsBeforeAlignedOutput(pOut[0], B, Shift);
    if (Done > N)
        Done = N;
    if (Done > 0)
        ConvertPartial(Convert, Shift, pY, Rows, pU, pV, Done, pOut);
    const int Blocks = (N - Done) / B;
    const auto Advance = [&](int Pixels) {
        for (int r = 0; r < Rows; ++r) {
            pY[r] += Pixels;
            pOut[r] += 3 * Pixels;
        }
        pU += Pixels >> Shift;
        pV += Pixels >> Shift;
    };
    Advance(Done);
    if (Blocks > 0) {
        Convert(pY, Rows, pU, pV, Blocks, pOut);
        Advance(Blocks * B);
    }
    const int Rest = N - Done - Blocks * B;
    if (Rest > 0)
        ConvertPartial(Convert, Shift, pY, Rows, pU, pV, Rest, pOut);
}

} // namespace

int ChromaPlaneSize(int W, int H, int Format)
{
    const int Area = W * H;
    switch (Format) {
    case YUV444:
        return Area;
    case YUV422:
        return Area / 2;
    default:
        return Area / 4;
    }
}

int FrameSize(int W, int H, int Format)
{
    return W * H + 2 * ChromaPlaneSize(W, H, Format);
}

void ConvertYUVToRGB(const unsigned char *pY, const unsigned char *pU, const unsigned char *pV,
                     int W, int H, int Format, PlaneMask Mask, unsigned char *pRGB)
{
    const Kernel &K = ActiveKernel();
    const int C = ChromaPlaneSize(W, H, Format);
    const int Shift = Format == YUV444 ? 0 : 1;
    // The two rows of a 4:2:0 pair share their chroma, and so its arithmetic.
    const int RowsPerChromaRow = Format == YUV444 || Format == YUV422 ? 1 : 2;
    uint8_t SpareU[SegmentPixels], SpareV[SegmentPixels];
    for (int Row = 0; Row < H; Row += RowsPerChromaRow) {
        const int Rows = H - Row < RowsPerChromaRow ? H - Row : RowsPerChromaRow;
        const int RowStart = ChromaRowStart(Format, W, Row);
        for (int Col = 0; Col < W; Col += SegmentPixels) {
            const int N = W - Col < SegmentPixels ? W - Col : SegmentPixels;
            const int First = RowStart + (Col >> Shift);
            const int Count = (N + Shift) >> Shift;
            const uint8_t *pRowsY[2];
            uint8_t *pRowsOut[2];
            for (int r = 0; r < Rows; ++r) {
                pRowsY[r] = Mask.Y ? pY + (Row + r) * W + Col : MaskedLuma.Samples;
                pRowsOut[r] = pRGB + 3 * W * (H - 1 - (Row + r)) + 3 * Col;
            }
            ConvertSegment(K, Shift, pRowsY, Rows, ChromaSegment(pU, Mask.U, First, Count, C, SpareU),
                           ChromaSegment(pV, Mask.V, First, Count, C, SpareV), N, pRowsOut);
        }
    }
}

std::vector<std::string> SupportedConversionKernels()
{
    std::vector<std::string> Names;
    for (const Kernel *K : Kernels)
        if (K->Supported())
            Names.push_back(K->Name);
    return Names;
}

bool UseConversionKernel(const std::string &Name)
{
    if (Name.empty()) {
        ForcedKernel.store(nullptr);
        return true;
    }
    for (const Kernel *K : Kernels) {
        if (Name == K->Name && K->Supported()) {
            ForcedKernel.store(K);
            return true;
        }
    }
    return false;
}

std::string ConversionKernelInUse()
{
    return ActiveKernel().Name;
}
