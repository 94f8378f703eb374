/*
 * Unpacks part of one picture row into separate 16-bit Y, U and V arrays with one entry per pixel,
 * whatever the layout. Packed layouts take their own path; the others read luma directly and share
 * one chroma reader. Plane masks are applied last, over whatever was read.
 */
#include "samplerows.h"

#include <algorithm>

namespace {

inline uint16_t TenBitWord(const unsigned char *p)
{
    // The low byte is stored first.
    const unsigned Word = unsigned(p[0]) | unsigned(p[1]) << 8;
    return static_cast<uint16_t>(Word > 1023 ? 1023 : Word);
}

void Fill(uint16_t *p, int N, uint16_t Value)
{
    std::fill(p, p + N, Value);
}

// Chroma of Count pixels from column Col, whose sample k = First + (Col + j >> Shift) lies in
// the plane: planar (Step 1, the planes ChromaBytes apart) or pairs (Step 2, U then V at
// FirstOffset and SecondOffset of each pair), 8-bit or 10-bit.
template <bool TenBit>
void ReadChroma(const unsigned char *pU, const unsigned char *pV, int Step, int First, int Col, int Shift, int Count,
                uint16_t *U, uint16_t *V)
{
    for (int j = 0; j < Count; ++j) {
        // For pairs with First 4, Shift 1 and column 3, k is 2 * (4 + 1) = 10. pU and pV already
        // differ by the offset within the pair, so one k serves both; a 10-bit sample takes two
        // bytes, hence 2 * k below.
        const size_t k = size_t(Step) * (First + ((Col + j) >> Shift));
        if (TenBit) {
            U[j] = TenBitWord(pU + 2 * k);
            V[j] = TenBitWord(pV + 2 * k);
        } else {
            U[j] = pU[k];
            V[j] = pV[k];
        }
    }
}

void ReadPackedRow(const FrameLayout &L, const unsigned char *pFrame, int Row, int Col, int N, uint16_t *Y,
                   uint16_t *U, uint16_t *V)
{
    const bool YFirst = L.Format == YUYV;
    const int YAt = YFirst ? 0 : 1, UAt = YFirst ? 1 : 0, VAt = YFirst ? 3 : 2;
    const unsigned char *pGroups = pFrame + 4 * size_t(L.ChromaStride) * Row;
    for (int j = 0; j < N; ++j) {
        // Four bytes hold two pixels that share U and V. Column 3 falls in group 1 as its second
        // pixel, so its luma is byte 2 in YUYV and byte 3 in UYVY.
        const unsigned char *g = pGroups + 4 * size_t((Col + j) >> 1);
        Y[j] = g[YAt + 2 * ((Col + j) & 1)];
        U[j] = g[UAt];
        V[j] = g[VAt];
    }
}

} // namespace

void ReadSampleRow(const FrameLayout &L, const unsigned char *pFrame, int Row, int Col, int N, PlaneMask Mask,
                   SampleConstants Constants, uint16_t *Y, uint16_t *U, uint16_t *V)
{
    if (L.Format == YUYV || L.Format == UYVY) {
        ReadPackedRow(L, pFrame, Row, Col, N, Y, U, V);
    } else {
        const bool TenBit = SampleBits(L.Format) == 10;
        const size_t Luma = size_t(Row) * L.Width + Col;
        if (TenBit)
            for (int j = 0; j < N; ++j)
                Y[j] = TenBitWord(pFrame + 2 * (Luma + j));
        else
            for (int j = 0; j < N; ++j)
                Y[j] = pFrame[Luma + j];

        const int Shift = L.Subsampling == YUV444 ? 0 : 1;
        const int First = (L.Subsampling == YUV420 ? Row / 2 : Row) * L.ChromaStride;
        // Chroma positions grow along the row: those from Inside on lie past the plane.
        const int Inside = std::clamp((L.ChromaSamples - First) * (1 << Shift) - Col, 0, N);
        const unsigned char *pChroma = pFrame + L.LumaBytes;
        if (L.Format == NV12 || L.Format == NV21) {
            // NV21 stores V before U, so U starts at the second byte.
            const unsigned char *pFirst = pChroma + (L.Format == NV12 ? 0 : 1);
            const unsigned char *pSecond = pChroma + (L.Format == NV12 ? 1 : 0);
            ReadChroma<false>(pFirst, pSecond, 2, First, Col, Shift, Inside, U, V);
        } else if (TenBit) {
            ReadChroma<true>(pChroma, pChroma + L.ChromaBytes, 1, First, Col, Shift, Inside, U, V);
        } else {
            ReadChroma<false>(pChroma, pChroma + L.ChromaBytes, 1, First, Col, Shift, Inside, U, V);
        }
        Fill(U + Inside, N - Inside, Constants.NeutralChroma);
        Fill(V + Inside, N - Inside, Constants.NeutralChroma);
    }
    if (!Mask.Y)
        Fill(Y, N, Constants.MaskedLuma);
    if (!Mask.U)
        Fill(U, N, Constants.NeutralChroma);
    if (!Mask.V)
        Fill(V, N, Constants.NeutralChroma);
}
