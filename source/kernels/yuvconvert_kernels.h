#pragma once

// Block kernels behind ConvertYUVToRGB. Every kernel gives the bytes of the plain
// double-precision formula for every input, and gets there in 16-bit integers, with
// u = U - 128 and v = V - 128:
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
// wrapping 16-bit products, and G = Y + a + b + (their sum >= 10000). With a conversion
// that rounds down (AVX-512) single precision is shorter: N = 3455 u + 7169 v is exact in
// 32 bits and N / 10000 lies at least 1e-4 from an integer unless it is one, so
// (0.5 - N) * 1e-4 computed in floats (error below 2e-5) floors to the same integer.
// The one exception is (U, V) = (30, 238), where N / 10000 is the integer 45 and the
// double formula gives one less for 95 <= Y <= 173: kernels spot that pair and hand its
// pixels to RepairRoundingException. The exhaustive conversion test holds every kernel
// to all this.

#include "layout/wordsamples.h"

#include <cstdint>

namespace yuvkernels {

constexpr int16_t RedFraction = 26706;     // 0.4075 * 65536
constexpr int16_t BlueFraction = -14483;   // -0.221 * 65536
constexpr int16_t GreenUFraction = -22647; // -0.3455 * 65536
constexpr int16_t GreenVFraction = 18553;  // 0.2831 * 65536
constexpr int16_t GreenUWeight = -3455;
constexpr int16_t GreenVWeight = 2831; // -7169 v - 10000 b = 2831 v - 10000 (b + v)
constexpr int16_t GreenDivisor = 10000;
constexpr float GreenSingleScale = 1e-4f;
constexpr float GreenSingleBias = 5e-5f;
constexpr uint8_t ExceptionU = 30;
constexpr uint8_t ExceptionV = 238;

// Converts Blocks whole blocks of BlockPixels pixels in each of Rows rows that share one
// row of chroma: 2 for the row pairs of 4:2:0, otherwise 1 (always 1 with full chroma).
// Pixel j of row r takes luma pY[r][j] and chroma pU[j >> Shift], pV[j >> Shift], with
// Shift 0 for full-resolution chroma and 1 for chroma shared by pairs of pixels, and
// fills bytes 3j..3j+2 of pOut[r]. Reads exactly those samples and writes exactly those
// bytes.
using BlockConverter = void (*)(const uint8_t *const *pY, int Rows, const uint8_t *pU,
                                const uint8_t *pV, int Blocks, uint8_t *const *pOut);

// A kernel's forms for one kind of samples: in place and streamed, with full and with
// half-resolution chroma.
struct BlockForms {
    BlockConverter FullChroma = nullptr;
    BlockConverter HalfChroma = nullptr;
    BlockConverter StreamedFullChroma = nullptr;
    BlockConverter StreamedHalfChroma = nullptr;
};

// A level's block kernel (KernelTable::Classic).
struct Kernel {
    int BlockPixels;
    BlockConverter FullChroma;
    BlockConverter HalfChroma;
    // Optional forms for pictures too large for the caches (null where staging is faster):
    // the same bytes for at least one block, with the output's whole 64-byte lines written
    // by non-temporal stores (a fence must follow).
    BlockConverter StreamedFullChroma = nullptr;
    BlockConverter StreamedHalfChroma = nullptr;
    // Optional forms that read 16-bit words of each word form (wordsamples.h), narrowed in
    // registers, so the frame is read once (null where they are narrowed first): the same as
    // the forms above with pY, pU and pV pointing to words.
    BlockForms Words[WordFormCount] = {};
    // Optional forms that read packed 4:2:2 rows themselves (null where they are gathered
    // into planes first), one row at a time: pY, pU and pV point to groups of four bytes,
    // Y0 U Y1 V or U Y0 V Y1, pixel j taking its luma from pY[0] and its chroma from pU and
    // pV at group j >> 1. A switched-off plane points to groups of its constant instead.
    BlockConverter PackedYUYV = nullptr;
    BlockConverter PackedUYVY = nullptr;
    BlockConverter StreamedPackedYUYV = nullptr;
    BlockConverter StreamedPackedUYVY = nullptr;
};

extern const Kernel PortableKernel;

// The plain formula for one pixel.
void ConvertPixel(int Y, int U, int V, uint8_t *pOut);

// Rewrites, with the plain formula, the pixels of N whose chroma is the exception pair.
// Shift as for BlockConverter.
void RepairRoundingException(const uint8_t *pY, const uint8_t *pU, const uint8_t *pV, int N,
                             int Shift, uint8_t *pOut);

// Byte shuffles that turn the channels of 16 pixels into 48 bytes of R, G, B triples.
// The channels arrive in three vectors of two 8-pixel halves each, as saturating packs
// of 16-bit values give them: Packed[0] = R 0-7 | G 0-7, Packed[1] = B 0-7 | R 8-15,
// Packed[2] = G 8-15 | B 8-15. Output part p is the OR of Packed[s] shuffled by Of[p][s]
// (an index with the top bit set gives 0); part 0 takes nothing from Packed[2] and
// part 2 nothing from Packed[0].
struct TripleShuffles {
    uint8_t Of[3][3][16] = {};
    constexpr TripleShuffles()
    {
        for (int Part = 0; Part < 3; ++Part) {
            for (int q = 0; q < 16; ++q) {
                for (int Source = 0; Source < 3; ++Source)
                    Of[Part][Source][q] = 0x80;
                const int Byte = 16 * Part + q, Pixel = Byte / 3, Channel = Byte % 3;
                const int Half = Pixel < 8 ? 0 : 1, Offset = Pixel % 8;
                // Where (Channel, Half) sits: source and which 8 bytes of it.
                const int Source[3][2] = {{0, 1}, {0, 2}, {1, 2}};
                const int Upper[3][2] = {{0, 1}, {1, 0}, {0, 1}};
                Of[Part][Source[Channel][Half]][q] = static_cast<uint8_t>(8 * Upper[Channel][Half] + Offset);
            }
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
