// What the AVX-512 code of the conversion and of the RGB rows shares: the narrowing of
// words, the interleave of three vectors of R, G and B into triples, and rows of output
// written a 64-byte vector at a time, in place or streamed. Included by those files inside
// their AVX-512 region, after the push and after wordsamples.h, so each gets its own copy
// (an unnamed namespace) built for the instructions.
#include <cstdint>
#include <immintrin.h>

namespace {

// The low N bits set: none for N up to 0, all for N from 64.
inline uint64_t LowBits(int N)
{
    return N <= 0 ? 0 : N >= 64 ? ~uint64_t(0) : (uint64_t(1) << N) - 1;
}

// min(255, (w + Half) >> Shift) for 32 words of the form, big-endian ones swapped first:
// the saturating add keeps the largest words from wrapping, and after the shift every word
// fits 15 bits, so a saturating narrowing to bytes clamps exactly at 255.
template <WordForm F>
inline __m512i NarrowedWords(__m512i Words)
{
    constexpr int Shift = WordBits(F) - 8;
    if constexpr (WordSwapped(F))
        Words = _mm512_shuffle_epi8(Words, _mm512_set4_epi32(0x0e0f0c0d, 0x0a0b0809, 0x06070405, 0x02030001));
    return _mm512_srli_epi16(_mm512_adds_epu16(Words, _mm512_set1_epi16(1 << (Shift - 1))), Shift);
}

// 64 words of the form, from two vectors of 32, narrowed into 64 bytes in their order: the
// pack interleaves its two sources per 128-bit lane, and the permute puts the lanes in order.
template <WordForm F>
inline __m512i Narrowed64(__m512i Low, __m512i High)
{
    const __mmask8 All = 0xFF;
    const __m512i LaneOrder = _mm512_set_epi64(7, 5, 3, 1, 6, 4, 2, 0);
    return _mm512_maskz_permutexvar_epi64(All, LaneOrder, _mm512_packus_epi16(NarrowedWords<F>(Low), NarrowedWords<F>(High)));
}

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

// The 192 output bytes of 64 pixels, as three 64-byte vectors.
struct Triples {
    __m512i Part[3];
};

inline Triples Interleaved(__m512i R, __m512i G, __m512i B)
{
    Triples T;
#pragma GCC unroll 3
    for (int Part = 0; Part < 3; ++Part) {
        const __m512i RG = _mm512_permutex2var_epi8(R, _mm512_load_si512(Interleave.RG[Part]), G);
        T.Part[Part] = _mm512_mask_permutexvar_epi8(RG, Interleave.BMask[Part], _mm512_load_si512(Interleave.B[Part]), B);
    }
    return T;
}

// Output rows, written a 64-byte vector at a time, of which the first N bytes (all for N
// from 64) lie in the row; only a row's last vectors are partial. In place: ordinary
// stores, for pictures that stay in the caches.
class InPlaceRow {
public:
    void Start(uint8_t *pOut) { p = pOut; }
    void Put(__m512i Bytes, int N = 64)
    {
        if (N >= 64)
            _mm512_storeu_si512(p, Bytes);
        else
            _mm512_mask_storeu_epi8(p, LowBits(N), Bytes);
        p += 64;
    }
    void Finish() {}

private:
    uint8_t *p;
};

struct ByteIndexes {
    uint8_t Of[64] = {};
    constexpr ByteIndexes()
    {
        for (int q = 0; q < 64; ++q)
            Of[q] = static_cast<uint8_t>(q);
    }
};

alignas(64) constexpr ByteIndexes Identity;

// Streamed: every cache line that the row covers whole is assembled from two vectors and
// written with a non-temporal store, so memory is not read before it is written; the
// partial lines at the row's two ends get ordinary masked stores, as they share their line
// with bytes written by other calls.
class StreamedRow {
public:
    void Start(uint8_t *pOut)
    {
        Skip = static_cast<int>((64 - reinterpret_cast<uintptr_t>(pOut) % 64) % 64);
        Align = _mm512_add_epi8(_mm512_load_si512(Identity.Of), _mm512_set1_epi8(char(Skip)));
        Last = _mm512_setzero_si512();
        LastBytes = 0;
        pHead = pOut;
        pLine = pOut + Skip;
    }
    void Put(__m512i Bytes, int N = 64)
    {
        if (pHead) {
            // The head line's first bytes, Skip < 64 of them.
            _mm512_mask_storeu_epi8(pHead, LowBits(N < Skip ? N : Skip), Bytes);
            pHead = nullptr;
        } else {
            // Bytes Skip to 63 of the previous vector, a whole one, and 0 to Skip - 1 of this.
            const __m512i Line = _mm512_permutex2var_epi8(Last, Align, Bytes);
            if (N >= Skip)
                _mm512_stream_si512(reinterpret_cast<__m512i *>(pLine), Line);
            else
                _mm512_mask_storeu_epi8(pLine, LowBits(64 - Skip + N), Line);
            pLine += 64;
        }
        Last = Bytes;
        LastBytes = N < 64 ? N : 64;
    }
    // The last vector's bytes from Skip, which end the row: a whole line only where the row
    // starts and ends on a line's edge. (The zero-masked permute: GCC 12's plain one warns
    // about its own header.)
    void Finish()
    {
        const int Left = LastBytes - Skip;
        if (Left == 64)
            _mm512_stream_si512(reinterpret_cast<__m512i *>(pLine), Last);
        else if (Left > 0)
            _mm512_mask_storeu_epi8(pLine, LowBits(Left), _mm512_maskz_permutexvar_epi8(LowBits(Left), Align, Last));
    }

private:
    int Skip;
    __m512i Align, Last;
    int LastBytes;
    uint8_t *pHead, *pLine;
};

} // namespace
