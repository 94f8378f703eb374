// The classic formula's block kernel, written once over the width of its vectors. The
// SSE4.1 and AVX2 kernel files include it inside their instruction-set region, after
// defining the width's operations as a struct (see Lanes128 and Lanes256) in an unnamed
// namespace, and each gets its own copy of the templates.
//
// A block is one vector of 8-bit luma, Lanes::Bytes pixels. Wider vectors work as 16-byte
// lanes side by side: unpacks, packs and shuffles stay inside each lane, so a block's
// pixels are handled as 16-pixel halves whose order Lanes::InOrder and Lanes::StoreParts
// put right where it matters. Half-resolution chroma for a block is one 128-bit vector of
// Bytes / 2 samples (the rest zero).
#include "kernels/yuvconvert_kernels.h"

#include <cstring>
#include <immintrin.h>

namespace yuvkernels {

namespace {

alignas(16) constexpr TripleShuffles Shuffles;

// Orders of bytes within a 16-byte lane.
struct ByteOrders {
    // Four packed groups Y0 U Y1 V into 8 luma, 4 U and 4 V samples.
    alignas(16) uint8_t YFirst[16] = {0, 2, 4, 6, 8, 10, 12, 14, 1, 5, 9, 13, 3, 7, 11, 15};
    // Four packed groups U Y0 V Y1 likewise.
    alignas(16) uint8_t UFirst[16] = {1, 3, 5, 7, 9, 11, 13, 15, 0, 4, 8, 12, 2, 6, 10, 14};
    // U a..a+3 V a..a+3 U a+4..a+7 V a+4..a+7 into U a..a+7 V a..a+7.
    alignas(16) uint8_t Chroma[16] = {0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15};
    // The two bytes of each word swapped.
    alignas(16) uint8_t SwapWords[16] = {1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14};
};
constexpr ByteOrders Orders;

// Per-sample additions to Y for one vector of chroma, u and v as signed 16-bit values.
template <class L>
struct Deltas {
    typename L::Vec R, G, B;
};

template <class L>
inline typename L::Vec GreenDelta(typename L::Vec u, typename L::Vec v)
{
    // a + (b + v), then a + b: the multiples of 10000 taken off the two products.
    const auto Parts = L::Add16(L::MulHi16(u, L::Set16(GreenUFraction)), L::MulHi16(v, L::Set16(GreenVFraction)));
    const auto Whole = L::Sub16(Parts, v);
    const auto Remainders =
        L::Sub16(L::Add16(L::MulLo16(u, L::Set16(GreenUWeight)), L::MulLo16(v, L::Set16(GreenVWeight))),
                 L::MulLo16(Parts, L::Set16(GreenDivisor)));
    // Subtracting the all-ones comparison adds the carry.
    return L::Sub16(Whole, L::CmpGt16(Remainders, L::Set16(GreenDivisor - 1)));
}

template <class L>
inline Deltas<L> ChromaDeltas(typename L::Vec u, typename L::Vec v)
{
    return {L::Add16(v, L::MulHi16(v, L::Set16(RedFraction))), GreenDelta<L>(u, v),
            L::Add16(L::Add16(u, u), L::MulHi16(u, L::Set16(BlueFraction)))};
}

// The channels of every 16-pixel half as TripleShuffles takes them.
template <class L>
inline void StoreTriples(const typename L::Vec Packed[3], uint8_t *pOut)
{
    const auto Take = [&Packed](int Part, int Source) {
        return L::Shuffle8(Packed[Source], L::Broadcast(Shuffles.Of[Part][Source]));
    };
    L::StoreParts(L::Or(Take(0, 0), Take(0, 1)), L::Or(L::Or(Take(1, 0), Take(1, 1)), Take(1, 2)),
                  L::Or(Take(2, 1), Take(2, 2)), pOut);
}

// The deltas come split like the luma: "Lo" holds pixels 0-7 of each 16-pixel half,
// "Hi" pixels 8-15, which is what the unpacks give; the saturating packs pair them up
// as TripleShuffles takes them.
template <class L>
inline void ConvertBlock(typename L::Vec Y, const Deltas<L> &Lo, const Deltas<L> &Hi, uint8_t *pOut)
{
    const auto YLo = L::UnpackLo8(Y, L::Zero()), YHi = L::UnpackHi8(Y, L::Zero());
    const typename L::Vec Packed[3] = {L::PackUS16(L::Add16(YLo, Lo.R), L::Add16(YLo, Lo.G)),
                                       L::PackUS16(L::Add16(YLo, Lo.B), L::Add16(YHi, Hi.R)),
                                       L::PackUS16(L::Add16(YHi, Hi.G), L::Add16(YHi, Hi.B))};
    StoreTriples<L>(Packed, pOut);
}

// Sample - 128 as 16-bit values, split into the "Lo" and "Hi" halves of ConvertBlock.
template <class L>
inline typename L::Vec WidenLo(typename L::Vec Samples)
{
    return L::Sub16(L::UnpackLo8(Samples, L::Zero()), L::Set16(128));
}

template <class L>
inline typename L::Vec WidenHi(typename L::Vec Samples)
{
    return L::Sub16(L::UnpackHi8(Samples, L::Zero()), L::Set16(128));
}

// Where the blocks' samples come from: 8-bit samples as they stand, 16-bit words narrowed
// in registers, or packed groups taken apart in registers, so that such a frame is read
// once, by the conversion itself. LoadFull gives a block's samples from p (of a plane, or
// luma), LoadU and LoadV the block's half-resolution chroma; Bytes and ChromaBytes are the
// memory one luma and one chroma sample take.
template <class L, class Samples>
struct SeparateLoads {
    static void LoadBlock(const uint8_t *pY, const uint8_t *pU, const uint8_t *pV, typename L::Vec &Y, __m128i &U,
                          __m128i &V)
    {
        Y = Samples::LoadFull(pY);
        U = Samples::LoadU(pU);
        V = Samples::LoadV(pV);
    }
};

template <class L>
struct ByteSamples : SeparateLoads<L, ByteSamples<L>> {
    static constexpr int Bytes = 1, ChromaBytes = 1;
    static typename L::Vec LoadFull(const uint8_t *p) { return L::Load(p); }
    static __m128i LoadU(const uint8_t *p) { return L::LoadHalf(p); }
    static __m128i LoadV(const uint8_t *p) { return L::LoadHalf(p); }
};

// min(255, (w + Half) >> Shift) for each word of the form, big-endian ones swapped first:
// the saturating add keeps the largest words from wrapping, and after the shift every word
// fits 15 bits, so a saturating narrowing to bytes clamps exactly at 255.
template <class L, WordForm F>
inline typename L::Vec NarrowedWords(const uint8_t *p)
{
    constexpr int Shift = WordBits(F) - 8;
    typename L::Vec Words = L::Load(p);
    if constexpr (WordSwapped(F))
        Words = L::Shuffle8(Words, L::Broadcast(Orders.SwapWords));
    return L::template ShiftRight16<Shift>(L::AddsU16(Words, L::Set16(1 << (Shift - 1))));
}

template <class L, WordForm F>
struct WordSamples : SeparateLoads<L, WordSamples<L, F>> {
    static constexpr int Bytes = 2, ChromaBytes = 2;
    static typename L::Vec LoadFull(const uint8_t *p)
    {
        return L::InOrder(L::PackUS16(NarrowedWords<L, F>(p), NarrowedWords<L, F>(p + L::Bytes)));
    }
    static __m128i LoadU(const uint8_t *p) { return L::PackHalf(NarrowedWords<L, F>(p)); }
    static __m128i LoadV(const uint8_t *p) { return LoadU(p); }
};

// Packed groups of four bytes, Y0 U Y1 V or U Y0 V Y1 (half-resolution chroma only). Each
// lane's four groups are sorted into their 8 luma, 4 U and 4 V samples, and the parts of
// two vectors' lanes then put in order. Luma, U and V each come through their own pointer:
// all three point to the same groups, except that a switched-off plane points to groups of
// its constant instead.
template <class L, bool YFirst>
struct PackedSamples : SeparateLoads<L, PackedSamples<L, YFirst>> {
    using Vec = typename L::Vec;
    static constexpr int Bytes = 2, ChromaBytes = 4;
    static Vec Sorted(const uint8_t *p)
    {
        return L::Shuffle8(L::Load(p), L::Broadcast(YFirst ? Orders.YFirst : Orders.UFirst));
    }
    static Vec Luma(Vec A, Vec B) { return L::InOrder(L::UnpackLo64(A, B)); }
    // The U samples in the low half of each lane, the V samples in the high half.
    static Vec Chroma(Vec A, Vec B)
    {
        return L::Shuffle8(L::InOrder(L::UnpackHi64(A, B)), L::Broadcast(Orders.Chroma));
    }
    static Vec LoadFull(const uint8_t *p) { return Luma(Sorted(p), Sorted(p + L::Bytes)); }
    static __m128i LoadU(const uint8_t *p) { return L::LowHalves(Chroma(Sorted(p), Sorted(p + L::Bytes))); }
    static __m128i LoadV(const uint8_t *p) { return L::HighHalves(Chroma(Sorted(p), Sorted(p + L::Bytes))); }
    // With every plane on, the three point to the same groups, which are then sorted once.
    static void LoadBlock(const uint8_t *pY, const uint8_t *pU, const uint8_t *pV, Vec &Y, __m128i &U, __m128i &V)
    {
        if (pU != pY || pV != pY)
            return SeparateLoads<L, PackedSamples>::LoadBlock(pY, pU, pV, Y, U, V);
        const Vec A = Sorted(pY), B = Sorted(pY + L::Bytes), C = Chroma(A, B);
        Y = Luma(A, B);
        U = L::LowHalves(C);
        V = L::HighHalves(C);
    }
};

template <class L>
inline bool IsException(typename L::Vec U, typename L::Vec V)
{
    return L::MoveMask(L::And(L::CmpEq8(U, L::Set8(ExceptionU)), L::CmpEq8(V, L::Set8(ExceptionV)))) != 0;
}

// Half-resolution chroma; its zero bytes are never the exception pair.
inline bool IsHalfException(__m128i U, __m128i V)
{
    return _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(U, _mm_set1_epi8(char(ExceptionU))),
                                           _mm_cmpeq_epi8(V, _mm_set1_epi8(char(ExceptionV)))))
        != 0;
}

// Rewrites the block's pixels of the exception pair from its 8-bit samples as loaded (a
// block of chroma samples, or half a block with Shift 1).
template <class L, typename Chroma>
inline void RepairBlock(typename L::Vec Y, Chroma U, Chroma V, int Shift, uint8_t *pOut)
{
    uint8_t Samples[3][L::Bytes];
    std::memcpy(Samples[0], &Y, sizeof Y);
    std::memcpy(Samples[1], &U, sizeof U);
    std::memcpy(Samples[2], &V, sizeof V);
    RepairRoundingException(Samples[0], Samples[1], Samples[2], L::Bytes, Shift, pOut);
}

// Full-resolution chroma is never shared between rows: Rows is 1.
template <class L, class Samples>
void FullChromaBlocks(const uint8_t *const *pY, int, const uint8_t *pU, const uint8_t *pV, int Blocks,
                      uint8_t *const *pOut)
{
    const uint8_t *pRowY = pY[0];
    uint8_t *pRowOut = pOut[0];
    for (int b = 0; b < Blocks; ++b) {
        const int j = b * L::Bytes, At = j * Samples::Bytes;
        const auto Y = Samples::LoadFull(pRowY + At), U = Samples::LoadFull(pU + At), V = Samples::LoadFull(pV + At);
        ConvertBlock<L>(Y, ChromaDeltas<L>(WidenLo<L>(U), WidenLo<L>(V)), ChromaDeltas<L>(WidenHi<L>(U), WidenHi<L>(V)),
                        pRowOut + 3 * j);
        if (IsException<L>(U, V))
            RepairBlock<L>(Y, U, V, 0, pRowOut + 3 * j);
    }
    L::Done();
}

template <class L, class Samples, int Rows>
void HalfChromaRows(const uint8_t *const *pY, const uint8_t *pU, const uint8_t *pV, int Blocks,
                    uint8_t *const *pOut)
{
    const uint8_t *pRowY[Rows];
    uint8_t *pRowOut[Rows];
    for (int r = 0; r < Rows; ++r) {
        pRowY[r] = pY[r];
        pRowOut[r] = pOut[r];
    }
    const __m128i Flip = _mm_set1_epi8(char(0x80));
    for (int b = 0; b < Blocks; ++b) {
        const int j = b * L::Bytes, k = j / 2;
        typename L::Vec FirstY;
        __m128i U, V;
        Samples::LoadBlock(pRowY[0] + j * Samples::Bytes, pU + k * Samples::ChromaBytes, pV + k * Samples::ChromaBytes,
                           FirstY, U, V);
        const Deltas<L> D = ChromaDeltas<L>(L::WidenSigned(_mm_xor_si128(U, Flip)), L::WidenSigned(_mm_xor_si128(V, Flip)));
        // Each sample serves two neighbouring pixels.
        const Deltas<L> Lo = {L::UnpackLo16(D.R, D.R), L::UnpackLo16(D.G, D.G), L::UnpackLo16(D.B, D.B)};
        const Deltas<L> Hi = {L::UnpackHi16(D.R, D.R), L::UnpackHi16(D.G, D.G), L::UnpackHi16(D.B, D.B)};
        const bool Exception = IsHalfException(U, V);
        for (int r = 0; r < Rows; ++r) {
            const auto Y = r == 0 ? FirstY : Samples::LoadFull(pRowY[r] + j * Samples::Bytes);
            ConvertBlock<L>(Y, Lo, Hi, pRowOut[r] + 3 * j);
            if (Exception)
                RepairBlock<L>(Y, U, V, 1, pRowOut[r] + 3 * j);
        }
    }
    L::Done();
}

template <class L, class Samples>
void HalfChromaBlocks(const uint8_t *const *pY, int Rows, const uint8_t *pU, const uint8_t *pV, int Blocks,
                      uint8_t *const *pOut)
{
    if (Rows == 2)
        HalfChromaRows<L, Samples, 2>(pY, pU, pV, Blocks, pOut);
    else
        HalfChromaRows<L, Samples, 1>(pY, pU, pV, Blocks, pOut);
}

template <class L, WordForm F>
constexpr BlockForms WordForms()
{
    return {FullChromaBlocks<L, WordSamples<L, F>>, HalfChromaBlocks<L, WordSamples<L, F>>};
}

// The kernel of this width, every form that reads its samples itself included.
template <class L>
constexpr Kernel BlockKernel()
{
    static_assert(L::Bytes <= PartialBlock::MaxPixels, "a partial block must hold a whole block");
    return {L::Bytes,
            FullChromaBlocks<L, ByteSamples<L>>,
            HalfChromaBlocks<L, ByteSamples<L>>,
            nullptr,
            nullptr,
            {WordForms<L, WordForm::LE10>(), WordForms<L, WordForm::LE12>(), WordForms<L, WordForm::LE14>(),
             WordForms<L, WordForm::LE16>(), WordForms<L, WordForm::BE10>()},
            HalfChromaBlocks<L, PackedSamples<L, true>>,
            HalfChromaBlocks<L, PackedSamples<L, false>>};
}

} // namespace

} // namespace yuvkernels
