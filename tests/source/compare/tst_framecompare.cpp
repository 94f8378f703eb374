// Comparing frames sample by sample: a single sample changed by one is found in every
// layout, in its plane and at its place, with the MSE it makes; equal frames are identical;
// only layouts of the same geometry and depth pair up.
#include "kernels/cpulevel.h"
#include "compare/framecompare.h"

#include <QtTest>

#include <cmath>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes RandomBytes(size_t Size, unsigned Seed)
{
    std::mt19937 Random(Seed);
    Bytes Frame(Size);
    for (uint8_t &Byte : Frame)
        Byte = uint8_t(Random());
    return Frame;
}

// Where sample Index of Plane lies, from the layouts' rules: the byte of an 8-bit sample,
// the low byte of a 10-bit word.
size_t ByteOf(const FrameLayout &L, int Plane, int Index)
{
    const size_t Luma = size_t(L.Width) * L.Height, C = size_t(L.ChromaSamples), i = size_t(Index);
    const size_t Size = SampleBits(L.Format) > 8 ? 2 : 1;
    switch (L.Format) {
    case NV12:
    case NV21:
    case NV16:
    case NV24:
    case P010:
    case P016: {
        const bool UFirst = L.Format != NV21;
        return Size * (Plane == 0 ? i : Luma + 2 * i + ((Plane == 1) == UFirst ? 0 : 1));
    }
    case YV12:
    case YV16:
        return Plane == 0 ? i : Luma + (Plane == 2 ? 0 : C) + i;
    case RGB24:
        return 3 * i + Plane;
    case BGR24:
        return 3 * i + 2 - Plane;
    case RGBA:
        return 4 * i + Plane;
    case BGRA:
        return 4 * i + 2 - Plane;
    case ARGB:
        return 4 * i + 1 + Plane;
    case ABGR:
        return 4 * i + 3 - Plane;
    case GBRP:
    case GBRP10:
        // Stored G, B, R.
        return Size * ((Plane == 0 ? 2 : Plane - 1) * Luma + i);
    case YUYV:
        return Plane == 0 ? 2 * i : 4 * i + (Plane == 1 ? 1 : 3);
    case UYVY:
        return Plane == 0 ? 2 * i + 1 : 4 * i + (Plane == 1 ? 0 : 2);
    default:
        return Size * (Plane == 0 ? i : Luma + (Plane == 1 ? 0 : C) + i);
    }
}

} // namespace

class TFrameCompareTest : public QObject
{
    Q_OBJECT

private slots:
    void findsOneSampleChangedByOne_data();
    void findsOneSampleChangedByOne();
    void equalFramesAreIdentical();
    void largestDifferenceIsWhereItFirstOccurs();
    void pairsOnlyComparableLayouts_data();
    void pairsOnlyComparableLayouts();
    void measuresStructuralSimilarity();
    void wordsInAnyFormCompareByValue();
    void everyCpuLevelSumsAsDefined_data();
    void everyCpuLevelSumsAsDefined();
};

void TFrameCompareTest::findsOneSampleChangedByOne_data()
{
    QTest::addColumn<int>("Format");
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    for (int Format = 0; Format < YUVFormatCount; ++Format) {
        const QByteArray Name = Layouts[Format].FFmpegName;
        QTest::newRow(Name + " 16x8") << Format << 16 << 8;
        QTest::newRow(Name + " 9x5") << Format << 9 << 5;
    }
}

void TFrameCompareTest::findsOneSampleChangedByOne()
{
    QFETCH(int, Format);
    QFETCH(int, W);
    QFETCH(int, H);
    const FrameLayout L = MakeFrameLayout(W, H, Format);
    const Bytes A = RandomBytes(size_t(L.FrameBytes), unsigned(Format));
    PlaneSamples Planes[3];
    const int Count = FramePlanes(L, A.data(), Planes);
    const LayoutInfo &Info = Layouts[Format];
    // v210's samples share their words: it is refused, by name.
    if (Info.Samples == Arrangement::PackedV210) {
        QCOMPARE(Count, 0);
        QVERIFY(CheckComparable(L, L).Why().contains("v210"));
        return;
    }
    QCOMPARE(Count, Info.Samples == Arrangement::LumaOnly ? 1 : 3);
    for (int Plane = 0; Plane < Count; ++Plane) {
        for (const int Index : {0, Planes[Plane].Count / 2, Planes[Plane].Count - 1}) {
            Bytes B = A;
            // The sample's value one up, or one down from the top: a byte, or a word in its
            // byte order with the value in its low bits or shifted up (P010), the bits below
            // kept.
            const size_t At = ByteOf(L, Plane, Index);
            if (SampleBits(Format) == 8) {
                B[At] = B[At] == 255 ? 254 : B[At] + 1;
            } else {
                const size_t Low = Info.BigEndian ? At + 1 : At, High = Info.BigEndian ? At : At + 1;
                const int Shift = Info.HighBits ? 16 - Info.Bits : 0;
                const int Word = B[Low] | B[High] << 8, Value = Word >> Shift;
                const int Changed = (Value == 0xFFFF >> Shift ? Value - 1 : Value + 1) << Shift | (Word & ((1 << Shift) - 1));
                B[Low] = uint8_t(Changed);
                B[High] = uint8_t(Changed >> 8);
            }
            const FrameComparison Found = CompareFrames(L, A.data(), L, B.data());
            QVERIFY(!Found.Identical());
            for (int p = 0; p < Count; ++p) {
                const PlaneComparison &C = Found.Plane[p];
                QCOMPARE(C.Count, int64_t(Planes[p].Count));
                QCOMPARE(C.Differing, p == Plane ? 1 : 0);
                QCOMPARE(C.MaxDifference, p == Plane ? 1 : 0);
                QCOMPARE(C.MaxAt, p == Plane ? int64_t(Index) : -1);
                QCOMPARE(C.MSE(), p == Plane ? 1.0 / Planes[p].Count : 0.0);
            }
        }
    }
}

void TFrameCompareTest::equalFramesAreIdentical()
{
    const FrameLayout L = MakeFrameLayout(64, 32, YUV420P10);
    const Bytes A = RandomBytes(size_t(L.FrameBytes), 3);
    const FrameComparison Found = CompareFrames(L, A.data(), L, A.data());
    QVERIFY(Found.Identical());
    QCOMPARE(Found.CombinedMSE(), 0.0);
    QVERIFY(std::isinf(PSNR(Found.CombinedMSE(), 1023)));
    QCOMPARE(Found.LumaSSIM, 1.0);
}

void TFrameCompareTest::largestDifferenceIsWhereItFirstOccurs()
{
    // Planes past one summing block of the fast path, so the first block's later samples
    // and a later block's equal difference must not move it.
    const FrameLayout L = MakeFrameLayout(128, 64, YUV420);
    const Bytes A(size_t(L.FrameBytes), 100);
    Bytes B = A;
    B[10] = 103;
    B[4000] = 97;
    B[5000] = 103;
    B[6000] = 102;
    const PlaneComparison Luma = CompareFrames(L, A.data(), L, B.data()).Plane[0];
    QCOMPARE(Luma.MaxDifference, 3);
    QCOMPARE(Luma.MaxAt, int64_t(10));
    QCOMPARE(Luma.Differing, int64_t(4));
    QCOMPARE(Luma.SquaredError, uint64_t(9 + 9 + 9 + 4));
    // Combined: the squared errors of all planes over all their samples.
    QCOMPARE(CompareFrames(L, A.data(), L, B.data()).CombinedMSE(), 31.0 / (128 * 64 * 3 / 2));
    QCOMPARE(PSNR(1.0, 255), 10 * std::log10(255.0 * 255.0));
}

void TFrameCompareTest::pairsOnlyComparableLayouts_data()
{
    QTest::addColumn<int>("FormatA");
    QTest::addColumn<int>("FormatB");
    QTest::addColumn<int>("W");
    QTest::addColumn<QString>("Why");
    QTest::newRow("same layout") << int(YUV420) << int(YUV420) << 16 << "";
    QTest::newRow("NV12 and planar") << int(NV12) << int(YUV420) << 16 << "";
    QTest::newRow("NV21 and NV12") << int(NV21) << int(NV12) << 15 << "";
    QTest::newRow("YUYV and planar 4:2:2") << int(YUYV) << int(YUV422) << 16 << "";
    QTest::newRow("YUYV at an odd width") << int(YUYV) << int(YUV422) << 15 << "rows hold different numbers";
    QTest::newRow("depths") << int(YUV420P10) << int(YUV420) << 16 << "differ in depth";
    QTest::newRow("chroma") << int(YUV422) << int(YUV420) << 16 << "chroma planes differ";
    QTest::newRow("luma alone") << int(YUV400) << int(YUV420) << 16 << "luma alone";
    QTest::newRow("YV12 and planar") << int(YV12) << int(YUV420) << 16 << "";
    QTest::newRow("12 and 16 bits") << int(YUV420P12) << int(YUV420P16) << 16 << "differ in depth";
    QTest::newRow("RGB and YUV") << int(RGB24) << int(YUV444) << 16 << "RGB";
    QTest::newRow("RGB orders") << int(BGRA) << int(GBRP) << 16 << "";
    QTest::newRow("P010 and planar 10-bit") << int(P010) << int(YUV420P10) << 16 << "";
    QTest::newRow("big- and little-endian") << int(YUV422P10BE) << int(YUV422P10) << 16 << "";
    QTest::newRow("v210") << int(V210) << int(YUV422P10) << 48 << "v210";
}

void TFrameCompareTest::pairsOnlyComparableLayouts()
{
    QFETCH(int, FormatA);
    QFETCH(int, FormatB);
    QFETCH(int, W);
    QFETCH(QString, Why);
    const QString Said = CheckComparable(MakeFrameLayout(W, 6, FormatA), MakeFrameLayout(W, 6, FormatB)).Why();
    QVERIFY2(Why.isEmpty() ? Said.isEmpty() : Said.contains(Why), qPrintable(Said));
    QVERIFY(CheckComparable(MakeFrameLayout(16, 6, YUV420), MakeFrameLayout(16, 8, YUV420)).Why().contains("size"));
}

void TFrameCompareTest::measuresStructuralSimilarity()
{
    // 16 x 8 luma: 3 x 1 windows. A flat picture against the same with one window's corner
    // block brighter: worked out by hand from the windows' sums.
    const FrameLayout L = MakeFrameLayout(16, 8, YUV400);
    const Bytes A(size_t(L.FrameBytes), 50);
    Bytes B = A;
    for (int y = 0; y < 4; ++y)
        for (int x = 12; x < 16; ++x)
            B[size_t(y * 16 + x)] = 60;
    // Windows 0 and 1 are flat and equal; window 2 holds 16 samples of 60 among 48 of 50.
    const double C1 = .01 * .01 * 255 * 255 * 64, C2 = .03 * .03 * 255 * 255 * 64 * 63;
    const double s1 = 64 * 50, s2 = 48 * 50 + 16 * 60, Squares = 64 * 2500 + 48 * 2500 + 16 * 3600;
    const double Products = 48 * 2500 + 16 * 3000;
    const double Changed = (2 * s1 * s2 + C1) * (2 * (Products * 64 - s1 * s2) + C2)
        / ((s1 * s1 + s2 * s2 + C1) * (Squares * 64 - s1 * s1 - s2 * s2 + C2));
    QCOMPARE(CompareFrames(L, A.data(), L, B.data()).LumaSSIM, (2 + Changed) / 3);
    // Smaller than one window: no measure.
    const FrameLayout Tiny = MakeFrameLayout(7, 7, YUV400);
    QVERIFY(std::isnan(CompareFrames(Tiny, A.data(), Tiny, A.data()).LumaSSIM));
}

void TFrameCompareTest::wordsInAnyFormCompareByValue()
{
    // The same 10-bit 4:2:0 samples as little-endian planes, big-endian planes and P010's
    // words (the value in the high bits, the low ones zero, chroma in U, V pairs).
    const int W = 16, H = 8, Luma = W * H, Chroma = Luma / 4;
    std::mt19937 Random(5);
    std::vector<int> Y(Luma), U(Chroma), V(Chroma);
    for (std::vector<int> *Plane : {&Y, &U, &V})
        for (int &Value : *Plane)
            Value = int(Random() % 1024);
    const auto Put = [](Bytes &F, size_t Word, int Value, bool BigEndian) {
        F[2 * Word + (BigEndian ? 1 : 0)] = uint8_t(Value);
        F[2 * Word + (BigEndian ? 0 : 1)] = uint8_t(Value >> 8);
    };
    Bytes Little(size_t(2 * (Luma + 2 * Chroma))), Big = Little, Pairs = Little;
    for (int i = 0; i < Luma; ++i) {
        Put(Little, i, Y[i], false);
        Put(Big, i, Y[i], true);
        Put(Pairs, i, Y[i] << 6, false);
    }
    for (int i = 0; i < Chroma; ++i) {
        Put(Little, Luma + i, U[i], false);
        Put(Little, Luma + Chroma + i, V[i], false);
        Put(Big, Luma + i, U[i], true);
        Put(Big, Luma + Chroma + i, V[i], true);
        Put(Pairs, Luma + 2 * i, U[i] << 6, false);
        Put(Pairs, Luma + 2 * i + 1, V[i] << 6, false);
    }
    const FrameLayout LittleLayout = MakeFrameLayout(W, H, YUV420P10), BigLayout = MakeFrameLayout(W, H, YUV420P10BE);
    const FrameLayout PairsLayout = MakeFrameLayout(W, H, P010);
    QVERIFY(CompareFrames(LittleLayout, Little.data(), BigLayout, Big.data()).Identical());
    QVERIFY(CompareFrames(LittleLayout, Little.data(), PairsLayout, Pairs.data()).Identical());
    // V's sample 5 with its top bit flipped in P010: found as a difference of 512.
    Put(Pairs, Luma + 2 * 5 + 1, (V[5] ^ 512) << 6, false);
    const FrameComparison Found = CompareFrames(LittleLayout, Little.data(), PairsLayout, Pairs.data());
    QCOMPARE(Found.Plane[2].MaxDifference, 512);
    QCOMPARE(Found.Plane[2].MaxAt, int64_t(5));
    QCOMPARE(Found.Plane[2].Differing, int64_t(1));
    QVERIFY(Found.Plane[0].Identical() && Found.Plane[1].Identical());
}

void TFrameCompareTest::everyCpuLevelSumsAsDefined_data()
{
    QTest::addColumn<int>("Format");
    QTest::addColumn<bool>("Damaged");
    // Planes longer than one summing block and no whole number of vector steps, luma of
    // whole vector steps of blocks; samples
    // as the layout holds them and differences small, or (in 10-bit words) words of any
    // value, as only a damaged file holds them, far apart.
    for (const int Format : {int(YUV420), int(YUV420P10), int(NV12)}) {
        const QByteArray Name = Layouts[Format].FFmpegName;
        QTest::newRow(Name + " sound") << Format << false;
        if (SampleBits(Format) > 8)
            QTest::newRow(Name + " damaged") << Format << true;
    }
}

void TFrameCompareTest::everyCpuLevelSumsAsDefined()
{
    QFETCH(int, Format);
    QFETCH(bool, Damaged);
    const FrameLayout L = MakeFrameLayout(131, 77, Format);
    const bool Words = SampleBits(Format) > 8;
    Bytes A = RandomBytes(size_t(L.FrameBytes), 7);
    Bytes B = A;
    std::mt19937 Random(8);
    for (size_t i = 0; i < B.size(); ++i) {
        if (!Words || i % 2 == 0) {
            if (Random() % 3 == 0)
                B[i] = uint8_t(B[i] + int(Random() % 7) - 3);
        } else if (Damaged) {
            // Words thousands apart, too far for the vector loops' sums of squares.
            B[i] ^= 0x1F;
        } else {
            A[i] &= 3;
            B[i] &= 3;
        }
    }
    PlaneSamples Planes[3];
    const int Count = FramePlanes(L, A.data(), Planes);

    // The definitions, sample by sample.
    PlaneComparison Expected[3];
    for (int p = 0; p < Count; ++p) {
        PlaneComparison &E = Expected[p];
        E.Count = Planes[p].Count;
        for (int i = 0; i < Planes[p].Count; ++i) {
            const size_t At = ByteOf(L, p, i);
            const int a = Words ? A[At] | A[At + 1] << 8 : A[At], b = Words ? B[At] | B[At + 1] << 8 : B[At];
            const int d = std::abs(a - b);
            E.SquaredError += uint64_t(d) * uint64_t(d);
            E.Differing += d != 0;
            if (d > E.MaxDifference) {
                E.MaxDifference = d;
                E.MaxAt = i;
            }
        }
    }
    // Luma's SSIM by its definition: 8 x 8 windows every 4 samples, row by row.
    const int Max = MaxSampleValue(Format);
    const double C1 = .01 * .01 * Max * Max * 64, C2 = .03 * .03 * Max * Max * 64 * 63;
    const auto Luma = [&](const Bytes &F, int x, int y) {
        const size_t At = ByteOf(L, 0, y * L.Width + x);
        return int64_t(Words ? F[At] | F[At + 1] << 8 : F[At]);
    };
    double WindowTotal = 0;
    int Windows = 0;
    for (int y = 0; y + 8 <= L.Height / 4 * 4; y += 4)
        for (int x = 0; x + 8 <= L.Width / 4 * 4; x += 4) {
            int64_t s1 = 0, s2 = 0, Squares = 0, Products = 0;
            for (int v = y; v < y + 8; ++v)
                for (int u = x; u < x + 8; ++u) {
                    const int64_t a = Luma(A, u, v), b = Luma(B, u, v);
                    s1 += a;
                    s2 += b;
                    Squares += a * a + b * b;
                    Products += a * b;
                }
            const double Variances = double(Squares) * 64 - double(s1) * s1 - double(s2) * s2;
            const double Covariance = double(Products) * 64 - double(s1) * s2;
            WindowTotal += (2.0 * s1 * s2 + C1) * (2 * Covariance + C2) / ((double(s1) * s1 + double(s2) * s2 + C1) * (Variances + C2));
            ++Windows;
        }
    const double SSIM = WindowTotal / Windows;
    for (int Level = 0; Level <= int(DetectedCpuLevel()); ++Level) {
        QVERIFY(UseCpuLevel(CpuLevel(Level)));
        const FrameComparison Found = CompareFrames(L, A.data(), L, B.data());
        UseCpuLevel(DetectedCpuLevel());
        for (int p = 0; p < Count; ++p) {
            const PlaneComparison &C = Found.Plane[p], &E = Expected[p];
            const QByteArray Where = "level " + QByteArray::number(Level) + ", plane " + QByteArray::number(p);
            QVERIFY2(C.SquaredError == E.SquaredError && C.Differing == E.Differing && C.MaxDifference == E.MaxDifference
                         && C.MaxAt == E.MaxAt && C.Count == E.Count,
                     Where.constData());
        }
        QVERIFY2(std::abs(Found.LumaSSIM - SSIM) < 1e-12, qPrintable(QString::number(Found.LumaSSIM - SSIM)));
    }
}

QTEST_GUILESS_MAIN(TFrameCompareTest)
#include "tst_framecompare.moc"
