#include "compare/framecompare.h"

#include "compare/psnrconventions.h"
#include "kernels/framecompare_kernels.h"
#include "kernels/kerneltable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "kernels/framecompare_plain.h"

namespace {

// The loops of the CPU level in use.
RunTotals CompareSamples(const uint8_t *A, const uint8_t *B, int Count)
{
    return Kernels().Compare.Bytes(A, B, Count);
}

RunTotals CompareSamples(const uint16_t *A, const uint16_t *B, int Count)
{
    return Kernels().Compare.Words(A, B, Count);
}

bool BlockRowSums(const uint8_t *A, const uint8_t *B, int64_t Stride, int Blocks, int32_t *const Sums[4])
{
    return Kernels().Compare.BlockRowSumsBytes(A, B, Stride, Blocks, Sums);
}

bool BlockRowSums(const uint16_t *A, const uint16_t *B, int64_t Stride, int Blocks, int32_t *const Sums[4])
{
    return Kernels().Compare.BlockRowSumsWords(A, B, Stride, Blocks, Sums);
}

void WindowRowSSIM(const int32_t *const Above[4], const int32_t *const Below[4], int Windows, double C1, double C2,
                   double *Out)
{
    Kernels().Compare.WindowRowSSIM(Above, Below, Windows, C1, C2, Out);
}

// Samples [0, Count) of two planes whose samples lie next to each other, in blocks small
// enough for the loops' sums; the largest difference's first place is looked for only in
// the block that raised it.
template <typename T>
void CompareRun(const T *A, const T *B, int64_t Count, PlaneComparison &Result)
{
    constexpr int64_t Block = 4096;
    for (int64_t Start = 0; Start < Count; Start += Block) {
        const int Length = int(std::min(Block, Count - Start));
        const RunTotals Run = CompareSamples(A + Start, B + Start, Length);
        Result.SquaredError += Run.SquaredError;
        Result.Differing += Run.Differing;
        if (Run.Max > Result.MaxDifference) {
            Result.MaxDifference = Run.Max;
            // The search reads the block a second time and stays inside it: a file mapped
            // and written (or cut short) meanwhile may no longer hold that difference.
            Result.MaxAt = Start;
            while (Result.MaxAt + 1 < Start + Length && std::abs(int(A[Result.MaxAt]) - int(B[Result.MaxAt])) != Run.Max)
                ++Result.MaxAt;
        }
    }
}

bool PlainWords(const PlaneSamples &A, const PlaneSamples &B)
{
    return A.WordsInPlace() && B.WordsInPlace();
}

// Sums over 4 x 4 blocks of one row of blocks: the two planes' samples, their squares
// together, and their products.
struct BlockSums {
    int64_t A, B, Squares, Products;

    BlockSums operator+(const BlockSums &O) const { return {A + O.A, B + O.B, Squares + O.Squares, Products + O.Products}; }
};

// Reads sample i of a plane whose samples are spaced by its layout.
struct Spaced {
    const PlaneSamples &P;
    int64_t operator[](int64_t i) const { return P.At(i); }
};

void SumBlocksOfRow(Spaced A, Spaced B, int64_t Width, int BlockRow, int Blocks, std::vector<BlockSums> &Out)
{
    for (int b = 0; b < Blocks; ++b)
        Out[b] = BlockSums{0, 0, 0, 0};
    for (int y = 0; y < 4; ++y) {
        const int64_t Row = int64_t(4 * BlockRow + y) * Width;
        for (int b = 0; b < Blocks; ++b) {
            BlockSums &S = Out[b];
            for (int x = 4 * b; x < 4 * b + 4; ++x) {
                const int64_t a = A[Row + x], c = B[Row + x];
                S.A += a;
                S.B += c;
                S.Squares += a * a + c * c;
                S.Products += a * c;
            }
        }
    }
}

// One 8 x 8 window from the sums of its four blocks.
double WindowSSIM(const BlockSums &S, double C1, double C2)
{
    return WindowSSIMPlain(double(S.A), double(S.B), double(S.Squares), double(S.Products), C1, C2);
}

// The SSIM constants for 8 x 8 windows of sums (64 samples).
struct SSIMConstants {
    double C1, C2;
    explicit SSIMConstants(int MaxValue)
    {
        const double Max = MaxValue;
        C1 = .01 * .01 * Max * Max * 64;
        C2 = .03 * .03 * Max * Max * 64 * 63;
    }
};

// Planes whose samples lie next to each other: 32-bit sums, a row of blocks and a row of
// windows at a time, added up in the same order as SSIMOf's. None when a sample is too
// large for those sums (only a damaged file's words are).
template <typename T>
std::optional<double> SSIMOfRows(const T *A, const T *B, int Width, int BlockRows, int Blocks, int MaxValue)
{
    const SSIMConstants C(MaxValue);
    std::vector<int32_t> Sums(8 * size_t(Blocks));
    std::vector<double> Windows(size_t(Blocks - 1));
    int32_t *Above[4], *Below[4];
    for (int k = 0; k < 4; ++k) {
        Above[k] = Sums.data() + size_t(k) * Blocks;
        Below[k] = Sums.data() + size_t(4 + k) * Blocks;
    }
    if (!BlockRowSums(A, B, Width, Blocks, Above))
        return std::nullopt;
    double Total = 0;
    for (int r = 1; r < BlockRows; ++r) {
        const int64_t Offset = int64_t(4 * r) * Width;
        if (!BlockRowSums(A + Offset, B + Offset, Width, Blocks, Below))
            return std::nullopt;
        WindowRowSSIM(Above, Below, Blocks - 1, C.C1, C.C2, Windows.data());
        for (const double Window : Windows)
            Total += Window;
        std::swap(Above, Below);
    }
    return Total / (double(BlockRows - 1) * double(Blocks - 1));
}

} // namespace

int FramePlanes(const FrameLayout &L, const uint8_t *pFrame, PlaneSamples Planes[3])
{
    const LayoutInfo &Info = LayoutOf(L.Format);
    if (!Info.SamplesStandAlone())
        return 0;
    for (int c = 0; c < Info.ShownComponents(); ++c) {
        const ComponentSamples S = SamplesOf(L, c);
        // With no frame, the planes' geometry alone.
        Planes[c] = {pFrame ? pFrame + S.First : nullptr, S.Step, Info.SampleBytes(), S.Across, S.Count,
                     Info.BigEndian, Info.Shift()};
    }
    return Info.ShownComponents();
}

PlaneComparison ComparePlanes(const PlaneSamples &A, const PlaneSamples &B)
{
    PlaneComparison Result;
    Result.Count = std::min(A.Count, B.Count);
    if (A.Plain(1) && B.Plain(1)) {
        CompareRun(A.First, B.First, Result.Count, Result);
        return Result;
    }
    if (PlainWords(A, B)) {
        CompareRun(reinterpret_cast<const uint16_t *>(A.First), reinterpret_cast<const uint16_t *>(B.First),
                   Result.Count, Result);
        return Result;
    }
    for (int64_t i = 0; i < Result.Count; ++i) {
        const int d = std::abs(A.At(i) - B.At(i));
        Result.SquaredError += uint64_t(d) * uint64_t(d);
        Result.Differing += d != 0;
        if (d > Result.MaxDifference) {
            Result.MaxDifference = d;
            Result.MaxAt = i;
        }
    }
    return Result;
}

double PSNR(double MSE, int MaxValue)
{
    if (MSE <= 0)
        return std::numeric_limits<double>::infinity();
    return 10.0 * std::log10(double(MaxValue) * MaxValue / MSE);
}

// RowBlocks(r, Blocks, Out) sums the blocks of block row r.
template <typename Fill>
double SSIMOf(Fill RowBlocks, int BlockRows, int Blocks, int MaxValue)
{
    const SSIMConstants C(MaxValue);
    std::vector<BlockSums> Above(static_cast<size_t>(Blocks)), Below(static_cast<size_t>(Blocks));
    RowBlocks(0, Blocks, Above);
    double Total = 0;
    for (int r = 1; r < BlockRows; ++r) {
        RowBlocks(r, Blocks, Below);
        for (int b = 0; b + 1 < Blocks; ++b)
            Total += WindowSSIM(Above[b] + Above[b + 1] + Below[b] + Below[b + 1], C.C1, C.C2);
        std::swap(Above, Below);
    }
    return Total / (double(BlockRows - 1) * double(Blocks - 1));
}

double PlaneSSIM(const PlaneSamples &A, const PlaneSamples &B, int MaxValue)
{
    const int Blocks = A.Width / 4, BlockRows = A.Height() / 4;
    if (Blocks < 2 || BlockRows < 2)
        return std::numeric_limits<double>::quiet_NaN();
    std::optional<double> Fast;
    if (A.Plain(1) && B.Plain(1))
        Fast = SSIMOfRows(A.First, B.First, A.Width, BlockRows, Blocks, MaxValue);
    else if (PlainWords(A, B))
        Fast = SSIMOfRows(reinterpret_cast<const uint16_t *>(A.First), reinterpret_cast<const uint16_t *>(B.First),
                          A.Width, BlockRows, Blocks, MaxValue);
    if (Fast)
        return *Fast;
    const auto Generic = [&](int r, int Count, std::vector<BlockSums> &Out) {
        SumBlocksOfRow(Spaced{A}, Spaced{B}, A.Width, r, Count, Out);
    };
    return SSIMOf(Generic, BlockRows, Blocks, MaxValue);
}

bool FrameComparison::Identical() const
{
    for (int p = 0; p < Planes; ++p) {
        if (!Plane[p].Identical())
            return false;
    }
    return true;
}

double FrameComparison::CombinedMSE() const
{
    uint64_t Squares = 0;
    int64_t Count = 0;
    for (int p = 0; p < Planes; ++p) {
        Squares += Plane[p].SquaredError;
        Count += Plane[p].Count;
    }
    return Count > 0 ? double(Squares) / double(Count) : 0.0;
}

double FrameComparison::PSNR611() const
{
    if (!YUV)
        return std::numeric_limits<double>::quiet_NaN();
    double Decibels[3];
    for (int p = 0; p < 3; ++p)
        Decibels[p] = Plane[p].Identical() ? X265IdenticalPlaneDecibels : PSNR(Plane[p].MSE(), MaxValue);
    return Weighted611(Decibels[0], Decibels[1], Decibels[2]);
}

FrameComparison CompareFrames(const FrameLayout &LayoutA, const uint8_t *pA, const FrameLayout &LayoutB,
                              const uint8_t *pB, bool WithSSIM)
{
    PlaneSamples A[3], B[3];
    FrameComparison Result;
    Result.Planes = std::min(FramePlanes(LayoutA, pA, A), FramePlanes(LayoutB, pB, B));
    for (int p = 0; p < Result.Planes; ++p)
        Result.Plane[p] = ComparePlanes(A[p], B[p]);
    Result.MaxValue = MaxSampleValue(LayoutA.Format);
    Result.YUV = Result.Planes == 3 && !LayoutOf(LayoutA.Format).IsRGB();
    if (WithSSIM)
        Result.LumaSSIM = PlaneSSIM(A[0], B[0], Result.MaxValue);
    return Result;
}

Result<void> CheckComparable(const FrameLayout &A, const FrameLayout &B)
{
    if (!LayoutOf(A.Format).SamplesStandAlone() || !LayoutOf(B.Format).SamplesStandAlone())
        return Failure(QStringLiteral("v210 files are not compared sample by sample."));
    if (LayoutOf(A.Format).IsRGB() != LayoutOf(B.Format).IsRGB())
        return Failure(QStringLiteral("One file holds RGB, the other YUV."));
    if (A.Width != B.Width || A.Height != B.Height)
        return Failure(QStringLiteral("The two pictures differ in size."));
    if (SampleBits(A.Format) != SampleBits(B.Format))
        return Failure(QStringLiteral("The two files' samples differ in depth."));
    PlaneSamples PlanesA[3], PlanesB[3];
    const int Count = FramePlanes(A, nullptr, PlanesA);
    if (Count != FramePlanes(B, nullptr, PlanesB))
        return Failure(QStringLiteral("One file holds luma alone, the other luma and chroma."));
    // Same chroma positions, and the same samples to a row: an odd width's packed groups
    // carry a padding sample that planar rows do not.
    for (int p = 0; p < Count; ++p) {
        if (PlanesA[p].Width != PlanesB[p].Width || PlanesA[p].Count != PlanesB[p].Count)
            return Failure(p == 0 ? QStringLiteral("The two files' rows hold different numbers of luma samples (packed "
                                                   "groups pad an odd width).")
                                  : QStringLiteral("The two files' chroma planes differ in size (4:2:0, 4:2:2 or 4:4:4)."));
    }
    return Done();
}

int MaxSampleValue(int Format)
{
    return (1 << SampleBits(Format)) - 1;
}
