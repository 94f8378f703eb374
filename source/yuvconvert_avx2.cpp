// AVX2 block kernel: 32 pixels per block, two 16-pixel halves side by side, reading 8-bit
// samples, 10-bit words and packed groups alike.
#include "kerneltarget.h"
#include "yuvconvert_kernels.h"

#include <cstring>
#include <immintrin.h>

KERNEL_TARGET_PUSH("avx2")

namespace yuvkernels {

namespace {

constexpr int BlockPixels = 32;
static_assert(BlockPixels <= PartialBlock::MaxPixels, "a partial block must hold a whole block");

alignas(16) constexpr TripleShuffles Shuffles;

// Per-sample additions to Y for 16 chroma samples, u and v as signed 16-bit values.
struct Deltas {
    __m256i R, G, B;
};

inline __m256i Set16(int16_t Value)
{
    return _mm256_set1_epi16(Value);
}

inline __m256i GreenDelta(__m256i u, __m256i v)
{
    // a + (b + v), then a + b: the multiples of 10000 taken off the two products.
    const __m256i Parts = _mm256_add_epi16(_mm256_mulhi_epi16(u, Set16(GreenUFraction)),
                                        _mm256_mulhi_epi16(v, Set16(GreenVFraction)));
    const __m256i Whole = _mm256_sub_epi16(Parts, v);
    const __m256i Remainders = _mm256_sub_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(u, Set16(GreenUWeight)),
                         _mm256_mullo_epi16(v, Set16(GreenVWeight))),
        _mm256_mullo_epi16(Parts, Set16(GreenDivisor)));
    // Subtracting the all-ones comparison adds the carry.
    return _mm256_sub_epi16(Whole, _mm256_cmpgt_epi16(Remainders, Set16(GreenDivisor - 1)));
}

inline Deltas ChromaDeltas(__m256i u, __m256i v)
{
    Deltas D;
    D.R = _mm256_add_epi16(v, _mm256_mulhi_epi16(v, Set16(RedFraction)));
    D.G = GreenDelta(u, v);
    D.B = _mm256_add_epi16(_mm256_add_epi16(u, u), _mm256_mulhi_epi16(u, Set16(BlueFraction)));
    return D;
}

inline __m256i ShuffleMask(int Part, int Channel)
{
    return _mm256_broadcastsi128_si256(
        _mm_load_si128(reinterpret_cast<const __m128i *>(Shuffles.Of[Part][Channel])));
}

// Packed as TripleShuffles takes them, pixels 0-15 in the low and 16-31 in the high half.
inline void StoreTriples(const __m256i Packed[3], uint8_t *pOut)
{
    const auto Take = [&Packed](int Part, int Source) {
        return _mm256_shuffle_epi8(Packed[Source], ShuffleMask(Part, Source));
    };
    const __m256i Part0 = _mm256_or_si256(Take(0, 0), Take(0, 1));
    const __m256i Part1 = _mm256_or_si256(_mm256_or_si256(Take(1, 0), Take(1, 1)), Take(1, 2));
    const __m256i Part2 = _mm256_or_si256(Take(2, 1), Take(2, 2));
    // Each half made 48 bytes of its own 16 pixels; lay them out one after the other.
    __m256i *pDest = reinterpret_cast<__m256i *>(pOut);
    _mm256_storeu_si256(pDest, _mm256_permute2x128_si256(Part0, Part1, 0x20));
    _mm256_storeu_si256(pDest + 1, _mm256_permute2x128_si256(Part2, Part0, 0x30));
    _mm256_storeu_si256(pDest + 2, _mm256_permute2x128_si256(Part1, Part2, 0x31));
}

// The deltas come split like the luma: "Lo" holds pixels 0-7 of each 16-pixel half,
// "Hi" pixels 8-15, which is what the unpacks give; the saturating packs pair them up
// as TripleShuffles takes them.
inline void ConvertBlock(__m256i Y, const Deltas &Lo, const Deltas &Hi, uint8_t *pOut)
{
    const __m256i Zero = _mm256_setzero_si256();
    const __m256i YLo = _mm256_unpacklo_epi8(Y, Zero), YHi = _mm256_unpackhi_epi8(Y, Zero);
    const __m256i Packed[3] = {
        _mm256_packus_epi16(_mm256_add_epi16(YLo, Lo.R), _mm256_add_epi16(YLo, Lo.G)),
        _mm256_packus_epi16(_mm256_add_epi16(YLo, Lo.B), _mm256_add_epi16(YHi, Hi.R)),
        _mm256_packus_epi16(_mm256_add_epi16(YHi, Hi.G), _mm256_add_epi16(YHi, Hi.B))};
    StoreTriples(Packed, pOut);
}

// Sample - 128 as 16-bit values, split into the "Lo" and "Hi" halves of ConvertBlock.
inline __m256i WidenLo(__m256i Samples)
{
    return _mm256_sub_epi16(_mm256_unpacklo_epi8(Samples, _mm256_setzero_si256()), Set16(128));
}

inline __m256i WidenHi(__m256i Samples)
{
    return _mm256_sub_epi16(_mm256_unpackhi_epi8(Samples, _mm256_setzero_si256()), Set16(128));
}

inline __m256i Load(const uint8_t *p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}

// Where the blocks' samples come from: 8-bit samples as they stand, 16-bit words narrowed
// in registers, or packed groups taken apart in registers, so that such a frame is read
// once, by the conversion itself. Load32 gives 32 samples from p (of a plane, or luma),
// LoadU and LoadV 16 of a half-resolution chroma component; Bytes and ChromaBytes are the
// memory one luma and one chroma sample take.
// A block's luma row and chroma, each through its own pointer.
template <class Samples>
struct SeparateLoads {
    static void LoadBlock(const uint8_t *pY, const uint8_t *pU, const uint8_t *pV, __m256i &Y, __m128i &U, __m128i &V)
    {
        Y = Samples::Load32(pY);
        U = Samples::LoadU(pU);
        V = Samples::LoadV(pV);
    }
};

struct ByteSamples : SeparateLoads<ByteSamples> {
    static constexpr int Bytes = 1, ChromaBytes = 1;
    static __m256i Load32(const uint8_t *p) { return Load(p); }
    static __m128i LoadU(const uint8_t *p) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)); }
    static __m128i LoadV(const uint8_t *p) { return LoadU(p); }
};

// min(255, (w + 2) >> 2) for 16 words: the saturating add keeps the two largest words from
// wrapping, and after the shift every word fits 15 bits, so a saturating narrowing to bytes
// clamps exactly at 255.
inline __m256i NarrowedWords(const uint8_t *p)
{
    return _mm256_srli_epi16(_mm256_adds_epu16(Load(p), _mm256_set1_epi16(2)), 2);
}

struct TenBitSamples : SeparateLoads<TenBitSamples> {
    static constexpr int Bytes = 2, ChromaBytes = 2;
    static __m256i Load32(const uint8_t *p)
    {
        // The pack interleaves its two sources per 128-bit lane; this puts the lanes in order.
        return _mm256_permute4x64_epi64(_mm256_packus_epi16(NarrowedWords(p), NarrowedWords(p + 32)), 0xD8);
    }
    static __m128i LoadU(const uint8_t *p)
    {
        const __m256i Words = NarrowedWords(p);
        return _mm_packus_epi16(_mm256_castsi256_si128(Words), _mm256_extracti128_si256(Words, 1));
    }
    static __m128i LoadV(const uint8_t *p) { return LoadU(p); }
};

// 16 packed groups of four bytes, Y0 U Y1 V or U Y0 V Y1 (half-resolution chroma only).
// Each 128-bit lane's four groups are sorted into their 8 luma, 4 U and 4 V samples, and
// the lanes' parts then put in order. Luma, U and V each come through their own pointer:
// all three point to the same groups, except that a switched-off plane points to groups of
// its constant instead.
template <bool YFirst>
struct PackedSamples : SeparateLoads<PackedSamples<YFirst>> {
    static constexpr int Bytes = 2, ChromaBytes = 4;
    static __m256i Sorted(const uint8_t *p)
    {
        const __m256i Order = YFirst ? _mm256_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, 1, 5, 9, 13, 3, 7, 11, 15, 0, 2, 4, 6,
                                                        8, 10, 12, 14, 1, 5, 9, 13, 3, 7, 11, 15)
                                     : _mm256_setr_epi8(1, 3, 5, 7, 9, 11, 13, 15, 0, 4, 8, 12, 2, 6, 10, 14, 1, 3, 5, 7,
                                                        9, 11, 13, 15, 0, 4, 8, 12, 2, 6, 10, 14);
        return _mm256_shuffle_epi8(Load(p), Order);
    }
    static __m256i Load32(const uint8_t *p)
    {
        return _mm256_permute4x64_epi64(_mm256_unpacklo_epi64(Sorted(p), Sorted(p + 32)), 0xD8);
    }
    // Per lane U a..a+3 V a..a+3 U a+4..a+7 V a+4..a+7 into U a..a+7 V a..a+7.
    static __m256i ChromaOrder()
    {
        return _mm256_setr_epi8(0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15, 0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6,
                                7, 12, 13, 14, 15);
    }
    // U0-7 V0-7 in the low lane, U8-15 V8-15 in the high one.
    static __m256i Chroma(const uint8_t *p)
    {
        const __m256i Quads = _mm256_permute4x64_epi64(_mm256_unpackhi_epi64(Sorted(p), Sorted(p + 32)), 0xD8);
        return _mm256_shuffle_epi8(Quads, ChromaOrder());
    }
    static __m128i LoadU(const uint8_t *p)
    {
        const __m256i C = Chroma(p);
        return _mm_unpacklo_epi64(_mm256_castsi256_si128(C), _mm256_extracti128_si256(C, 1));
    }
    static __m128i LoadV(const uint8_t *p)
    {
        const __m256i C = Chroma(p);
        return _mm_unpackhi_epi64(_mm256_castsi256_si128(C), _mm256_extracti128_si256(C, 1));
    }
    // With every plane on, the three point to the same groups, which are then sorted once.
    static void LoadBlock(const uint8_t *pY, const uint8_t *pU, const uint8_t *pV, __m256i &Y, __m128i &U, __m128i &V)
    {
        if (pU != pY || pV != pY)
            return SeparateLoads<PackedSamples>::LoadBlock(pY, pU, pV, Y, U, V);
        const __m256i A = Sorted(pY), B = Sorted(pY + 32);
        Y = _mm256_permute4x64_epi64(_mm256_unpacklo_epi64(A, B), 0xD8);
        const __m256i C = _mm256_shuffle_epi8(_mm256_permute4x64_epi64(_mm256_unpackhi_epi64(A, B), 0xD8), ChromaOrder());
        U = _mm_unpacklo_epi64(_mm256_castsi256_si128(C), _mm256_extracti128_si256(C, 1));
        V = _mm_unpackhi_epi64(_mm256_castsi256_si128(C), _mm256_extracti128_si256(C, 1));
    }
};

inline bool IsException(__m256i U, __m256i V)
{
    return _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(U, _mm256_set1_epi8(char(ExceptionU))),
                                                 _mm256_cmpeq_epi8(V, _mm256_set1_epi8(char(ExceptionV)))))
        != 0;
}

inline bool IsException(__m128i U, __m128i V)
{
    return _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(U, _mm_set1_epi8(char(ExceptionU))),
                                           _mm_cmpeq_epi8(V, _mm_set1_epi8(char(ExceptionV))))) != 0;
}

// Rewrites the block's pixels of the exception pair from its 8-bit samples as loaded (32
// chroma samples, or 16 with Shift 1).
template <typename Chroma>
void RepairBlock(__m256i Y, Chroma U, Chroma V, int Shift, uint8_t *pOut)
{
    alignas(32) uint8_t Samples[3][BlockPixels];
    _mm256_store_si256(reinterpret_cast<__m256i *>(Samples[0]), Y);
    std::memcpy(Samples[1], &U, sizeof U);
    std::memcpy(Samples[2], &V, sizeof V);
    RepairRoundingException(Samples[0], Samples[1], Samples[2], BlockPixels, Shift, pOut);
}

// Full-resolution chroma is never shared between rows: Rows is 1.
template <class Samples>
void FullChromaBlocks(const uint8_t *const *pY, int, const uint8_t *pU, const uint8_t *pV,
                      int Blocks, uint8_t *const *pOut)
{
    const uint8_t *pRowY = pY[0];
    uint8_t *pRowOut = pOut[0];
    for (int b = 0; b < Blocks; ++b) {
        const int j = b * BlockPixels, At = j * Samples::Bytes;
        const __m256i Y = Samples::Load32(pRowY + At), U = Samples::Load32(pU + At), V = Samples::Load32(pV + At);
        ConvertBlock(Y, ChromaDeltas(WidenLo(U), WidenLo(V)), ChromaDeltas(WidenHi(U), WidenHi(V)), pRowOut + 3 * j);
        if (IsException(U, V))
            RepairBlock(Y, U, V, 0, pRowOut + 3 * j);
    }
    // GCC leaves the upper halves dirty after target-attributed code; SSE code that runs
    // next would pay for that on every instruction.
    _mm256_zeroupper();
}

template <class Samples, int Rows>
inline void HalfChromaRows(const uint8_t *const *pY, const uint8_t *pU, const uint8_t *pV,
                           int Blocks, uint8_t *const *pOut)
{
    const uint8_t *pRowY[Rows];
    uint8_t *pRowOut[Rows];
    for (int r = 0; r < Rows; ++r) {
        pRowY[r] = pY[r];
        pRowOut[r] = pOut[r];
    }
    const __m128i Flip = _mm_set1_epi8(char(0x80));
    for (int b = 0; b < Blocks; ++b) {
        const int j = b * BlockPixels, k = j / 2;
        __m256i FirstY;
        __m128i U, V;
        Samples::LoadBlock(pRowY[0] + j * Samples::Bytes, pU + k * Samples::ChromaBytes, pV + k * Samples::ChromaBytes,
                           FirstY, U, V);
        const Deltas D = ChromaDeltas(_mm256_cvtepi8_epi16(_mm_xor_si128(U, Flip)),
                                      _mm256_cvtepi8_epi16(_mm_xor_si128(V, Flip)));
        // Each sample serves two neighbouring pixels.
        const Deltas Lo = {_mm256_unpacklo_epi16(D.R, D.R), _mm256_unpacklo_epi16(D.G, D.G),
                           _mm256_unpacklo_epi16(D.B, D.B)};
        const Deltas Hi = {_mm256_unpackhi_epi16(D.R, D.R), _mm256_unpackhi_epi16(D.G, D.G),
                           _mm256_unpackhi_epi16(D.B, D.B)};
        const bool Exception = IsException(U, V);
        for (int r = 0; r < Rows; ++r) {
            const __m256i Y = r == 0 ? FirstY : Samples::Load32(pRowY[r] + j * Samples::Bytes);
            ConvertBlock(Y, Lo, Hi, pRowOut[r] + 3 * j);
            if (Exception)
                RepairBlock(Y, U, V, 1, pRowOut[r] + 3 * j);
        }
    }
    _mm256_zeroupper();
}

template <class Samples>
void HalfChromaBlocks(const uint8_t *const *pY, int Rows, const uint8_t *pU, const uint8_t *pV,
                      int Blocks, uint8_t *const *pOut)
{
    if (Rows == 2)
        HalfChromaRows<Samples, 2>(pY, pU, pV, Blocks, pOut);
    else
        HalfChromaRows<Samples, 1>(pY, pU, pV, Blocks, pOut);
}

} // namespace

KERNEL_TARGET_POP

const Kernel AVX2Kernel = {"avx2",
                           CpuLevel::AVX2,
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
