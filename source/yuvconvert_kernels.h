#pragma once

// Block kernels behind ConvertYUVToRGB. Every kernel gives the bytes of the plain
// double-precision formula for every input; the vector kernels get there in 16-bit
// integers, with u = U - 128 and v = V - 128:
//
//   R = sat(Y + floor(1.4075 v)),    floor(1.4075 v) = v + (v * RedFraction >> 16)
//   B = sat(Y + floor(1.779 u)),     floor(1.779 u) = 2u + (u * BlueFraction >> 16)
//   G = sat(Y + floor(-(3455 u + 7169 v) / 10000))
//
// For u, v in -128..127 no product lies close enough to an integer for the double
// rounding to cross it, so truncating the double sum equals flooring the exact one (a
// negative total clamps to 0 either way). G splits into whole and fractional parts:
// with a = floor(-3455 u / 10000) = u * GreenUFraction >> 16 and
// b = floor(-7169 v / 10000) = -v + (v * GreenVFraction >> 16), the remainders
// -3455 u - 10000 a and -7169 v - 10000 b lie in 0..9999 and so do not depend on
// wrapping 16-bit products, and G = Y + a + b + (their sum >= 10000). The one exception
// is (U, V) = (30, 238), where the exact sum is the integer 45 and the double formula
// gives one less for 95 <= Y <= 173: kernels spot that pair and hand its pixels to
// RepairRoundingException. The exhaustive conversion test holds every kernel to all this.

#include <cstdint>

namespace yuvkernels {

constexpr int16_t RedFraction = 26706;     // 0.4075 * 65536
constexpr int16_t BlueFraction = -14483;   // -0.221 * 65536
constexpr int16_t GreenUFraction = -22647; // -0.3455 * 65536
constexpr int16_t GreenVFraction = 18553;  // 0.2831 * 65536
constexpr int16_t GreenUWeight = -3455;
constexpr int16_t GreenVWeight = -7169;
constexpr int16_t GreenDivisor = 10000;
constexpr uint8_t ExceptionU = 30;
constexpr uint8_t ExceptionV = 238;

// Converts Blocks whole blocks of BlockPixels pixels in each of Rows rows (1, or 2 for
// the row pairs of 4:2:0) that share one row of chroma. Pixel j of row r takes luma
// pY[r][j] and chroma pU[j >> Shift], pV[j >> Shift], with Shift 0 for full-resolution
// chroma and 1 for chroma shared by pairs of pixels, and fills bytes 3j..3j+2 of pOut[r].
// Reads exactly those samples and writes exactly those bytes.
using BlockConverter = void (*)(const uint8_t *const *pY, int Rows, const uint8_t *pU,
                                const uint8_t *pV, int Blocks, uint8_t *const *pOut);

struct Kernel {
    const char *Name;
    bool (*Supported)();
    int BlockPixels;
    BlockConverter FullChroma;
    BlockConverter HalfChroma;
};

extern const Kernel PortableKernel;
extern const Kernel SSE41Kernel;
extern const Kernel AVX2Kernel;
extern const Kernel AVX512Kernel;

// The plain formula for one pixel.
void ConvertPixel(int Y, int U, int V, uint8_t *pOut);

// Rewrites, with the plain formula, the pixels of N whose chroma is the exception pair.
// Shift as for BlockConverter.
void RepairRoundingException(const uint8_t *pY, const uint8_t *pU, const uint8_t *pV, int N,
                             int Shift, uint8_t *pOut);

// Byte shuffles that turn 16 bytes each of R, G and B into 48 bytes of R, G, B triples:
// output part p is the OR of the three channels shuffled by Of[p][channel] (an index
// with the top bit set gives 0).
struct TripleShuffles {
    uint8_t Of[3][3][16] = {};
    constexpr TripleShuffles()
    {
        for (int Part = 0; Part < 3; ++Part)
            for (int Channel = 0; Channel < 3; ++Channel)
                for (int q = 0; q < 16; ++q) {
                    const int Byte = 16 * Part + q;
                    Of[Part][Channel][q] = Byte % 3 == Channel ? static_cast<uint8_t>(Byte / 3) : 0x80;
                }
    }
};

// Fewer pixels than a block, copied into buffers of a whole block so that a kernel can
// convert them without reading or writing past the row.
struct PartialBlock {
    static constexpr int MaxPixels = 64;
    alignas(64) uint8_t Y[2][MaxPixels];
    alignas(64) uint8_t U[MaxPixels];
    alignas(64) uint8_t V[MaxPixels];
    alignas(64) uint8_t Out[2][3 * MaxPixels];
    const uint8_t *RowsY[2] = {Y[0], Y[1]};
    uint8_t *RowsOut[2] = {Out[0], Out[1]};

    PartialBlock(const uint8_t *const *pY, int Rows, const uint8_t *pU, const uint8_t *pV, int N,
                 int Shift);
    void CopyOut(uint8_t *const *pOut, int Rows, int N) const;
};

} // namespace yuvkernels
