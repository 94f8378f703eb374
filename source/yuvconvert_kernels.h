#pragma once

// Row kernels behind ConvertYUVToRGB. Every kernel gives the bytes of the plain
// double-precision formula for every input; the vector kernels get there in integers:
//
//   R = sat(Y + floor(1.4075 v))      floor(1.4075 v) = v + (v * RedFraction >> 16)
//   B = sat(Y + floor(1.779 u))       floor(1.779 u) = 2u + (u * BlueFraction >> 16)
//   G = sat(Y + floor((0.5 - N) / 10000)),   N = 3455 u + 7169 v
//
// with u = U - 128, v = V - 128. For u, v in -128..127 no product lies close enough to an
// integer for the double rounding to cross it, so truncating the double sum equals
// flooring the exact one (a negative total clamps to 0 either way). N is exact in
// 32 bits and N / 10000 is at least 1e-4 from an integer unless it is one, so floating
// point single precision with a bias of half that distance floors it exactly. The one
// exception is (U, V) = (30, 238), where N / 10000 = 45 exactly and the double formula
// gives one less for 95 <= Y <= 173: kernels spot that pair and hand its pixels to
// RepairRoundingException. The exhaustive conversion test holds every kernel to this.

#include <cstdint>

namespace yuvkernels {

constexpr int16_t RedFraction = 26706;   // 0.4075 * 65536
constexpr int16_t BlueFraction = -14483; // -0.221 * 65536
constexpr int16_t GreenUWeight = 3455;
constexpr int16_t GreenVWeight = 7169;
constexpr float GreenScale = -1e-4f;
constexpr float GreenBias = 5e-5f;
constexpr uint8_t ExceptionU = 30;
constexpr uint8_t ExceptionV = 238;

// Converts N pixels of one row to R, G, B bytes. Pixel j takes luma pY[j] and chroma
// pU[j >> Shift], pV[j >> Shift]: Shift 0 for full-resolution chroma, 1 for chroma
// shared by pairs of pixels. Reads exactly those samples and writes exactly 3 * N bytes.
using RowConverter = void (*)(const uint8_t *pY, const uint8_t *pU, const uint8_t *pV, int N,
                              uint8_t *pOut);

struct Kernel {
    const char *Name;
    bool (*Supported)();
    RowConverter FullChroma;
    RowConverter HalfChroma;
};

extern const Kernel PortableKernel;
extern const Kernel SSE41Kernel;
extern const Kernel AVX2Kernel;
extern const Kernel AVX512Kernel;

// The plain formula for one pixel.
void ConvertPixel(int Y, int U, int V, uint8_t *pOut);

// Rewrites, with the plain formula, the pixels of a row segment whose chroma is the
// exception pair. Shift as for RowConverter.
void RepairRoundingException(const uint8_t *pY, const uint8_t *pU, const uint8_t *pV, int N,
                             int Shift, uint8_t *pOut);

// The inputs of a row's last, partial block, copied into buffers of a whole block so
// that a vector kernel can convert it without reading or writing past the row.
struct PartialBlock {
    static constexpr int MaxPixels = 64;
    alignas(64) uint8_t Y[MaxPixels];
    alignas(64) uint8_t U[MaxPixels];
    alignas(64) uint8_t V[MaxPixels];
    alignas(64) uint8_t Out[3 * MaxPixels];

    PartialBlock(const uint8_t *pY, const uint8_t *pU, const uint8_t *pV, int N, int Shift);
    void CopyOut(uint8_t *pOut, int N) const;
};

} // namespace yuvkernels
