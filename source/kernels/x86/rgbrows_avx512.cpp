// AVX-512 (F, BW, VL, VBMI) forms of the RGB row step: 64 pixels a block, turned into 192
// bytes of triples by byte permutes. A row's last block goes through masked loads and
// stores, which touch no memory outside the row. Pictures larger than the caches are
// written around them, which at 4K takes about half the time of ordinary stores.
#include "kernels/kerneltarget.h"
#include "kernels/x86/x86targets.h"
#include "kernels/x86/x86kernels.h"
#include "kernels/rgbrows_kernels.h"
#include "layout/wordsamples.h"

#include <immintrin.h>

KERNEL_TARGET_PUSH(KERNEL_TARGET_AVX512)

#include "kernels/x86/avx512rows.h"

namespace x86kernels {

namespace {

constexpr int BlockPixels = 64;

// Where the two source vectors of output part Part (bytes 64 * Part to 64 * Part + 63 of a
// block's triples) start in the block's packed pixels: 4-byte pixels take input vectors
// Part and Part + 1; 3-byte ones the first two, the middle 128 bytes, or the last two.
constexpr int WindowStart(int PixelBytes, int Part)
{
    return PixelBytes == 4 ? 64 * Part : 32 * Part;
}

// For each byte of a block's triples: its channel, and the place of its pixel's first byte
// in its part's two source vectors (packed pixels of 3 and 4 bytes).
struct TripleTables {
    uint8_t Channel[3][64] = {};
    uint8_t PixelStart[2][3][64] = {};
    constexpr TripleTables()
    {
        for (int Part = 0; Part < 3; ++Part) {
            for (int q = 0; q < 64; ++q) {
                const int Byte = 64 * Part + q, Pixel = Byte / 3, C = Byte % 3;
                Channel[Part][q] = static_cast<uint8_t>(C);
                for (int PixelBytes = 3; PixelBytes <= 4; ++PixelBytes)
                    PixelStart[PixelBytes - 3][Part][q] =
                        static_cast<uint8_t>(PixelBytes * Pixel - WindowStart(PixelBytes, Part));
            }
        }
    }
};

alignas(64) constexpr TripleTables Tables;

inline __m512i Table(const uint8_t *pBytes)
{
    return _mm512_load_si512(pBytes);
}

// Bytes 0 to N - 1 from p (all 64 for N >= 64), zero past them; memory past them is not read.
inline __m512i LoadUpTo(const uint8_t *p, int N)
{
    return N >= 64 ? _mm512_loadu_si512(p) : _mm512_maskz_loadu_epi8(LowBits(N), p);
}

// R, G and B's bytes spread over output part Part: R's at R's places of the triples, and
// so on. (Here and below the zero-masked forms with a full mask are the plain
// instructions: GCC 12's unmasked ones warn about their own headers.)
inline __m512i ByChannel(int Part, uint8_t R, uint8_t G, uint8_t B)
{
    const __m512i Bytes = _mm512_set1_epi32(int(uint32_t(R) | uint32_t(G) << 8 | uint32_t(B) << 16));
    return _mm512_maskz_permutexvar_epi8(~uint64_t(0), Table(Tables.Channel[Part]), Bytes);
}

struct KeepBytes {
    __m512i Part[3];
    explicit KeepBytes(ChannelKeep Keep)
    {
        for (int p = 0; p < 3; ++p)
            Part[p] = ByChannel(p, Keep.R, Keep.G, Keep.B);
    }
};

// Hands each of a block's three output vectors that holds bytes of the row to the row.
template <class Row>
inline void PutBlock(Row &Out, const Triples &T, int N, const KeepBytes &Keep)
{
#pragma GCC unroll 3
    for (int Part = 0; Part < 3; ++Part)
        if (3 * N > 64 * Part)
            Out.Put(_mm512_and_si512(T.Part[Part], Keep.Part[Part]), 3 * N - 64 * Part);
}

// The block of 64 pixels from p, N of them in the row (a whole block for N >= 64).
template <int PixelBytes, class Row>
inline void PackedBlock(const uint8_t *p, int N, const __m512i (&Index)[3], const KeepBytes &Keep, Row &Out)
{
    __m512i In[PixelBytes];
#pragma GCC unroll 4
    for (int i = 0; i < PixelBytes; ++i)
        In[i] = LoadUpTo(p + 64 * i, PixelBytes * N - 64 * i);
    Triples T;
    if constexpr (PixelBytes == 4) {
#pragma GCC unroll 3
        for (int Part = 0; Part < 3; ++Part)
            T.Part[Part] = _mm512_permutex2var_epi8(In[Part], Index[Part], In[Part + 1]);
    } else {
        // Bytes 32 to 95 and 96 to 159, for the middle part.
        const __mmask16 All = 0xFFFF;
        const __m512i Lo = _mm512_maskz_alignr_epi32(All, In[1], In[0], 8);
        const __m512i Hi = _mm512_maskz_alignr_epi32(All, In[2], In[1], 8);
        T.Part[0] = _mm512_permutex2var_epi8(In[0], Index[0], In[1]);
        T.Part[1] = _mm512_permutex2var_epi8(Lo, Index[1], Hi);
        T.Part[2] = _mm512_permutex2var_epi8(In[1], Index[2], In[2]);
    }
    PutBlock(Out, T, N, Keep);
}

template <int PixelBytes, class Row>
void PackedPixels(const uint8_t *pRow, int W, ChannelOrder Order, ChannelKeep Keep, uint8_t *pOut)
{
    Row Out;
    Out.Start(pOut);
    // Each output byte's index: its pixel's first byte, plus its channel's offset.
    __m512i Index[3];
    for (int Part = 0; Part < 3; ++Part)
        Index[Part] = _mm512_add_epi8(Table(Tables.PixelStart[PixelBytes - 3][Part]),
                                      ByChannel(Part, uint8_t(Order.R), uint8_t(Order.G), uint8_t(Order.B)));
    const KeepBytes Kept(Keep);
    int x = 0;
    // Two blocks per turn give the out-of-order core more independent work.
#pragma GCC unroll 2
    for (; x + BlockPixels <= W; x += BlockPixels)
        PackedBlock<PixelBytes>(pRow + PixelBytes * size_t(x), BlockPixels, Index, Kept, Out);
    if (x < W)
        PackedBlock<PixelBytes>(pRow + PixelBytes * size_t(x), W - x, Index, Kept, Out);
    Out.Finish();
}

// 64 samples of a plane from sample x, N of them in the row: bytes as they stand, or
// 16-bit words narrowed as the 10-bit word form says.
template <bool TenBit>
inline __m512i PlaneSamples(const uint8_t *pPlane, size_t x, int N)
{
    if constexpr (TenBit) {
        const uint8_t *p = pPlane + 2 * x;
        return Narrowed64<WordForm::LE10>(LoadUpTo(p, 2 * N), LoadUpTo(p + 64, 2 * N - 64));
    } else {
        return LoadUpTo(pPlane + x, N);
    }
}

template <bool TenBit, class Row>
inline void PlanarBlock(RGBPlaneRows Rows, size_t x, int N, const KeepBytes &Keep, Row &Out)
{
    const __m512i R = PlaneSamples<TenBit>(Rows.R, x, N), G = PlaneSamples<TenBit>(Rows.G, x, N),
                  B = PlaneSamples<TenBit>(Rows.B, x, N);
    PutBlock(Out, Interleaved(R, G, B), N, Keep);
}

template <bool TenBit, class Row>
void PlanarPixels(RGBPlaneRows Rows, int W, ChannelKeep Keep, uint8_t *pOut)
{
    Row Out;
    Out.Start(pOut);
    const KeepBytes Kept(Keep);
    int x = 0;
#pragma GCC unroll 2
    for (; x + BlockPixels <= W; x += BlockPixels)
        PlanarBlock<TenBit>(Rows, size_t(x), BlockPixels, Kept, Out);
    if (x < W)
        PlanarBlock<TenBit>(Rows, size_t(x), W - x, Kept, Out);
    Out.Finish();
}

template <class Row>
void PackedRow(const uint8_t *pRow, int W, ChannelOrder Order, ChannelKeep Keep, uint8_t *pOut)
{
    if (Order.PixelBytes == 4)
        PackedPixels<4, Row>(pRow, W, Order, Keep, pOut);
    else
        PackedPixels<3, Row>(pRow, W, Order, Keep, pOut);
}

template <class Row>
void PlanarRow(RGBPlaneRows Rows, bool TenBit, int W, ChannelKeep Keep, uint8_t *pOut)
{
    if (TenBit)
        PlanarPixels<true, Row>(Rows, W, Keep, pOut);
    else
        PlanarPixels<false, Row>(Rows, W, Keep, pOut);
}

} // namespace

void PackedRGBRowAVX512(const uint8_t *pRow, int W, ChannelOrder Order, ChannelKeep Keep, uint8_t *pOut)
{
    PackedRow<InPlaceRow>(pRow, W, Order, Keep, pOut);
}

void PlanarRGBRowAVX512(RGBPlaneRows Rows, bool TenBit, int W, ChannelKeep Keep, uint8_t *pOut)
{
    PlanarRow<InPlaceRow>(Rows, TenBit, W, Keep, pOut);
}

void StreamedPackedRGBRowAVX512(const uint8_t *pRow, int W, ChannelOrder Order, ChannelKeep Keep, uint8_t *pOut)
{
    PackedRow<StreamedRow>(pRow, W, Order, Keep, pOut);
}

void StreamedPlanarRGBRowAVX512(RGBPlaneRows Rows, bool TenBit, int W, ChannelKeep Keep, uint8_t *pOut)
{
    PlanarRow<StreamedRow>(Rows, TenBit, W, Keep, pOut);
}

} // namespace x86kernels

KERNEL_TARGET_POP
