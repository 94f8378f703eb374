// Pairs of frames of any two layouts and sizes up to 40 x 24: the pairing refuses what it
// must, and a comparison of a pair it takes reads only the frames' bytes and finds them
// identical exactly when their planes' samples are equal; the difference picture of a pair
// writes only a frame of A's layout, and reads neutral everywhere for a frame and itself.
//
// Input: layout A, layout B, width, height, a byte choosing which bytes of B differ from
// A's (every n-th), the difference's gain, then bytes that fill frame A.

#include "fuzz_input.h"

#include "compare/differenceframe.h"
#include "compare/framecompare.h"

#include <cmath>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    FuzzInput In(Data, Size);
    const int FormatA = In.TakeBelow(YUVFormatCount), FormatB = In.TakeBelow(YUVFormatCount);
    const int W = 1 + In.TakeBelow(40), H = 1 + In.TakeBelow(24);
    const int Every = In.TakeByte();
    const int Gain = 1 + In.TakeByte();
    const FrameLayout A = MakeFrameLayout(W, H, FormatA), B = MakeFrameLayout(W, H, FormatB);
    if (!CheckComparable(A, B)) {
        // A layout pairs with itself unless its samples are not compared at all.
        PlaneSamples Planes[3];
        FUZZ_CHECK(FormatA != FormatB || FramePlanes(A, nullptr, Planes) == 0);
        return 0;
    }
    // Exactly the frames' sizes, so the sanitizer sees any read past them.
    std::vector<uint8_t> FrameA(size_t(A.FrameBytes)), FrameB(size_t(B.FrameBytes));
    for (size_t i = 0; i < FrameA.size(); ++i)
        FrameA[i] = i < In.RestSize() ? In.Rest()[i] : uint8_t(i);
    if (FormatA == FormatB) {
        FrameB = FrameA;
        for (size_t i = Every; Every > 0 && i < FrameB.size(); i += Every)
            FrameB[i] ^= uint8_t(i | 1);
        const FrameComparison C = CompareFrames(A, FrameA.data(), B, FrameB.data());
        // Alpha, and the bits below the value of a P010 word, are no samples of the picture:
        // frames that differ in them alone are identical.
        const LayoutInfo &Info = LayoutOf(FormatA);
        const bool UnshownBits = Info.Alpha || Info.HighBits
                                 || (Info.Samples == Arrangement::PackedRGB && Info.Channels.PixelBytes == 4);
        FUZZ_CHECK(UnshownBits ? (FrameA != FrameB || C.Identical()) : C.Identical() == (FrameA == FrameB));
        FUZZ_CHECK(std::isinf(PSNR(C.CombinedMSE(), MaxSampleValue(FormatA))) == C.Identical());
    } else {
        CompareFrames(A, FrameA.data(), B, FrameB.data());
    }
    std::vector<uint8_t> Difference(size_t(A.FrameBytes));
    MakeDifferenceFrame(A, FrameA.data(), B, FrameB.data(), Gain, Difference.data());
    MakeDifferenceFrame(A, FrameA.data(), A, FrameA.data(), Gain, Difference.data());
    PlaneSamples Planes[3];
    const int Middle = (MaxSampleValue(FormatA) + 1) / 2;
    for (int p = 0, Count = FramePlanes(A, Difference.data(), Planes); p < Count; ++p) {
        for (int i = 0; i < Planes[p].Count; ++i)
            FUZZ_CHECK(Planes[p].At(i) == Middle);
    }
    return 0;
}
