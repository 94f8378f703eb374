// The standard colour equations in 512-bit vectors of sixteen 32-bit lanes, for AVX-512.
#include "kernels/kerneltarget.h"
#include "kernels/x86/x86targets.h"
#include "kernels/x86/x86kernels.h"
#include "kernels/standardrow.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <immintrin.h>

KERNEL_TARGET_PUSH(KERNEL_TARGET_AVX512)

#include "kernels/standardrow_steps.h"

namespace {

// Pixels of one step, in two vectors of sixteen: at 4:2:0 and 4:2:2 the even pixels and the
// odd ones, each lining up with the sixteen chroma samples they share; at 4:4:4 the first
// sixteen and the next. A step reads and writes exactly its own samples and bytes.
constexpr int StepPixels = 32;
// Steps run between two rounds of redoing the lanes near an edge.
constexpr int RepairSteps = 16;
// How far ahead of a step its rows are fetched into the cache: about two rows of a 4K
// 10-bit picture, where the hardware's own fetching falls behind the four streams read.
constexpr int LumaAheadBytes = 16384;
constexpr int ChromaAheadBytes = 8192;

// Fetches the line Ahead bytes past p, an address only: past the picture's end the hint
// does nothing.
inline void Prefetch(const void *p, int Ahead)
{
    _mm_prefetch(reinterpret_cast<const char *>(reinterpret_cast<uintptr_t>(p) + uintptr_t(Ahead)), _MM_HINT_T0);
}

// The pixel of a step that lane i of its two vectors (the second's from 16 on) holds.
constexpr int PixelOfLane(int i, bool EvenAndOdd)
{
    return EvenAndOdd ? 2 * (i % 16) + i / 16 : i;
}

// Word p of the picking below, for pixel p of a step: the high word of its lane in the
// first vector or the second (indices 32 on).
constexpr short HighWordOf(int p, bool EvenAndOdd)
{
    const int Second = EvenAndOdd ? p % 2 : p / 16, Lane = EvenAndOdd ? p / 2 : p % 16;
    return static_cast<short>(32 * Second + 2 * Lane + 1);
}

template <bool EvenAndOdd>
__m512i HighWords()
{
#define OSTREL_W(i) HighWordOf(i, EvenAndOdd)
    return _mm512_set_epi16(OSTREL_W(31), OSTREL_W(30), OSTREL_W(29), OSTREL_W(28), OSTREL_W(27), OSTREL_W(26),
                            OSTREL_W(25), OSTREL_W(24), OSTREL_W(23), OSTREL_W(22), OSTREL_W(21), OSTREL_W(20),
                            OSTREL_W(19), OSTREL_W(18), OSTREL_W(17), OSTREL_W(16), OSTREL_W(15), OSTREL_W(14),
                            OSTREL_W(13), OSTREL_W(12), OSTREL_W(11), OSTREL_W(10), OSTREL_W(9), OSTREL_W(8),
                            OSTREL_W(7), OSTREL_W(6), OSTREL_W(5), OSTREL_W(4), OSTREL_W(3), OSTREL_W(2), OSTREL_W(1),
                            OSTREL_W(0));
#undef OSTREL_W
}

// Byte o of a step's 96 bytes of R, G, B, as an index into the 128 bytes of (RG, BB) below,
// which hold eight pixels' R then their G in each 16 bytes of RG, their B twice in BB.
constexpr char TripleByte(int o)
{
    const int Pixel = o / 3, Channel = o % 3, InLane = 16 * (Pixel / 8) + Pixel % 8;
    return static_cast<char>(Channel == 0 ? InLane : Channel == 1 ? InLane + 8 : 64 + InLane);
}

template <int First>
__m512i TripleOrder()
{
#define OSTREL_B(i) TripleByte(First + i)
    return _mm512_set_epi8(OSTREL_B(63), OSTREL_B(62), OSTREL_B(61), OSTREL_B(60), OSTREL_B(59), OSTREL_B(58),
                           OSTREL_B(57), OSTREL_B(56), OSTREL_B(55), OSTREL_B(54), OSTREL_B(53), OSTREL_B(52),
                           OSTREL_B(51), OSTREL_B(50), OSTREL_B(49), OSTREL_B(48), OSTREL_B(47), OSTREL_B(46),
                           OSTREL_B(45), OSTREL_B(44), OSTREL_B(43), OSTREL_B(42), OSTREL_B(41), OSTREL_B(40),
                           OSTREL_B(39), OSTREL_B(38), OSTREL_B(37), OSTREL_B(36), OSTREL_B(35), OSTREL_B(34),
                           OSTREL_B(33), OSTREL_B(32), OSTREL_B(31), OSTREL_B(30), OSTREL_B(29), OSTREL_B(28),
                           OSTREL_B(27), OSTREL_B(26), OSTREL_B(25), OSTREL_B(24), OSTREL_B(23), OSTREL_B(22),
                           OSTREL_B(21), OSTREL_B(20), OSTREL_B(19), OSTREL_B(18), OSTREL_B(17), OSTREL_B(16),
                           OSTREL_B(15), OSTREL_B(14), OSTREL_B(13), OSTREL_B(12), OSTREL_B(11), OSTREL_B(10),
                           OSTREL_B(9), OSTREL_B(8), OSTREL_B(7), OSTREL_B(6), OSTREL_B(5), OSTREL_B(4), OSTREL_B(3),
                           OSTREL_B(2), OSTREL_B(1), OSTREL_B(0));
#undef OSTREL_B
}

// The fast form's constants, each broadcast, with the edge test's folds in the offsets: a
// channel's total then lies near a rounding edge exactly when none of its far bits are set,
// a single test of each lane.
struct Constants512 {
    __m512i Luma, RV, GU, GV, BU, RO, GO, BO, Max, FarR, FarG, FarB, LowByte, LowWord, Pick[2], Order[2];

    explicit Constants512(const StandardColours &C)
    {
        const EdgeTest Edge = EdgeTestOf(C);
        Luma = _mm512_set1_epi32(C.Luma);
        RV = _mm512_set1_epi32(C.V[0]);
        GU = _mm512_set1_epi32(C.U[1]);
        GV = _mm512_set1_epi32(C.V[1]);
        BU = _mm512_set1_epi32(C.U[2]);
        RO = _mm512_set1_epi32(Edge.Offset[0]);
        GO = _mm512_set1_epi32(Edge.Offset[1]);
        BO = _mm512_set1_epi32(Edge.Offset[2]);
        Max = _mm512_set1_epi32(C.MaxSample);
        FarR = _mm512_set1_epi32(int32_t(Edge.FarBits[0]));
        FarG = _mm512_set1_epi32(int32_t(Edge.FarBits[1]));
        FarB = _mm512_set1_epi32(int32_t(Edge.FarBits[2]));
        LowByte = _mm512_set1_epi32(0xFF);
        LowWord = _mm512_set1_epi32(0xFFFF);
        // By Shift: the first sixteen pixels and the next, or the even and the odd ones.
        Pick[0] = HighWords<false>();
        Pick[1] = HighWords<true>();
        Order[0] = TripleOrder<0>();
        Order[1] = TripleOrder<64>();
    }
};

// Sixteen samples as 32-bit lanes; words above the depth's largest value read as it.
inline __m512i LoadSixteen(const uint8_t *p, const Constants512 &)
{
    return _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
}

inline __m512i LoadSixteen(const uint16_t *p, const Constants512 &K)
{
    return _mm512_min_epu32(_mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p))), K.Max);
}

// The chroma part of each channel, offsets included, for sixteen chroma samples.
struct Terms512 {
    __m512i R, G, B;
};

inline Terms512 TermsOf(__m512i u, __m512i v, const Constants512 &K)
{
    return {_mm512_add_epi32(K.RO, _mm512_mullo_epi32(v, K.RV)),
            _mm512_add_epi32(_mm512_add_epi32(K.GO, _mm512_mullo_epi32(u, K.GU)), _mm512_mullo_epi32(v, K.GV)),
            _mm512_add_epi32(K.BO, _mm512_mullo_epi32(u, K.BU))};
}

// The even and the odd of 32 samples as 32-bit lanes.
struct EvenOdd {
    __m512i Even, Odd;
};

inline EvenOdd LoadEvenOdd(const uint8_t *p, const Constants512 &K)
{
    const __m512i Pairs = _mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p)));
    return {_mm512_and_si512(Pairs, K.LowByte), _mm512_srli_epi32(Pairs, 8)};
}

inline EvenOdd LoadEvenOdd(const uint16_t *p, const Constants512 &K)
{
    const __m512i Pairs = _mm512_loadu_si512(p);
    return {_mm512_min_epu32(_mm512_and_si512(Pairs, K.LowWord), K.Max),
            _mm512_min_epu32(_mm512_srli_epi32(Pairs, 16), K.Max)};
}

// Sixteen pixels' channels before the shift, and the lanes whose three channels all lie
// far from a rounding edge.
struct Channels512 {
    __m512i R, G, B;
    __mmask16 Far;
};

inline Channels512 SixteenPixels(__m512i Y, const Terms512 &T, const Constants512 &K)
{
    const __m512i Luma = _mm512_mullo_epi32(Y, K.Luma);
    Channels512 P{_mm512_add_epi32(T.R, Luma), _mm512_add_epi32(T.G, Luma), _mm512_add_epi32(T.B, Luma), 0};
    P.Far = _mm512_test_epi32_mask(P.R, K.FarR);
    P.Far = _mm512_mask_test_epi32_mask(P.Far, P.G, K.FarG);
    P.Far = _mm512_mask_test_epi32_mask(P.Far, P.B, K.FarB);
    return P;
}

// A channel of the step's 32 pixels in pixel order, shifted to its value: the totals' high
// words, then the rest of the fraction.
inline __m512i ChannelWords(__m512i A, __m512i B, __m512i Pick)
{
    return _mm512_srai_epi16(_mm512_permutex2var_epi16(A, Pick, B), StandardColours::FractionBits - 16);
}

struct Steps512 {
    static constexpr int Pixels = StepPixels;
    static constexpr int SlackPixels = 0;

    template <typename Sample, int Shift>
    static int Run(const StandardColours &C, const StandardRows &In, const Constants512 &K, int First, int End)
    {
        const auto *pU = static_cast<const Sample *>(In.U), *pV = static_cast<const Sample *>(In.V);
        int j = First;
        while (j + StepPixels <= End) {
            // The lanes near an edge are noted and redone after a run of steps, so that no
            // call within the steps makes them keep their vectors in memory.
            const int Steps = std::min(RepairSteps, (End - j) / StepPixels);
            uint32_t Near[2][RepairSteps];
            for (int s = 0; s < Steps; ++s) {
                const int At = j + s * StepPixels;
                Terms512 Halves[2];
                if (Shift) {
                    Halves[0] = TermsOf(LoadSixteen(pU + (At >> 1), K), LoadSixteen(pV + (At >> 1), K), K);
                    Halves[1] = Halves[0];
                } else {
                    Halves[0] = TermsOf(LoadSixteen(pU + At, K), LoadSixteen(pV + At, K), K);
                    Halves[1] = TermsOf(LoadSixteen(pU + At + 16, K), LoadSixteen(pV + At + 16, K), K);
                }
                Prefetch(pU + (At >> Shift), ChromaAheadBytes);
                Prefetch(pV + (At >> Shift), ChromaAheadBytes);
                for (int r = 0; r < In.Rows; ++r) {
                    const auto *pY = static_cast<const Sample *>(In.Y[r]) + At;
                    Prefetch(pY, LumaAheadBytes);
                    EvenOdd Luma;
                    if (Shift)
                        Luma = LoadEvenOdd(pY, K);
                    else
                        Luma = {LoadSixteen(pY, K), LoadSixteen(pY + 16, K)};
                    const Channels512 A = SixteenPixels(Luma.Even, Halves[0], K);
                    const Channels512 B = SixteenPixels(Luma.Odd, Halves[1], K);
                    // Unsigned saturation clamps each channel to 0..255.
                    const __m512i Blue = ChannelWords(A.B, B.B, K.Pick[Shift]);
                    const __m512i RG = _mm512_packus_epi16(ChannelWords(A.R, B.R, K.Pick[Shift]),
                                                           ChannelWords(A.G, B.G, K.Pick[Shift]));
                    const __m512i BB = _mm512_packus_epi16(Blue, Blue);
                    uint8_t *pOut = In.Out[r] + 3 * At;
                    _mm512_storeu_si512(pOut, _mm512_permutex2var_epi8(RG, K.Order[0], BB));
                    _mm256_storeu_si256(reinterpret_cast<__m256i *>(pOut + 64),
                                        _mm512_castsi512_si256(_mm512_permutex2var_epi8(RG, K.Order[1], BB)));
                    Near[r][s] = ~_mm512_kunpackw(B.Far, A.Far);
                }
            }
            RedoNearPixels(C, In, j, StepPixels, Steps, Near, [](int i) { return PixelOfLane(i, Shift); });
            j += Steps * StepPixels;
        }
        return j;
    }
};

template <typename Sample, int Shift>
void Rows512(const StandardColours &C, const StandardRows &In)
{
    ConvertInSteps<Steps512, Sample, Shift>(C, In, Constants512(C));
    _mm256_zeroupper();
}

} // namespace

namespace x86kernels {

void StandardRowAVX512(const StandardColours &C, const StandardRows &Rows)
{
    ForSampleForm(Rows, [&](auto Sample, auto Shift) { Rows512<decltype(Sample), decltype(Shift)::value>(C, Rows); });
}

} // namespace x86kernels

KERNEL_TARGET_POP
