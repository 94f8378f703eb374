/*
 * Converts a YUV frame to bottom-up RGB in two steps per segment: ReadSampleRow unpacks samples
 * into three stack arrays, then the active row converter turns them into triples.
 */
#include "standardframe.h"

#include "samplerows.h"
#include "standardrow.h"

#include <algorithm>

namespace {

// The samples of a segment stay in the first-level cache between reading and converting.
constexpr int SegmentPixels = 1024;

} // namespace

void ConvertStandardFrame(const FrameLayout &L, const unsigned char *pFrame, PlaneMask Mask, int Colours,
                          unsigned char *pRGB)
{
    const StandardColours C = MakeStandardColours(Colours, SampleBits(L.Format));
    const StandardRowConverter Convert = ActiveStandardRow();
    // Taken from C so that masked and neutral values match the depth the converter expects.
    const SampleConstants Constants{C.MaskedLuma, C.NeutralChroma};
    alignas(64) uint16_t Y[SegmentPixels], U[SegmentPixels], V[SegmentPixels];
    for (int Row = 0; Row < L.Height; ++Row) {
        unsigned char *pOut = pRGB + 3 * size_t(L.Height - 1 - Row) * L.Width;
        for (int Col = 0; Col < L.Width; Col += SegmentPixels) {
            // The last segment may be shorter: a 1920-pixel row runs as 1024 and 896.
            const int N = std::min(SegmentPixels, L.Width - Col);
            ReadSampleRow(L, pFrame, Row, Col, N, Mask, Constants, Y, U, V);
            Convert(C, Y, U, V, N, pOut + 3 * size_t(Col));
        }
    }
}
