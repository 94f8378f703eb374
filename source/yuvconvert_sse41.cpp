// SSE4.1 block kernel: 16 pixels per block.
#include "kerneltarget.h"
#include "yuvconvert_kernels.h"

#include <immintrin.h>

KERNEL_TARGET_PUSH("sse4.1")

namespace yuvkernels {

namespace {

constexpr int BlockPixels = 16;
static_assert(BlockPixels <= PartialBlock::MaxPixels, "a partial block must hold a whole block");

alignas(16) constexpr TripleShuffles Shuffles;

// Per-sample additions to Y for 8 chroma samples, u and v as signed 16-bit values.
struct Deltas {
    __m128i R, G, B;
};

inline __m128i Set16(int16_t Value)
{
    return _mm_set1_epi16(Value);
}

inline __m128i GreenDelta(__m128i u, __m128i v)
{
    // a + (b + v), then a + b: the multiples of 10000 taken off the two products.
    const __m128i Parts = _mm_add_epi16(_mm_mulhi_epi16(u, Set16(GreenUFraction)),
                                        _mm_mulhi_epi16(v, Set16(GreenVFraction)));
    const __m128i Whole = _mm_sub_epi16(Parts, v);
    const __m128i Remainders = _mm_sub_epi16(
        _mm_add_epi16(_mm_mullo_epi16(u, Set16(GreenUWeight)), _mm_mullo_epi16(v, Set16(GreenVWeight))),
        _mm_mullo_epi16(Parts, Set16(GreenDivisor)));
    // Subtracting the all-ones comparison adds the carry.
    return _mm_sub_epi16(Whole, _mm_cmpgt_epi16(Remainders, Set16(GreenDivisor - 1)));
}

inline Deltas ChromaDeltas(__m128i u, __m128i v)
{
    Deltas D;
    D.R = _mm_add_epi16(v, _mm_mulhi_epi16(v, Set16(RedFraction)));
    D.G = GreenDelta(u, v);
    D.B = _mm_add_epi16(_mm_add_epi16(u, u), _mm_mulhi_epi16(u, Set16(BlueFraction)));
    return D;
}

inline __m128i ShuffleMask(int Part, int Channel)
{
    return _mm_load_si128(reinterpret_cast<const __m128i *>(Shuffles.Of[Part][Channel]));
}

// Packed as TripleShuffles takes them.
inline void StoreTriples(const __m128i Packed[3], uint8_t *pOut)
{
    const auto Take = [&Packed](int Part, int Source) {
        return _mm_shuffle_epi8(Packed[Source], ShuffleMask(Part, Source));
    };
    __m128i *pDest = reinterpret_cast<__m128i *>(pOut);
    _mm_storeu_si128(pDest, _mm_or_si128(Take(0, 0), Take(0, 1)));
    _mm_storeu_si128(pDest + 1, _mm_or_si128(_mm_or_si128(Take(1, 0), Take(1, 1)), Take(1, 2)));
    _mm_storeu_si128(pDest + 2, _mm_or_si128(Take(2, 1), Take(2, 2)));
}

// "Lo" deltas are for pixels 0-7, "Hi" for 8-15.
inline void ConvertBlock(__m128i Y, const Deltas &Lo, const Deltas &Hi, uint8_t *pOut)
{
    const __m128i Zero = _mm_setzero_si128();
    const __m128i YLo = _mm_unpacklo_epi8(Y, Zero), YHi = _mm_unpackhi_epi8(Y, Zero);
    const __m128i Packed[3] = {_mm_packus_epi16(_mm_add_epi16(YLo, Lo.R), _mm_add_epi16(YLo, Lo.G)),
                               _mm_packus_epi16(_mm_add_epi16(YLo, Lo.B), _mm_add_epi16(YHi, Hi.R)),
                               _mm_packus_epi16(_mm_add_epi16(YHi, Hi.G), _mm_add_epi16(YHi, Hi.B))};
    StoreTriples(Packed, pOut);
}

inline __m128i Load(const uint8_t *p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
}

inline bool IsException(__m128i U, __m128i V)
{
    return _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(U, _mm_set1_epi8(char(ExceptionU))),
                                           _mm_cmpeq_epi8(V, _mm_set1_epi8(char(ExceptionV)))))
        != 0;
}

void FullChromaBlocks(const uint8_t *const *pY, int Rows, const uint8_t *pU, const uint8_t *pV,
                      int Blocks, uint8_t *const *pOut)
{
    const __m128i Flip = _mm_set1_epi8(char(0x80));
    for (int b = 0; b < Blocks; ++b) {
        const int j = b * BlockPixels;
        const __m128i U = Load(pU + j), V = Load(pV + j);
        const __m128i u = _mm_xor_si128(U, Flip), v = _mm_xor_si128(V, Flip);
        const Deltas Lo = ChromaDeltas(_mm_cvtepi8_epi16(u), _mm_cvtepi8_epi16(v));
        const Deltas Hi = ChromaDeltas(_mm_cvtepi8_epi16(_mm_srli_si128(u, 8)),
                                       _mm_cvtepi8_epi16(_mm_srli_si128(v, 8)));
        const bool Exception = IsException(U, V);
        for (int r = 0; r < Rows; ++r) {
            ConvertBlock(Load(pY[r] + j), Lo, Hi, pOut[r] + 3 * j);
            if (Exception)
                RepairRoundingException(pY[r] + j, pU + j, pV + j, BlockPixels, 0, pOut[r] + 3 * j);
        }
    }
}

void HalfChromaBlocks(const uint8_t *const *pY, int Rows, const uint8_t *pU, const uint8_t *pV,
                      int Blocks, uint8_t *const *pOut)
{
    const __m128i Flip = _mm_set1_epi8(char(0x80));
    for (int b = 0; b < Blocks; ++b) {
        const int j = b * BlockPixels, k = j / 2;
        const __m128i U = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(pU + k));
        const __m128i V = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(pV + k));
        const Deltas D = ChromaDeltas(_mm_cvtepi8_epi16(_mm_xor_si128(U, Flip)),
                                      _mm_cvtepi8_epi16(_mm_xor_si128(V, Flip)));
        // Each sample serves two neighbouring pixels.
        const Deltas Lo = {_mm_unpacklo_epi16(D.R, D.R), _mm_unpacklo_epi16(D.G, D.G),
                           _mm_unpacklo_epi16(D.B, D.B)};
        const Deltas Hi = {_mm_unpackhi_epi16(D.R, D.R), _mm_unpackhi_epi16(D.G, D.G),
                           _mm_unpackhi_epi16(D.B, D.B)};
        // The upper 8 bytes of the loads are zero, never the exception pair.
        const bool Exception = IsException(U, V);
        for (int r = 0; r < Rows; ++r) {
            ConvertBlock(Load(pY[r] + j), Lo, Hi, pOut[r] + 3 * j);
            if (Exception)
                RepairRoundingException(pY[r] + j, pU + k, pV + k, BlockPixels, 1, pOut[r] + 3 * j);
        }
    }
}

} // namespace

KERNEL_TARGET_POP

const Kernel SSE41Kernel = {"sse4.1", CpuLevel::SSE41, BlockPixels, FullChromaBlocks, HalfChromaBlocks};

} // namespace yuvkernels
