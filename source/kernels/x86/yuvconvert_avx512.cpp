// AVX-512 (F, BW, VL, VBMI) row kernel: 64 pixels per block.
#include "kernels/kerneltarget.h"
#include "kernels/x86/x86targets.h"
#include "kernels/x86/x86kernels.h"
#include "kernels/yuvconvert_kernels.h"

#include <immintrin.h>

KERNEL_TARGET_PUSH(KERNEL_TARGET_AVX512)

#include "kernels/x86/avx512rows.h"

namespace x86kernels {

using namespace yuvkernels;

namespace {

constexpr int BlockPixels = 64;
static_assert(BlockPixels <= PartialBlock::MaxPixels, "a partial block must hold a whole block");

// Per-sample additions to Y for 32 chroma samples, u and v as signed 16-bit values.
struct Deltas {
    __m512i R, G, B;
};

// floor((0.5 - N) / 10000) for 16 sums -N, in single precision. (The zero-masked forms
// with a full mask are the plain instructions; GCC 12's unmasked ones warn about their
// own headers.)
inline __m512i GreenFloor(__m512i MinusN)
{
    const __mmask16 All = 0xFFFF;
    const __m512 Scaled = _mm512_fmadd_ps(_mm512_maskz_cvtepi32_ps(All, MinusN),
                                          _mm512_set1_ps(GreenSingleScale), _mm512_set1_ps(GreenSingleBias));
    return _mm512_maskz_cvt_roundps_epi32(All, Scaled, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
}

inline __m512i GreenDelta(__m512i u, __m512i v)
{
    const __m512i Weights = _mm512_set1_epi32(int(uint32_t(uint16_t(-7169)) << 16 | uint16_t(-3455)));
    const __m512i Lo = _mm512_madd_epi16(_mm512_unpacklo_epi16(u, v), Weights);
    const __m512i Hi = _mm512_madd_epi16(_mm512_unpackhi_epi16(u, v), Weights);
    return _mm512_packs_epi32(GreenFloor(Lo), GreenFloor(Hi));
}

inline Deltas ChromaDeltas(__m512i u, __m512i v)
{
    Deltas D;
    D.R = _mm512_add_epi16(v, _mm512_mulhi_epi16(v, _mm512_set1_epi16(RedFraction)));
    D.G = GreenDelta(u, v);
    D.B = _mm512_add_epi16(_mm512_add_epi16(u, u), _mm512_mulhi_epi16(u, _mm512_set1_epi16(BlueFraction)));
    return D;
}

inline __m512i Channel(__m512i YLo, __m512i YHi, __m512i DLo, __m512i DHi)
{
    return _mm512_packus_epi16(_mm512_add_epi16(YLo, DLo), _mm512_add_epi16(YHi, DHi));
}

// The deltas come split like the luma: "Lo" holds pixels 0-7 of each 16-pixel lane,
// "Hi" pixels 8-15, which is what the unpacks give and the saturating pack undoes.
inline Triples ConvertBlock(__m512i Y, const Deltas &Lo, const Deltas &Hi)
{
    const __m512i Zero = _mm512_setzero_si512();
    const __m512i YLo = _mm512_unpacklo_epi8(Y, Zero), YHi = _mm512_unpackhi_epi8(Y, Zero);
    return Interleaved(Channel(YLo, YHi, Lo.R, Hi.R), Channel(YLo, YHi, Lo.G, Hi.G),
                       Channel(YLo, YHi, Lo.B, Hi.B));
}

// Hands a block's bytes to its row, with the exception pair's pixels rewritten first:
// once bytes are streamed they cannot be repaired in place. The repair reads the block's
// 8-bit samples (32 chroma samples with Shift 1, in the low half of U and V).
template <class Row>
inline void Emit(Row &Out, Triples T, bool Exception, __m512i Y, __m512i U, __m512i V, int Shift)
{
    if (Exception) {
        alignas(64) uint8_t Bytes[3 * BlockPixels];
        alignas(64) uint8_t Samples[3][BlockPixels];
        _mm512_store_si512(Samples[0], Y);
        _mm512_store_si512(Samples[1], U);
        _mm512_store_si512(Samples[2], V);
        for (int Part = 0; Part < 3; ++Part)
            _mm512_store_si512(Bytes + 64 * Part, T.Part[Part]);
        RepairRoundingException(Samples[0], Samples[1], Samples[2], BlockPixels, Shift, Bytes);
        for (int Part = 0; Part < 3; ++Part)
            T.Part[Part] = _mm512_load_si512(Bytes + 64 * Part);
    }
#pragma GCC unroll 3
    for (int Part = 0; Part < 3; ++Part)
        Out.Put(T.Part[Part]);
}

// Where the blocks' samples come from: 8-bit samples as they stand, 16-bit words narrowed
// in registers, or packed groups taken apart in registers, so that such a frame is read
// once, by the conversion itself. Load64 gives 64 samples from p (of a plane, or luma);
// LoadU and LoadV 32 of a half-resolution chroma component; Bytes and ChromaBytes are the
// memory one luma and one chroma sample take.
struct ByteSamples {
    static constexpr int Bytes = 1, ChromaBytes = 1;
    static __m512i Load64(const uint8_t *p) { return _mm512_loadu_si512(p); }
    static __m256i LoadU(const uint8_t *p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p)); }
    static __m256i LoadV(const uint8_t *p) { return LoadU(p); }
};

template <WordForm F>
struct WordSamples {
    static constexpr int Bytes = 2, ChromaBytes = 2;
    static __m512i Load64(const uint8_t *p)
    {
        return Narrowed64<F>(_mm512_loadu_si512(p), _mm512_loadu_si512(p + 64));
    }
    static __m256i LoadU(const uint8_t *p)
    {
        const __mmask32 All = 0xFFFFFFFF;
        return _mm512_maskz_cvtusepi16_epi8(All, NarrowedWords<F>(_mm512_loadu_si512(p)));
    }
    static __m256i LoadV(const uint8_t *p) { return LoadU(p); }
};

// Byte indexes into 128 bytes of packed groups, [0] Y0 U Y1 V and [1] U Y0 V Y1: their 64
// luma samples, and their 32 U samples followed by their 32 V samples.
struct PackedTables {
    uint8_t Luma[2][64] = {}, Chroma[2][64] = {};
    constexpr PackedTables()
    {
        for (int k = 0; k < 64; ++k) {
            Luma[0][k] = static_cast<uint8_t>(2 * k);
            Luma[1][k] = static_cast<uint8_t>(2 * k + 1);
            const int Group = k % 32, IsV = k / 32;
            Chroma[0][k] = static_cast<uint8_t>(4 * Group + 1 + 2 * IsV);
            Chroma[1][k] = static_cast<uint8_t>(4 * Group + 2 * IsV);
        }
    }
};

alignas(64) constexpr PackedTables Packed;

// The indexed bytes of the two vectors A (bytes 0-63) and B (64-127).
inline __m512i Picked(__m512i A, __m512i B, const uint8_t *pIndexes)
{
    return _mm512_permutex2var_epi8(A, _mm512_load_si512(pIndexes), B);
}

inline __m512i Picked(const uint8_t *p, const uint8_t *pIndexes)
{
    return Picked(_mm512_loadu_si512(p), _mm512_loadu_si512(p + 64), pIndexes);
}

// The low (0) or high (1) 32 bytes. (GCC 12 warns about its own header for the cast and
// the unmasked extract.)
inline __m256i Half(__m512i Bytes, int Which)
{
    const __mmask8 All = 0xFF;
    return Which ? _mm512_maskz_extracti64x4_epi64(All, Bytes, 1) : _mm512_maskz_extracti64x4_epi64(All, Bytes, 0);
}

// Each group two luma samples and one of each chroma component (half-resolution chroma
// only). Luma, U and V each come through their own pointer: all three point to the same
// groups, except that a switched-off plane points to groups of its constant instead.
template <bool YFirst>
struct PackedSamples {
    static constexpr int Order = YFirst ? 0 : 1;
    static constexpr int Bytes = 2, ChromaBytes = 4;
    static __m512i Load64(const uint8_t *p) { return Picked(p, Packed.Luma[Order]); }
    static __m256i LoadU(const uint8_t *p) { return Half(Picked(p, Packed.Chroma[Order]), 0); }
    static __m256i LoadV(const uint8_t *p) { return Half(Picked(p, Packed.Chroma[Order]), 1); }
};

// Sample - 128 as 16-bit values, split into the "Lo" and "Hi" halves of ConvertBlock.
inline __m512i WidenLo(__m512i Samples)
{
    return _mm512_sub_epi16(_mm512_unpacklo_epi8(Samples, _mm512_setzero_si512()), _mm512_set1_epi16(128));
}

inline __m512i WidenHi(__m512i Samples)
{
    return _mm512_sub_epi16(_mm512_unpackhi_epi8(Samples, _mm512_setzero_si512()), _mm512_set1_epi16(128));
}

// 32 samples in the low half of a vector, zeros above.
inline __m512i Widened(__m256i Samples)
{
    const __mmask8 All = 0xFF;
    return _mm512_maskz_inserti64x4(All, _mm512_setzero_si512(), Samples, 0);
}

inline bool IsException(__mmask64 U, __mmask64 V)
{
    return (U & V) != 0;
}

// Full-resolution chroma is never shared between rows: Rows is 1.
template <class Samples, class Row>
void FullChromaBlocks(const uint8_t *const *pY, int, const uint8_t *pU, const uint8_t *pV,
                      int Blocks, uint8_t *const *pOut)
{
    const uint8_t *pRowY = pY[0];
    Row Out;
    Out.Start(pOut[0]);
    // Two blocks per turn give the out-of-order core more independent work.
#pragma GCC unroll 2
    for (int b = 0; b < Blocks; ++b) {
        const int At = b * BlockPixels * Samples::Bytes;
        const __m512i Y = Samples::Load64(pRowY + At), U = Samples::Load64(pU + At), V = Samples::Load64(pV + At);
        const bool Exception = IsException(_mm512_cmpeq_epi8_mask(U, _mm512_set1_epi8(char(ExceptionU))),
                                           _mm512_cmpeq_epi8_mask(V, _mm512_set1_epi8(char(ExceptionV))));
        Emit(Out, ConvertBlock(Y, ChromaDeltas(WidenLo(U), WidenLo(V)), ChromaDeltas(WidenHi(U), WidenHi(V))),
             Exception, Y, U, V, 0);
    }
    Out.Finish();
    // GCC leaves the upper halves dirty after target-attributed code; SSE code that runs
    // next would pay for that on every instruction.
    _mm256_zeroupper();
}

template <class Samples, class Row, int Rows>
inline void HalfChromaRows(const uint8_t *const *pY, const uint8_t *pU, const uint8_t *pV,
                           int Blocks, uint8_t *const *pOut)
{
    const uint8_t *pRowY[Rows];
    Row Out[Rows];
    for (int r = 0; r < Rows; ++r) {
        pRowY[r] = pY[r];
        Out[r].Start(pOut[r]);
    }
    const __m256i Flip = _mm256_set1_epi8(char(0x80));
#pragma GCC unroll 2
    for (int b = 0; b < Blocks; ++b) {
        const int At = b * BlockPixels * Samples::Bytes, ChromaAt = b * (BlockPixels / 2) * Samples::ChromaBytes;
        const __m256i U = Samples::LoadU(pU + ChromaAt), V = Samples::LoadV(pV + ChromaAt);
        const Deltas D = ChromaDeltas(_mm512_cvtepi8_epi16(_mm256_xor_si256(U, Flip)),
                                      _mm512_cvtepi8_epi16(_mm256_xor_si256(V, Flip)));
        // Each sample serves two neighbouring pixels.
        const Deltas Lo = {_mm512_unpacklo_epi16(D.R, D.R), _mm512_unpacklo_epi16(D.G, D.G),
                           _mm512_unpacklo_epi16(D.B, D.B)};
        const Deltas Hi = {_mm512_unpackhi_epi16(D.R, D.R), _mm512_unpackhi_epi16(D.G, D.G),
                           _mm512_unpackhi_epi16(D.B, D.B)};
        const bool Exception = IsException(_mm256_cmpeq_epi8_mask(U, _mm256_set1_epi8(char(ExceptionU))),
                                           _mm256_cmpeq_epi8_mask(V, _mm256_set1_epi8(char(ExceptionV))));
#pragma GCC unroll 2
        for (int r = 0; r < Rows; ++r) {
            const __m512i Y = Samples::Load64(pRowY[r] + At);
            Emit(Out[r], ConvertBlock(Y, Lo, Hi), Exception, Y, Widened(U), Widened(V), 1);
        }
    }
    for (int r = 0; r < Rows; ++r)
        Out[r].Finish();
    _mm256_zeroupper();
}

template <class Samples, class Row>
void HalfChromaBlocks(const uint8_t *const *pY, int Rows, const uint8_t *pU, const uint8_t *pV,
                      int Blocks, uint8_t *const *pOut)
{
    if (Rows == 2)
        HalfChromaRows<Samples, Row, 2>(pY, pU, pV, Blocks, pOut);
    else
        HalfChromaRows<Samples, Row, 1>(pY, pU, pV, Blocks, pOut);
}

// Each packed row holds its own chroma: Rows is 1.
template <class Samples, class Row>
void PackedBlocks(const uint8_t *const *pY, int, const uint8_t *pU, const uint8_t *pV, int Blocks,
                  uint8_t *const *pOut)
{
    HalfChromaRows<Samples, Row, 1>(pY, pU, pV, Blocks, pOut);
}


template <WordForm F>
void NarrowWordsIn(const uint8_t *pWords, int Count, uint8_t *pOut)
{
    int i = 0;
    for (; i + 64 <= Count; i += 64)
        _mm512_storeu_si512(pOut + i, WordSamples<F>::Load64(pWords + 2 * i));
    // The rest, 32 words at most at a time, through masked loads and stores that touch
    // nothing past the run.
    for (; i < Count; i += 32) {
        const int N = Count - i < 32 ? Count - i : 32;
        const __mmask32 Mask = static_cast<__mmask32>((uint64_t(1) << N) - 1);
        const __m512i Words = _mm512_maskz_loadu_epi16(Mask, pWords + 2 * i);
        _mm512_mask_cvtusepi16_storeu_epi8(pOut + i, Mask, NarrowedWords<F>(Words));
    }
    _mm256_zeroupper();
}

} // namespace

void NarrowWordsAVX512(const uint8_t *pWords, int Count, WordForm Form, uint8_t *pOut)
{
    switch (Form) {
    case WordForm::LE10:
        return NarrowWordsIn<WordForm::LE10>(pWords, Count, pOut);
    case WordForm::LE12:
        return NarrowWordsIn<WordForm::LE12>(pWords, Count, pOut);
    case WordForm::LE14:
        return NarrowWordsIn<WordForm::LE14>(pWords, Count, pOut);
    case WordForm::LE16:
        return NarrowWordsIn<WordForm::LE16>(pWords, Count, pOut);
    case WordForm::BE10:
        return NarrowWordsIn<WordForm::BE10>(pWords, Count, pOut);
    }
}

void GatherPackedGroupsAVX512(const uint8_t *pGroups, int Groups, bool YFirst, uint8_t *pY, uint8_t *pU,
                              uint8_t *pV)
{
    const int Order = YFirst ? 0 : 1;
    int g = 0;
    for (; g + 32 <= Groups; g += 32) {
        const __m512i A = _mm512_loadu_si512(pGroups + 4 * g), B = _mm512_loadu_si512(pGroups + 4 * g + 64);
        _mm512_storeu_si512(pY + 2 * g, Picked(A, B, Packed.Luma[Order]));
        const __m512i UV = Picked(A, B, Packed.Chroma[Order]);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(pU + g), Half(UV, 0));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(pV + g), Half(UV, 1));
    }
    // The rest through masked loads and stores that touch nothing past the run.
    if (g < Groups) {
        const int N = Groups - g;
        const __m512i A = _mm512_maskz_loadu_epi8(LowBits(4 * N), pGroups + 4 * g);
        const __m512i B = _mm512_maskz_loadu_epi8(LowBits(4 * N - 64), pGroups + 4 * g + 64);
        _mm512_mask_storeu_epi8(pY + 2 * g, LowBits(2 * N), Picked(A, B, Packed.Luma[Order]));
        const __m512i UV = Picked(A, B, Packed.Chroma[Order]);
        const __mmask32 Out = static_cast<__mmask32>(LowBits(N));
        _mm256_mask_storeu_epi8(pU + g, Out, Half(UV, 0));
        _mm256_mask_storeu_epi8(pV + g, Out, Half(UV, 1));
    }
    _mm256_zeroupper();
}

KERNEL_TARGET_POP

namespace {

// Every form of the kernel for words of the form F; full chroma is staged, as for bytes.
template <WordForm F>
constexpr BlockForms WordForms()
{
    return {FullChromaBlocks<WordSamples<F>, InPlaceRow>, HalfChromaBlocks<WordSamples<F>, InPlaceRow>, nullptr,
            HalfChromaBlocks<WordSamples<F>, StreamedRow>};
}

} // namespace

const Kernel AVX512Kernel = {BlockPixels,
                             FullChromaBlocks<ByteSamples, InPlaceRow>,
                             HalfChromaBlocks<ByteSamples, InPlaceRow>,
                             // Full chroma reads three planes per row: streamed from here
                             // it measured slower at 4K than staged (about 2.0 against
                             // 2.3 times libyuv's speed; at 10 bits 1.1 against 1.35).
                             nullptr,
                             HalfChromaBlocks<ByteSamples, StreamedRow>,
                             {WordForms<WordForm::LE10>(), WordForms<WordForm::LE12>(),
                              WordForms<WordForm::LE14>(), WordForms<WordForm::LE16>(),
                              WordForms<WordForm::BE10>()},
                             PackedBlocks<PackedSamples<true>, InPlaceRow>,
                             PackedBlocks<PackedSamples<false>, InPlaceRow>,
                             PackedBlocks<PackedSamples<true>, StreamedRow>,
                             PackedBlocks<PackedSamples<false>, StreamedRow>};

} // namespace x86kernels
