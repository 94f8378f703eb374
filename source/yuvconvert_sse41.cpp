// SSE4.1 block kernel: 16 pixels per block, reading 8-bit samples, 10-bit words and packed
// groups alike.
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

// Where the blocks' samples come from: 8-bit samples as they stand, 16-bit words narrowed
// in registers, or packed groups taken apart in registers, so that such a frame is read
// once, by the conversion itself. Load16 gives 16 samples from p (of a plane, or luma),
// LoadU and LoadV 8 of a half-resolution chroma component in the low half of a vector whose
// high half is zero; Bytes and ChromaBytes are the memory one luma and one chroma sample take.
template <class Samples>
struct SeparateLoads {
    static void LoadBlock(const uint8_t *pY, const uint8_t *pU, const uint8_t *pV, __m128i &Y, __m128i &U, __m128i &V)
    {
        Y = Samples::Load16(pY);
        U = Samples::LoadU(pU);
        V = Samples::LoadV(pV);
    }
};

struct ByteSamples : SeparateLoads<ByteSamples> {
    static constexpr int Bytes = 1, ChromaBytes = 1;
    static __m128i Load16(const uint8_t *p) { return Load(p); }
    static __m128i LoadU(const uint8_t *p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i *>(p)); }
    static __m128i LoadV(const uint8_t *p) { return LoadU(p); }
};

// min(255, (w + 2) >> 2) for 8 words: the saturating add keeps the two largest words from
// wrapping, and after the shift every word fits 15 bits, so a saturating narrowing to bytes
// clamps exactly at 255.
inline __m128i NarrowedWords(const uint8_t *p)
{
    return _mm_srli_epi16(_mm_adds_epu16(Load(p), _mm_set1_epi16(2)), 2);
}

struct TenBitSamples : SeparateLoads<TenBitSamples> {
    static constexpr int Bytes = 2, ChromaBytes = 2;
    static __m128i Load16(const uint8_t *p) { return _mm_packus_epi16(NarrowedWords(p), NarrowedWords(p + 16)); }
    static __m128i LoadU(const uint8_t *p) { return _mm_packus_epi16(NarrowedWords(p), _mm_setzero_si128()); }
    static __m128i LoadV(const uint8_t *p) { return LoadU(p); }
};

// 8 packed groups of four bytes, Y0 U Y1 V or U Y0 V Y1 (half-resolution chroma only). Each
// 16 bytes' four groups are sorted into their 8 luma, 4 U and 4 V samples, and the two
// halves' parts then joined. Luma, U and V each come through their own pointer: all three
// point to the same groups, except that a switched-off plane points to groups of its
// constant instead.
template <bool YFirst>
struct PackedSamples : SeparateLoads<PackedSamples<YFirst>> {
    static constexpr int Bytes = 2, ChromaBytes = 4;
    static __m128i Sorted(const uint8_t *p)
    {
        const __m128i Order = YFirst ? _mm_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, 1, 5, 9, 13, 3, 7, 11, 15)
                                     : _mm_setr_epi8(1, 3, 5, 7, 9, 11, 13, 15, 0, 4, 8, 12, 2, 6, 10, 14);
        return _mm_shuffle_epi8(Load(p), Order);
    }
    // U0-3 V0-3 U4-7 V4-7 into U0-7 V0-7.
    static __m128i Chroma(__m128i A, __m128i B)
    {
        return _mm_shuffle_epi8(_mm_unpackhi_epi64(A, B),
                                _mm_setr_epi8(0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15));
    }
    static __m128i Load16(const uint8_t *p) { return _mm_unpacklo_epi64(Sorted(p), Sorted(p + 16)); }
    static __m128i LoadU(const uint8_t *p) { return _mm_move_epi64(Chroma(Sorted(p), Sorted(p + 16))); }
    static __m128i LoadV(const uint8_t *p) { return _mm_srli_si128(Chroma(Sorted(p), Sorted(p + 16)), 8); }
    // With every plane on, the three point to the same groups, which are then sorted once.
    static void LoadBlock(const uint8_t *pY, const uint8_t *pU, const uint8_t *pV, __m128i &Y, __m128i &U, __m128i &V)
    {
        if (pU != pY || pV != pY)
            return SeparateLoads<PackedSamples>::LoadBlock(pY, pU, pV, Y, U, V);
        const __m128i A = Sorted(pY), B = Sorted(pY + 16), C = Chroma(A, B);
        Y = _mm_unpacklo_epi64(A, B);
        U = _mm_move_epi64(C);
        V = _mm_srli_si128(C, 8);
    }
};

inline bool IsException(__m128i U, __m128i V)
{
    return _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(U, _mm_set1_epi8(char(ExceptionU))),
                                           _mm_cmpeq_epi8(V, _mm_set1_epi8(char(ExceptionV)))))
        != 0;
}

// Rewrites the block's pixels of the exception pair from its 8-bit samples as loaded (16
// chroma samples, or 8 with Shift 1).
inline void RepairBlock(__m128i Y, __m128i U, __m128i V, int Shift, uint8_t *pOut)
{
    alignas(16) uint8_t Samples[3][BlockPixels];
    _mm_store_si128(reinterpret_cast<__m128i *>(Samples[0]), Y);
    _mm_store_si128(reinterpret_cast<__m128i *>(Samples[1]), U);
    _mm_store_si128(reinterpret_cast<__m128i *>(Samples[2]), V);
    RepairRoundingException(Samples[0], Samples[1], Samples[2], BlockPixels, Shift, pOut);
}

template <class Samples>
void FullChromaBlocks(const uint8_t *const *pY, int Rows, const uint8_t *pU, const uint8_t *pV,
                      int Blocks, uint8_t *const *pOut)
{
    const __m128i Flip = _mm_set1_epi8(char(0x80));
    for (int b = 0; b < Blocks; ++b) {
        const int j = b * BlockPixels, At = j * Samples::Bytes;
        const __m128i U = Samples::Load16(pU + At), V = Samples::Load16(pV + At);
        const __m128i u = _mm_xor_si128(U, Flip), v = _mm_xor_si128(V, Flip);
        const Deltas Lo = ChromaDeltas(_mm_cvtepi8_epi16(u), _mm_cvtepi8_epi16(v));
        const Deltas Hi = ChromaDeltas(_mm_cvtepi8_epi16(_mm_srli_si128(u, 8)),
                                       _mm_cvtepi8_epi16(_mm_srli_si128(v, 8)));
        const bool Exception = IsException(U, V);
        for (int r = 0; r < Rows; ++r) {
            const __m128i Y = Samples::Load16(pY[r] + At);
            ConvertBlock(Y, Lo, Hi, pOut[r] + 3 * j);
            if (Exception)
                RepairBlock(Y, U, V, 0, pOut[r] + 3 * j);
        }
    }
}

template <class Samples>
void HalfChromaBlocks(const uint8_t *const *pY, int Rows, const uint8_t *pU, const uint8_t *pV,
                      int Blocks, uint8_t *const *pOut)
{
    const __m128i Flip = _mm_set1_epi8(char(0x80));
    for (int b = 0; b < Blocks; ++b) {
        const int j = b * BlockPixels, k = j / 2;
        __m128i FirstY, U, V;
        Samples::LoadBlock(pY[0] + j * Samples::Bytes, pU + k * Samples::ChromaBytes, pV + k * Samples::ChromaBytes,
                           FirstY, U, V);
        const Deltas D = ChromaDeltas(_mm_cvtepi8_epi16(_mm_xor_si128(U, Flip)),
                                      _mm_cvtepi8_epi16(_mm_xor_si128(V, Flip)));
        // Each sample serves two neighbouring pixels.
        const Deltas Lo = {_mm_unpacklo_epi16(D.R, D.R), _mm_unpacklo_epi16(D.G, D.G),
                           _mm_unpacklo_epi16(D.B, D.B)};
        const Deltas Hi = {_mm_unpackhi_epi16(D.R, D.R), _mm_unpackhi_epi16(D.G, D.G),
                           _mm_unpackhi_epi16(D.B, D.B)};
        // The upper 8 bytes of the chroma are zero, never the exception pair.
        const bool Exception = IsException(U, V);
        for (int r = 0; r < Rows; ++r) {
            const __m128i Y = r == 0 ? FirstY : Samples::Load16(pY[r] + j * Samples::Bytes);
            ConvertBlock(Y, Lo, Hi, pOut[r] + 3 * j);
            if (Exception)
                RepairBlock(Y, U, V, 1, pOut[r] + 3 * j);
        }
    }
}

} // namespace

KERNEL_TARGET_POP

const Kernel SSE41Kernel = {"sse4.1",
                            CpuLevel::SSE41,
                            BlockPixels,
                            FullChromaBlocks<ByteSamples>,
                            HalfChromaBlocks<ByteSamples>,
                            nullptr,
                            nullptr,
                            FullChromaBlocks<TenBitSamples>,
                            HalfChromaBlocks<TenBitSamples>,
                            nullptr,
                            nullptr,
                            HalfChromaBlocks<PackedSamples<true>>,
                            HalfChromaBlocks<PackedSamples<false>>};

} // namespace yuvkernels
