// The standard colour equations over one or two rows in 256-bit vectors of eight 32-bit
// lanes. The AVX2 and AVX-512 kernel files include it inside their instruction-set region
// (after <immintrin.h>), each getting its own copy in an unnamed namespace.
#include "kernels/standardrow.h"
#include "kernels/standardrow_steps.h"

#include <cstdint>

namespace {

// Pixels of one step: eight chroma samples serve sixteen pixels at 4:2:0 and 4:2:2.
constexpr int WideStepPixels = 16;
// A group of eight pixels is stored as 32 bytes of which 24 are its own, so a step may
// write 8 bytes past its pixels: whole steps run while at least 3 pixels follow them.
constexpr int WideSlackPixels = 3;

// The fast form's constants, each broadcast, with the window folded into the offsets:
// a channel's total X + Window then lies near a rounding edge exactly when its bits below
// the point are under 2 * Window, and shifts to the same value as X everywhere else.
struct WideConstants {
    __m256i Luma, RV, GU, GV, BU, RO, GO, BO, Max, Fraction, TwoWindow, TripleOrder, Lanes, DupLo, DupHi;

    explicit WideConstants(const StandardColours &C)
    {
        Luma = _mm256_set1_epi32(C.Luma);
        RV = _mm256_set1_epi32(C.V[0]);
        GU = _mm256_set1_epi32(C.U[1]);
        GV = _mm256_set1_epi32(C.V[1]);
        BU = _mm256_set1_epi32(C.U[2]);
        RO = _mm256_set1_epi32(int32_t(uint32_t(C.Offset[0]) + uint32_t(C.Window)));
        GO = _mm256_set1_epi32(int32_t(uint32_t(C.Offset[1]) + uint32_t(C.Window)));
        BO = _mm256_set1_epi32(int32_t(uint32_t(C.Offset[2]) + uint32_t(C.Window)));
        Max = _mm256_set1_epi32(C.MaxSample);
        Fraction = _mm256_set1_epi32((1 << StandardColours::FractionBits) - 1);
        TwoWindow = _mm256_set1_epi32(2 * C.Window);
        // Per 128-bit half: R0-3 G0-3 B0-3 B0-3 into R0 G0 B0 R1 G1 B1 ..., 4 bytes spare.
        TripleOrder = _mm256_setr_epi8(0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11, -1, -1, -1, -1, 0, 4, 8, 1, 5, 9, 2, 6,
                                       10, 3, 7, 11, -1, -1, -1, -1);
        // The three used dwords of each half, one after the other.
        Lanes = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
        // Each chroma lane for the two pixels that share it.
        DupLo = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
        DupHi = _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7);
    }
};

// Eight samples as 32-bit lanes; words above the depth's largest value read as it.
inline __m256i LoadEight(const uint8_t *p, const WideConstants &)
{
    return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(p)));
}

inline __m256i LoadEight(const uint16_t *p, const WideConstants &K)
{
    return _mm256_min_epu32(_mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p))), K.Max);
}

// The chroma part of each channel, offsets included, for eight chroma samples.
struct ChromaTerms {
    __m256i R, G, B;
};

inline ChromaTerms TermsOf(__m256i u, __m256i v, const WideConstants &K)
{
    ChromaTerms T;
    T.R = _mm256_add_epi32(K.RO, _mm256_mullo_epi32(v, K.RV));
    T.G = _mm256_add_epi32(_mm256_add_epi32(K.GO, _mm256_mullo_epi32(u, K.GU)), _mm256_mullo_epi32(v, K.GV));
    T.B = _mm256_add_epi32(K.BO, _mm256_mullo_epi32(u, K.BU));
    return T;
}

inline ChromaTerms Duplicated(const ChromaTerms &T, __m256i Index)
{
    return {_mm256_permutevar8x32_epi32(T.R, Index), _mm256_permutevar8x32_epi32(T.G, Index),
            _mm256_permutevar8x32_epi32(T.B, Index)};
}

// Eight pixels: 24 bytes of R, G, B at pOut and 8 bytes after them overwritten; the lanes
// near a rounding edge are set in Near, for the exact form to redo.
template <typename Sample>
inline void EightPixels(const Sample *pY, const ChromaTerms &T, const WideConstants &K, uint8_t *pOut,
                        __m256i &Near)
{
    const __m256i Luma = _mm256_mullo_epi32(LoadEight(pY, K), K.Luma);
    const __m256i R = _mm256_add_epi32(T.R, Luma), G = _mm256_add_epi32(T.G, Luma), B = _mm256_add_epi32(T.B, Luma);
    const __m256i Low = _mm256_min_epu32(_mm256_min_epu32(_mm256_and_si256(R, K.Fraction), _mm256_and_si256(G, K.Fraction)),
                                         _mm256_and_si256(B, K.Fraction));
    Near = _mm256_or_si256(Near, _mm256_cmpgt_epi32(K.TwoWindow, Low));
    constexpr int F = StandardColours::FractionBits;
    const __m256i RG = _mm256_packs_epi32(_mm256_srai_epi32(R, F), _mm256_srai_epi32(G, F));
    const __m256i BB = _mm256_packs_epi32(_mm256_srai_epi32(B, F), _mm256_srai_epi32(B, F));
    // Unsigned saturation clamps each channel to 0..255.
    const __m256i Bytes = _mm256_shuffle_epi8(_mm256_packus_epi16(RG, BB), K.TripleOrder);
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(pOut), _mm256_permutevar8x32_epi32(Bytes, K.Lanes));
}

// Whole steps of the rows from pixel First while they and their slack fit; returns the
// first pixel not converted.
struct WideSteps {
    static constexpr int Pixels = WideStepPixels;
    static constexpr int SlackPixels = WideSlackPixels;

    template <typename Sample, int Shift>
    static int Run(const StandardColours &C, const StandardRows &In, const WideConstants &K, int First, int End)
    {
        const auto *pU = static_cast<const Sample *>(In.U), *pV = static_cast<const Sample *>(In.V);
        int j = First;
        for (; j + WideStepPixels + WideSlackPixels <= End; j += WideStepPixels) {
            ChromaTerms Halves[2];
            if (Shift) {
                const ChromaTerms T = TermsOf(LoadEight(pU + (j >> 1), K), LoadEight(pV + (j >> 1), K), K);
                Halves[0] = Duplicated(T, K.DupLo);
                Halves[1] = Duplicated(T, K.DupHi);
            } else {
                Halves[0] = TermsOf(LoadEight(pU + j, K), LoadEight(pV + j, K), K);
                Halves[1] = TermsOf(LoadEight(pU + j + 8, K), LoadEight(pV + j + 8, K), K);
            }
            for (int r = 0; r < In.Rows; ++r) {
                const auto *pY = static_cast<const Sample *>(In.Y[r]) + j;
                __m256i Near[2] = {_mm256_setzero_si256(), _mm256_setzero_si256()};
                EightPixels(pY, Halves[0], K, In.Out[r] + 3 * j, Near[0]);
                EightPixels(pY + 8, Halves[1], K, In.Out[r] + 3 * j + 24, Near[1]);
                unsigned Lanes = unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(Near[0]))) |
                                 unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(Near[1]))) << 8;
                for (; Lanes != 0; Lanes &= Lanes - 1)
                    ExactPixel(C, In, r, j + __builtin_ctz(Lanes));
            }
        }
        return j;
    }
};

template <typename Sample, int Shift>
void WideRows(const StandardColours &C, const StandardRows &In)
{
    ConvertInSteps<WideSteps, Sample, Shift>(C, In, WideConstants(C));
    _mm256_zeroupper();
}

inline void StandardRowWide(const StandardColours &C, const StandardRows &In)
{
    ForSampleForm(In, [&](auto Sample, auto Shift) { WideRows<decltype(Sample), decltype(Shift)::value>(C, In); });
}

} // namespace
