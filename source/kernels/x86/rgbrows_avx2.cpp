// AVX2 forms of the RGB row step: 32 pixels a step, gathered into 96 bytes of triples by
// byte shuffles within each 128-bit lane and joined across lanes by dword and lane permutes.
// The row's last pixels, fewer than a step, go through the plain loop.
#include "kernels/kerneltarget.h"
#include "kernels/x86/x86targets.h"
#include "kernels/x86/x86kernels.h"
#include "kernels/rgbrows_kernels.h"
#include "layout/layoutsamples.h"

#include <immintrin.h>

KERNEL_TARGET_PUSH(KERNEL_TARGET_AVX2)

#include "kernels/rgbrows_plain.h"

namespace x86kernels {

namespace {

constexpr int StepPixels = 32;

// Packed pixels go in groups of 8, one vector each, pixels 0-3 in the low lane and 4-7 in
// the high one: 4-byte pixels as they stand, 3-byte ones loaded from the group's bytes 0
// and 8, so that no load reaches past the group. Per byte of a lane, the place of its
// pixel's first byte for the lane's 12 output bytes, and past them 0x80 (which with a
// channel's offset of at most 3 added still makes the shuffle write 0). Three planes'
// bytes are spread per output part (16 bytes of each lane's 48) and channel: the plane's
// byte each output byte takes, or 0x80 for the other channels' bytes. And the channel of
// each of the 96 output bytes.
struct TripleTables {
    uint8_t PixelStart[2][32] = {};
    uint8_t LaneChannel[32] = {};
    uint8_t Spread[3][3][32] = {};
    uint8_t Channel[3][32] = {};
    constexpr TripleTables()
    {
        for (int b = 0; b < 32; ++b) {
            const int Lane = b / 16, q = b % 16;
            LaneChannel[b] = static_cast<uint8_t>(q % 3);
            PixelStart[0][b] = static_cast<uint8_t>(q < 12 ? 3 * (q / 3) + 4 * Lane : 0x80);
            PixelStart[1][b] = static_cast<uint8_t>(q < 12 ? 4 * (q / 3) : 0x80);
            for (int Part = 0; Part < 3; ++Part) {
                const int Byte = 16 * Part + q;
                for (int C = 0; C < 3; ++C)
                    Spread[Part][C][b] = static_cast<uint8_t>(Byte % 3 == C ? Byte / 3 : 0x80);
                Channel[Part][b] = static_cast<uint8_t>((32 * Part + b) % 3);
            }
        }
    }
};

alignas(32) constexpr TripleTables Tables;

inline __m256i Table(const uint8_t *pBytes)
{
    return _mm256_load_si256(reinterpret_cast<const __m256i *>(pBytes));
}

// R, G and B's bytes at their channels' places among the indexes of Where.
inline __m256i ByChannel(const uint8_t *pWhere, uint8_t R, uint8_t G, uint8_t B)
{
    return _mm256_shuffle_epi8(_mm256_set1_epi32(int(uint32_t(R) | uint32_t(G) << 8 | uint32_t(B) << 16)),
                               Table(pWhere));
}

struct KeepBytes {
    __m256i Part[3];
    explicit KeepBytes(ChannelKeep Keep)
    {
        for (int p = 0; p < 3; ++p)
            Part[p] = ByChannel(Tables.Channel[p], Keep.R, Keep.G, Keep.B);
    }
};

inline void Store(uint8_t *p, __m256i Bytes)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(p), Bytes);
}

// Four groups' 24 bytes each (dwords 0-2 and 4-6 after the shuffle) joined into 96.
inline void StoreGroups(const __m256i (&Group)[4], const KeepBytes &Keep, uint8_t *pOut)
{
    const __m256i G0 = _mm256_permutevar8x32_epi32(Group[0], _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 0, 0));
    const __m256i G1 = _mm256_permutevar8x32_epi32(Group[1], _mm256_setr_epi32(2, 4, 5, 6, 0, 0, 0, 1));
    const __m256i G2 = _mm256_permutevar8x32_epi32(Group[2], _mm256_setr_epi32(5, 6, 0, 0, 0, 1, 2, 4));
    const __m256i G3 = _mm256_permutevar8x32_epi32(Group[3], _mm256_setr_epi32(0, 0, 0, 1, 2, 4, 5, 6));
    Store(pOut, _mm256_and_si256(_mm256_blend_epi32(G0, G1, 0xC0), Keep.Part[0]));
    Store(pOut + 32, _mm256_and_si256(_mm256_blend_epi32(G1, G2, 0xF0), Keep.Part[1]));
    Store(pOut + 64, _mm256_and_si256(_mm256_blend_epi32(G2, G3, 0xFC), Keep.Part[2]));
}

template <int PixelBytes>
inline __m256i LoadGroup(const uint8_t *p)
{
    if constexpr (PixelBytes == 4)
        return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
    else
        return _mm256_loadu2_m128i(reinterpret_cast<const __m128i *>(p + 8), reinterpret_cast<const __m128i *>(p));
}

template <int PixelBytes>
int PackedPixels(const uint8_t *pRow, int W, ChannelOrder Order, ChannelKeep Keep, uint8_t *pOut)
{
    const __m256i Index = _mm256_add_epi8(Table(Tables.PixelStart[PixelBytes - 3]),
                                          ByChannel(Tables.LaneChannel, uint8_t(Order.R), uint8_t(Order.G),
                                                    uint8_t(Order.B)));
    const KeepBytes Kept(Keep);
    int x = 0;
    for (; x + StepPixels <= W; x += StepPixels) {
        const uint8_t *p = pRow + PixelBytes * size_t(x);
        __m256i Group[4];
#pragma GCC unroll 4
        for (int g = 0; g < 4; ++g)
            Group[g] = _mm256_shuffle_epi8(LoadGroup<PixelBytes>(p + 8 * PixelBytes * g), Index);
        StoreGroups(Group, Kept, pOut + 3 * size_t(x));
    }
    return x;
}

// 32 samples of a plane from sample x: bytes as they stand, or 16-bit words narrowed as
// NarrowTenBit says.
template <bool TenBit>
inline __m256i PlaneSamples(const uint8_t *pPlane, size_t x)
{
    if constexpr (TenBit) {
        const __m256i *p = reinterpret_cast<const __m256i *>(pPlane + 2 * x);
        const __m256i Two = _mm256_set1_epi16(2);
        // Saturating, so that the words past 65533 narrow to 255 as well.
        const __m256i Lo = _mm256_srli_epi16(_mm256_adds_epu16(_mm256_loadu_si256(p), Two), 2);
        const __m256i Hi = _mm256_srli_epi16(_mm256_adds_epu16(_mm256_loadu_si256(p + 1), Two), 2);
        // The pack saturates to 255 within each lane; the permute puts its quarters in order.
        return _mm256_permute4x64_epi64(_mm256_packus_epi16(Lo, Hi), 0xD8);
    } else {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(pPlane + x));
    }
}

// Output part Part of each lane's 48 bytes.
inline __m256i SpreadPart(int Part, __m256i R, __m256i G, __m256i B)
{
    return _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(R, Table(Tables.Spread[Part][0])),
                                           _mm256_shuffle_epi8(G, Table(Tables.Spread[Part][1]))),
                           _mm256_shuffle_epi8(B, Table(Tables.Spread[Part][2])));
}

template <bool TenBit>
int PlanarPixels(RGBPlaneRows Rows, int W, ChannelKeep Keep, uint8_t *pOut)
{
    const KeepBytes Kept(Keep);
    int x = 0;
    for (; x + StepPixels <= W; x += StepPixels) {
        const __m256i R = PlaneSamples<TenBit>(Rows.R, size_t(x)), G = PlaneSamples<TenBit>(Rows.G, size_t(x)),
                      B = PlaneSamples<TenBit>(Rows.B, size_t(x));
        // The low lanes make bytes 0-47, the high ones 48-95.
        const __m256i P0 = SpreadPart(0, R, G, B), P1 = SpreadPart(1, R, G, B), P2 = SpreadPart(2, R, G, B);
        uint8_t *p = pOut + 3 * size_t(x);
        Store(p, _mm256_and_si256(_mm256_permute2x128_si256(P0, P1, 0x20), Kept.Part[0]));
        Store(p + 32, _mm256_and_si256(_mm256_permute2x128_si256(P2, P0, 0x30), Kept.Part[1]));
        Store(p + 64, _mm256_and_si256(_mm256_permute2x128_si256(P1, P2, 0x31), Kept.Part[2]));
    }
    return x;
}

} // namespace

void PackedRGBRowAVX2(const uint8_t *pRow, int W, ChannelOrder Order, ChannelKeep Keep, uint8_t *pOut)
{
    const int Done = Order.PixelBytes == 4 ? PackedPixels<4>(pRow, W, Order, Keep, pOut)
                                           : PackedPixels<3>(pRow, W, Order, Keep, pOut);
    PackedRGBPixelsFrom(pRow, Done, W, Order, Keep, pOut);
}

void PlanarRGBRowAVX2(RGBPlaneRows Rows, bool TenBit, int W, ChannelKeep Keep, uint8_t *pOut)
{
    const int Done = TenBit ? PlanarPixels<true>(Rows, W, Keep, pOut) : PlanarPixels<false>(Rows, W, Keep, pOut);
    PlanarRGBPixelsFrom(Rows, TenBit, Done, W, Keep, pOut);
}

} // namespace x86kernels

KERNEL_TARGET_POP
