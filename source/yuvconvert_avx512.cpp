// AVX-512 (F, BW, VL, VBMI) row kernel: 64 pixels per block.
#include "yuvconvert_kernels.h"

#include <immintrin.h>

// Only this file's own functions get the wider instruction set: everything included
// above stays plain, so no shared inline code can carry these instructions elsewhere.
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512vl,avx512vbmi")

namespace yuvkernels {

namespace {

constexpr int BlockPixels = 64;

// Byte indexes that turn three 64-byte vectors of R, G and B into 192 bytes of R, G, B
// triples: each output vector takes its R and G bytes with one two-source permute and
// its B bytes with a masked permute.
struct InterleaveTables {
    uint8_t RG[3][64] = {};
    uint8_t B[3][64] = {};
    uint64_t BMask[3] = {};
    constexpr InterleaveTables()
    {
        for (int Part = 0; Part < 3; ++Part) {
            for (int q = 0; q < 64; ++q) {
                const int Byte = 64 * Part + q, Pixel = Byte / 3, Channel = Byte % 3;
                if (Channel == 2) {
                    B[Part][q] = static_cast<uint8_t>(Pixel);
                    BMask[Part] |= uint64_t(1) << q;
                } else {
                    RG[Part][q] = static_cast<uint8_t>(Pixel + 64 * Channel);
                }
            }
        }
    }
};

alignas(64) constexpr InterleaveTables Interleave;

// floor((0.5 - N) / 10000) for 16 exact sums N. (The zero-masked forms with a full mask
// are the plain instructions; GCC 12's unmasked ones warn about their own headers.)
inline __m512i GreenFloor(__m512i N)
{
    const __mmask16 All = 0xFFFF;
    const __m512 Scaled = _mm512_fmadd_ps(_mm512_maskz_cvtepi32_ps(All, N),
                                          _mm512_set1_ps(GreenScale), _mm512_set1_ps(GreenBias));
    return _mm512_maskz_cvt_roundps_epi32(All, Scaled, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
}

// Per-sample additions to Y for 32 chroma samples, u and v as signed 16-bit values.
struct Deltas {
    __m512i R, G, B;
};

inline Deltas ChromaDeltas(__m512i u, __m512i v)
{
    const __m512i Weights = _mm512_set1_epi32((int(GreenVWeight) << 16) | GreenUWeight);
    const __m512i NLo = _mm512_madd_epi16(_mm512_unpacklo_epi16(u, v), Weights);
    const __m512i NHi = _mm512_madd_epi16(_mm512_unpackhi_epi16(u, v), Weights);
    Deltas D;
    D.R = _mm512_add_epi16(v, _mm512_mulhi_epi16(v, _mm512_set1_epi16(RedFraction)));
    D.G = _mm512_packs_epi32(GreenFloor(NLo), GreenFloor(NHi));
    D.B = _mm512_add_epi16(_mm512_add_epi16(u, u), _mm512_mulhi_epi16(u, _mm512_set1_epi16(BlueFraction)));
    return D;
}

inline __m512i Channel(__m512i YLo, __m512i YHi, __m512i DLo, __m512i DHi)
{
    return _mm512_packus_epi16(_mm512_add_epi16(YLo, DLo), _mm512_add_epi16(YHi, DHi));
}

inline void StoreTriples(__m512i R, __m512i G, __m512i B, uint8_t *pOut)
{
    for (int Part = 0; Part < 3; ++Part) {
        const __m512i RG = _mm512_permutex2var_epi8(
            R, _mm512_load_si512(Interleave.RG[Part]), G);
        const __m512i RGB = _mm512_mask_permutexvar_epi8(
            RG, Interleave.BMask[Part], _mm512_load_si512(Interleave.B[Part]), B);
        _mm512_storeu_si512(pOut + 64 * Part, RGB);
    }
}

// The deltas come split like the luma: "Lo" holds pixels 0-7 of each 16-pixel lane,
// "Hi" pixels 8-15, which is what the unpacks give and the saturating pack undoes.
inline void ConvertBlock(__m512i Y, const Deltas &Lo, const Deltas &Hi, uint8_t *pOut)
{
    const __m512i Zero = _mm512_setzero_si512();
    const __m512i YLo = _mm512_unpacklo_epi8(Y, Zero), YHi = _mm512_unpackhi_epi8(Y, Zero);
    StoreTriples(Channel(YLo, YHi, Lo.R, Hi.R), Channel(YLo, YHi, Lo.G, Hi.G),
                 Channel(YLo, YHi, Lo.B, Hi.B), pOut);
}

inline __m512i Signed(__m512i Samples)
{
    return _mm512_xor_si512(Samples, _mm512_set1_epi8(char(0x80)));
}

// Sample - 128 as 16-bit values, split into the "Lo" and "Hi" halves of ConvertBlock.
inline __m512i WidenLo(__m512i s)
{
    return _mm512_srai_epi16(_mm512_unpacklo_epi8(s, s), 8);
}

inline __m512i WidenHi(__m512i s)
{
    return _mm512_srai_epi16(_mm512_unpackhi_epi8(s, s), 8);
}

void FullChromaBlock(const uint8_t *pY, const uint8_t *pU, const uint8_t *pV, uint8_t *pOut)
{
    const __m512i U = _mm512_loadu_si512(pU), V = _mm512_loadu_si512(pV);
    const __m512i u = Signed(U), v = Signed(V);
    ConvertBlock(_mm512_loadu_si512(pY), ChromaDeltas(WidenLo(u), WidenLo(v)),
                 ChromaDeltas(WidenHi(u), WidenHi(v)), pOut);
    if (_mm512_cmpeq_epi8_mask(U, _mm512_set1_epi8(char(ExceptionU)))
        & _mm512_cmpeq_epi8_mask(V, _mm512_set1_epi8(char(ExceptionV))))
        RepairRoundingException(pY, pU, pV, BlockPixels, 0, pOut);
}

void HalfChromaBlock(const uint8_t *pY, const uint8_t *pU, const uint8_t *pV, uint8_t *pOut)
{
    const __m256i U = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(pU));
    const __m256i V = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(pV));
    const __m256i Flip = _mm256_set1_epi8(char(0x80));
    const Deltas D = ChromaDeltas(_mm512_cvtepi8_epi16(_mm256_xor_si256(U, Flip)),
                                  _mm512_cvtepi8_epi16(_mm256_xor_si256(V, Flip)));
    // Each sample serves two neighbouring pixels.
    const Deltas Lo = {_mm512_unpacklo_epi16(D.R, D.R), _mm512_unpacklo_epi16(D.G, D.G),
                       _mm512_unpacklo_epi16(D.B, D.B)};
    const Deltas Hi = {_mm512_unpackhi_epi16(D.R, D.R), _mm512_unpackhi_epi16(D.G, D.G),
                       _mm512_unpackhi_epi16(D.B, D.B)};
    ConvertBlock(_mm512_loadu_si512(pY), Lo, Hi, pOut);
    if (_mm256_cmpeq_epi8_mask(U, _mm256_set1_epi8(char(ExceptionU)))
        & _mm256_cmpeq_epi8_mask(V, _mm256_set1_epi8(char(ExceptionV))))
        RepairRoundingException(pY, pU, pV, BlockPixels, 1, pOut);
}

template <int Shift>
inline void ConvertRow(const uint8_t *pY, const uint8_t *pU, const uint8_t *pV, int N, uint8_t *pOut)
{
    const auto Block = Shift ? HalfChromaBlock : FullChromaBlock;
    int j = 0;
    for (; j + BlockPixels <= N; j += BlockPixels)
        Block(pY + j, pU + (j >> Shift), pV + (j >> Shift), pOut + 3 * j);
    if (j < N) {
        PartialBlock Rest(pY + j, pU + (j >> Shift), pV + (j >> Shift), N - j, Shift);
        Block(Rest.Y, Rest.U, Rest.V, Rest.Out);
        Rest.CopyOut(pOut + 3 * j, N - j);
    }
    // GCC leaves the upper halves dirty after target-attributed code; SSE code that
    // runs next would pay for it on every instruction.
    _mm256_zeroupper();
}

void FullChromaRow(const uint8_t *pY, const uint8_t *pU, const uint8_t *pV, int N, uint8_t *pOut)
{
    ConvertRow<0>(pY, pU, pV, N, pOut);
}

void HalfChromaRow(const uint8_t *pY, const uint8_t *pU, const uint8_t *pV, int N, uint8_t *pOut)
{
    ConvertRow<1>(pY, pU, pV, N, pOut);
}

} // namespace

#pragma GCC pop_options

namespace {

bool Supported()
{
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
        && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
}

} // namespace

const Kernel AVX512Kernel = {"avx512", Supported, FullChromaRow, HalfChromaRow};

} // namespace yuvkernels
