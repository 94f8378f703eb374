/*
 * Converts pixels one at a time with the double-precision formula, both as the portable kernel and
 * as the fallback for single pixels. ConvertBlocks and RepairRoundingException both go through
 * ConvertPixel, so a repaired pixel gets the portable kernel's bytes. PartialBlock brackets a
 * converter call: its constructor fills the input buffers, and CopyOut takes back only the real
 * pixels.
 */
#include "yuvconvert_kernels.h"

#include <cstring>

namespace yuvkernels {

namespace {

// One rounding after every product and every addition, left to right: this file is
// built with -ffp-contract=off so the compiler cannot fuse them.
inline uint8_t ToByte(double Value)
{
    const int Truncated = static_cast<int>(Value);
    if (Truncated > 255)
        return 255;
    // The cast drops the fraction toward zero, so -0.6 and -40.2 both end here, while 255.9 passes
    // the test above as 255.
    if (Truncated <= 0)
        return 0;
    return static_cast<uint8_t>(Truncated);
}

// Blocks of two pixels, the smallest that keeps a shared chroma sample in one block.
constexpr int PortableBlockPixels = 2;
static_assert(PortableBlockPixels <= PartialBlock::MaxPixels, "a partial block must hold a whole block");

template <int Shift>
void ConvertBlocks(const uint8_t *const *pY, int Rows, const uint8_t *pU, const uint8_t *pV,
                   int Blocks, uint8_t *const *pOut)
{
    const int N = Blocks * PortableBlockPixels;
    for (int r = 0; r < Rows; ++r)
        for (int j = 0; j < N; ++j)
            ConvertPixel(pY[r][j], pU[j >> Shift], pV[j >> Shift], pOut[r] + 3 * j);
}

bool AlwaysSupported()
{
    return true;
}

} // namespace

void ConvertPixel(int Y, int U, int V, uint8_t *pOut)
{
    const int u = U - 128;
    const int v = V - 128;
    pOut[0] = ToByte(Y + 1.4075 * v);
    // Keep this order of subtractions: regrouping the terms can change the double rounding and so
    // the byte.
    pOut[1] = ToByte((Y - 0.3455 * u) - 0.7169 * v);
    pOut[2] = ToByte(Y + 1.779 * u);
}

void RepairRoundingException(const uint8_t *pY, const uint8_t *pU, const uint8_t *pV, int N,
                             int Shift, uint8_t *pOut)
{
    for (int j = 0; j < N; ++j) {
        const int k = j >> Shift;
        if (pU[k] == ExceptionU && pV[k] == ExceptionV)
            ConvertPixel(pY[j], pU[k], pV[k], pOut + 3 * j);
    }
}

// Rows may be at most 2 and N at most MaxPixels; samples past N stay zero.
PartialBlock::PartialBlock(const uint8_t *const *pY, int Rows, const uint8_t *pU,
                           const uint8_t *pV, int N, int Shift)
    : Y(), U(), V(), Out()
{
    // Rounds up so that an odd last pixel keeps its chroma: 5 pixels with Shift 1 need (5 + 1) >>
    // 1 = 3 samples.
    const int Chroma = (N + (1 << Shift) - 1) >> Shift;
    for (int r = 0; r < Rows; ++r)
        std::memcpy(Y[r], pY[r], N);
    std::memcpy(U, pU, Chroma);
    std::memcpy(V, pV, Chroma);
}

void PartialBlock::CopyOut(uint8_t *const *pOut, int Rows, int N) const
{
    for (int r = 0; r < Rows; ++r)
        std::memcpy(pOut[r], Out[r], 3 * N);
}

const Kernel PortableKernel = {"portable", AlwaysSupported, PortableBlockPixels, ConvertBlocks<0>,
                               ConvertBlocks<1>};

} // namespace yuvkernels
