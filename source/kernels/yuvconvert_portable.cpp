#include "kernels/yuvconvert_kernels.h"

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
    if (Truncated <= 0)
        return 0;
    return static_cast<uint8_t>(Truncated);
}

// The integer form derived in yuvconvert_kernels.h, in plain loops that the vectoriser
// turns into 16-bit lanes on any 64-bit CPU (SSE2, NEON); this file is built with -O3 for
// them. Blocks of two pixels, the smallest that keeps a shared chroma sample in one block.
constexpr int PortableBlockPixels = 2;
static_assert(PortableBlockPixels <= PartialBlock::MaxPixels, "a partial block must hold a whole block");

// Even, so that a pass never splits a chroma pair; its deltas stay in the first-level cache.
constexpr int PassPixels = 256;

// The additions to Y of the samples or pixels of a pass.
struct PassDeltas {
    int16_t R[PassPixels], G[PassPixels], B[PassPixels];
};

// The high half of a 16 x 16-bit product: the floor of a * b / 65536.
inline int16_t HighHalf(int16_t a, int16_t b)
{
    return static_cast<int16_t>(a * b >> 16);
}

// In 16 bits, which the vectoriser keeps as they are: Y plus a delta lies in -228..480.
inline uint8_t Saturated(int16_t Value)
{
    return static_cast<uint8_t>(Value < 0 ? 0 : (Value > 255 ? 255 : Value));
}

// The deltas of Count chroma samples; whether any is the exception pair. The remainders'
// sum lies in 0..19998, so wrapping 16-bit lanes give it exactly.
bool ChromaDeltas(const uint8_t *pU, const uint8_t *pV, int Count, PassDeltas &D)
{
    // An integer, not a bool: the vectoriser reduces only integers.
    int Exception = 0;
    for (int k = 0; k < Count; ++k) {
        const int16_t u = static_cast<int16_t>(pU[k] - 128), v = static_cast<int16_t>(pV[k] - 128);
        const int16_t Parts = static_cast<int16_t>(HighHalf(u, GreenUFraction) + HighHalf(v, GreenVFraction));
        const int16_t Remainders =
            static_cast<int16_t>(u * GreenUWeight + v * GreenVWeight - Parts * GreenDivisor);
        D.R[k] = static_cast<int16_t>(v + HighHalf(v, RedFraction));
        D.G[k] = static_cast<int16_t>(Parts - v + (Remainders >= GreenDivisor));
        D.B[k] = static_cast<int16_t>(2 * u + HighHalf(u, BlueFraction));
        Exception |= (pU[k] == ExceptionU) & (pV[k] == ExceptionV);
    }
    return Exception != 0;
}

// Each of Count chroma deltas for two neighbouring pixels: a loop apart from the arithmetic,
// which GCC and Clang vectorise only over contiguous stores.
void SpreadDeltas(const PassDeltas &Chroma, int Count, PassDeltas &Pixels)
{
    for (int k = 0; k < Count; ++k) {
        Pixels.R[2 * k] = Pixels.R[2 * k + 1] = Chroma.R[k];
        Pixels.G[2 * k] = Pixels.G[2 * k + 1] = Chroma.G[k];
        Pixels.B[2 * k] = Pixels.B[2 * k + 1] = Chroma.B[k];
    }
}

// Channels first, then the triples: NEON stores triples in one instruction; SSE2 has no
// byte shuffle for them, so there the second loop stays scalar, yet the two loops take
// less than half the time of one doing both.
void AddLuma(const uint8_t *pY, const PassDeltas &D, int N, uint8_t *pOut)
{
    // Aligned so that where the caller's frame puts them cannot slow their reads by a quarter
    // (seen when the composers' frames changed size).
    alignas(64) uint8_t R[PassPixels], G[PassPixels], B[PassPixels];
    for (int j = 0; j < N; ++j) {
        R[j] = Saturated(static_cast<int16_t>(pY[j] + D.R[j]));
        G[j] = Saturated(static_cast<int16_t>(pY[j] + D.G[j]));
        B[j] = Saturated(static_cast<int16_t>(pY[j] + D.B[j]));
    }
    for (int j = 0; j < N; ++j) {
        pOut[3 * j] = R[j];
        pOut[3 * j + 1] = G[j];
        pOut[3 * j + 2] = B[j];
    }
}

template <int Shift>
void ConvertBlocks(const uint8_t *const *pY, int Rows, const uint8_t *pU, const uint8_t *pV,
                   int Blocks, uint8_t *const *pOut)
{
    const int N = Blocks * PortableBlockPixels;
    PassDeltas Chroma, Spread;
    const PassDeltas &D = Shift ? Spread : Chroma;
    for (int Start = 0; Start < N; Start += PassPixels) {
        const int Count = N - Start < PassPixels ? N - Start : PassPixels;
        const uint8_t *pPassU = pU + (Start >> Shift), *pPassV = pV + (Start >> Shift);
        const bool Exception = ChromaDeltas(pPassU, pPassV, Count >> Shift, Chroma);
        if (Shift)
            SpreadDeltas(Chroma, Count >> Shift, Spread);
        for (int r = 0; r < Rows; ++r) {
            AddLuma(pY[r] + Start, D, Count, pOut[r] + 3 * Start);
            if (Exception)
                RepairRoundingException(pY[r] + Start, pPassU, pPassV, Count, Shift, pOut[r] + 3 * Start);
        }
    }
}

} // namespace

void ConvertPixel(int Y, int U, int V, uint8_t *pOut)
{
    const int u = U - 128;
    const int v = V - 128;
    pOut[0] = ToByte(Y + 1.4075 * v);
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

PartialBlock::PartialBlock(const uint8_t *const *pY, int Rows, const uint8_t *pU,
                           const uint8_t *pV, int N, int Shift)
    : Y(), U(), V(), Out()
{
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

const Kernel PortableKernel = {PortableBlockPixels, ConvertBlocks<0>, ConvertBlocks<1>};

} // namespace yuvkernels
