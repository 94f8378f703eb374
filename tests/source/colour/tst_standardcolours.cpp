// The standard colour choices: every 8-bit triple and the 10-bit triples through every
// kernel against the equations in doubles, the integer forms' bounds, and whole frames of
// every layout against a per-pixel reading of the layout's rules.

#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <random>

#include "convert/frameconvert.h"
#include "layout_reference.h"
#include "standard_reference.h"
#include "colour/standardcolours.h"
#include "kernels/kerneltable.h"
#include "kernels/standardrow.h"

namespace {

const int StandardChoices[] = {BT601Limited, BT601Full, BT709Limited, BT709Full, BT2020Limited, BT2020Full};

struct KernelRow {
    std::string Name;
    StandardRowConverter Convert;
};

std::vector<KernelRow> EveryKernel()
{
    std::vector<KernelRow> Rows;
    for (const std::string &Name : SupportedConversionKernels()) {
        UseConversionKernel(Name);
        Rows.push_back({Name, Kernels().StandardRow});
    }
    UseConversionKernel("");
    return Rows;
}

// Every Y of the depth, for (U, V) pairs on a grid of that step, through every kernel; empty
// when each gives the reference, otherwise the first triple that did not. 8-bit samples go
// as bytes in two rows sharing chroma by pairs of pixels (the second row's luma reversed),
// 10-bit ones as words in one row with a chroma sample per pixel.
template <typename Sample>
QString EveryLumaAgainstReference(int Colours, int Bits, int ChromaStep)
{
    const StandardColours C = MakeStandardColours(Colours, Bits);
    const ReferenceColours R = ReferenceColoursOf(Colours, Bits);
    const std::vector<KernelRow> Kernels = EveryKernel();
    const int Count = 1 << Bits;
    const bool Paired = Bits == 8;
    std::vector<Sample> Y(Count), Reversed(Count), U(Count), V(Count);
    std::vector<double> Values(3 * size_t(Count));
    std::vector<uint8_t> Out[2] = {std::vector<uint8_t>(3 * size_t(Count)), std::vector<uint8_t>(3 * size_t(Count))};
    for (int i = 0; i < Count; ++i) {
        Y[i] = static_cast<Sample>(i);
        Reversed[i] = static_cast<Sample>(Count - 1 - i);
    }
    StandardRows Rows;
    Rows.Y[0] = Y.data();
    Rows.Y[1] = Reversed.data();
    Rows.U = U.data();
    Rows.V = V.data();
    Rows.Out[0] = Out[0].data();
    Rows.Out[1] = Out[1].data();
    Rows.Rows = Paired ? 2 : 1;
    Rows.Shift = Paired ? 1 : 0;
    Rows.N = Count;
    Rows.Words = sizeof(Sample) == 2;
    for (int u = 0; u < Count; u += ChromaStep) {
        for (int v = 0; v < Count; v += ChromaStep) {
            std::fill(U.begin(), U.end(), Sample(u));
            std::fill(V.begin(), V.end(), Sample(v));
            for (int i = 0; i < Count; ++i)
                ReferenceStandardValues(R, i, u, v, &Values[3 * size_t(i)]);
            for (const KernelRow &K : Kernels) {
                K.Convert(C, Rows);
                for (int r = 0; r < Rows.Rows; ++r) {
                    for (int i = 0; i < 3 * Count; ++i) {
                        const int Pixel = r ? Count - 1 - i / 3 : i / 3, Channel = i % 3;
                        const double Value = Values[3 * size_t(Pixel) + Channel];
                        if (!RoundsTo(Value, Out[r][i]))
                            return QString("%1: Y %2, U %3, V %4, channel %5: got %6 for %7")
                                .arg(QString::fromStdString(K.Name)).arg(Pixel).arg(u).arg(v).arg(Channel)
                                .arg(Out[r][i]).arg(Value, 0, 'f', 9);
                    }
                }
            }
        }
    }
    return QString();
}

// The 10-bit triples whose value in some channel lies within Distance of a rounding edge
// (ties included), found from the reference alone: the value is a * Y + b(U, V) with a the
// same for every channel, so for each (U, V) and channel the Y nearest an edge is a search
// among the fractions of a * Y, sorted once.
std::vector<std::array<int, 3>> TenBitTriplesNearEdges(int Colours, double Distance)
{
    const ReferenceColours R = ReferenceColoursOf(Colours, 10);
    double Zero[3], One[3];
    ReferenceStandardValues(R, 0, 512, 512, Zero);
    ReferenceStandardValues(R, 1, 512, 512, One);
    const double Slope = One[0] - Zero[0];
    std::vector<std::pair<double, int>> Fractions;
    for (int Y = 0; Y < 1024; ++Y)
        Fractions.push_back({Slope * Y - std::floor(Slope * Y), Y});
    std::sort(Fractions.begin(), Fractions.end());
    std::vector<std::array<int, 3>> Triples;
    for (int U = 0; U < 1024; ++U) {
        for (int V = 0; V < 1024; ++V) {
            double Base[3];
            ReferenceStandardValues(R, 0, U, V, Base);
            for (int c = 0; c < 3; ++c) {
                // Y with Slope * Y + Base[c] nearest to a half: its fraction nearest Target.
                const double Target = 0.5 - (Base[c] - std::floor(Base[c]));
                const double Wanted = Target - std::floor(Target);
                const auto At = std::lower_bound(Fractions.begin(), Fractions.end(), std::pair{Wanted, -1});
                for (auto It : {At == Fractions.begin() ? Fractions.end() - 1 : At - 1,
                                At == Fractions.end() ? Fractions.begin() : At}) {
                    double Values[3];
                    ReferenceStandardValues(R, It->second, U, V, Values);
                    const double Fraction = Values[c] - std::floor(Values[c]);
                    if (std::fabs(Fraction - 0.5) < Distance && Values[c] > -1 && Values[c] < 256)
                        Triples.push_back({It->second, U, V});
                }
            }
        }
    }
    return Triples;
}

} // namespace

class TestStandardColours : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void listAndParts();
    void fastFormStaysInItsIntegersAndWindow();
    void knownColours_data();
    void knownColours();
    void everyEightBitTriple_data();
    void everyEightBitTriple();
    void tenBitTriples_data();
    void tenBitTriples();
    void tenBitTriplesNearRoundingEdges_data();
    void tenBitTriplesNearRoundingEdges();
    void wholeFrames_data();
    void wholeFrames();
    void classicChoiceKeepsTheClassicBytes();
};

void TestStandardColours::cleanup()
{
    UseConversionKernel("");
}

void TestStandardColours::listAndParts()
{
    QCOMPARE(QString(ColourChoiceNames[ClassicColours]), QString("BT.601 full (classic)"));
    QCOMPARE(KnownColours(-1), int(ClassicColours));
    QCOMPARE(KnownColours(ColourChoiceCount), int(ClassicColours));
    for (int Colours : StandardChoices) {
        QVERIFY(IsStandardColours(Colours));
        QCOMPARE(ColoursOf(MatrixOf(Colours), RangeOf(Colours)), Colours);
    }
    QVERIFY(!IsStandardColours(ClassicColours));
    QCOMPARE(ColoursOf(MatrixOf(ClassicColours), RangeOf(ClassicColours)), int(BT601Full));
}

// The fast form sums in 32 bits: its largest and smallest totals over the corners of the
// samples' ranges (the form is linear) must fit, with the window added and with the vector
// kernels' edge-test folds in the offsets. Its error, the total against the exact value at
// the same scale, is linear too, and must lie within the window and within the channel's
// error interval at every corner.
void TestStandardColours::fastFormStaysInItsIntegersAndWindow()
{
    using Wide = __int128;
    for (int Bits : {8, 10, 12, 16}) {
        for (int Colours : StandardChoices) {
            const StandardColours C = MakeStandardColours(Colours, Bits);
            const EdgeTest Edge = EdgeTestOf(C);
            for (int c = 0; c < 3; ++c) {
                QVERIFY(-C.Window <= C.ErrorLow[c] && C.ErrorLow[c] <= C.ErrorHigh[c] && C.ErrorHigh[c] <= C.Window);
                for (int Corner = 0; Corner < 8; ++Corner) {
                    const int64_t Y = Corner & 1 ? C.MaxSample : 0, U = Corner & 2 ? C.MaxSample : 0,
                                  V = Corner & 4 ? C.MaxSample : 0;
                    const QString Where = QString("%1 bits, choice %2, channel %3, corner %4")
                                              .arg(Bits).arg(Colours).arg(c).arg(Corner);
                    const int64_t Products = int64_t(C.Luma) * Y + int64_t(C.U[c]) * U + int64_t(C.V[c]) * V;
                    const int64_t X = int64_t(C.Offset[c]) + Products, Folded = int64_t(Edge.Offset[c]) + Products;
                    QVERIFY2(X + C.Window < INT32_MAX && X - C.Window > INT32_MIN && Folded < INT32_MAX &&
                                 Folded > INT32_MIN,
                             qPrintable(Where));
                    // Both sides times 2 * Den.
                    const Wide Num = Wide(C.LumaNum) * (Y - C.LumaOffset) + Wide(C.UNum[c]) * (U - C.ChromaOffset) +
                                     Wide(C.VNum[c]) * (V - C.ChromaOffset);
                    const Wide Exact = (2 * Num + C.Den) * (Wide(1) << StandardColours::FractionBits);
                    const Wide TwiceDen = 2 * Wide(C.Den), Error = Wide(X) * TwiceDen - Exact;
                    QVERIFY2((Error < 0 ? -Error : Error) < Wide(C.Window) * TwiceDen, qPrintable(Where));
                    QVERIFY2(Error > Wide(C.ErrorLow[c] - 1) * TwiceDen && Error < Wide(C.ErrorHigh[c] + 1) * TwiceDen,
                             qPrintable(Where));
                }
            }
        }
    }
}

// Fixed points of the equations, by hand from H.273.
void TestStandardColours::knownColours_data()
{
    QTest::addColumn<int>("Colours");
    QTest::addColumn<int>("Bits");
    QTest::addColumn<QList<int>>("YUV");
    QTest::addColumn<QList<int>>("RGB");
    QTest::newRow("limited black") << int(BT709Limited) << 8 << QList<int>{16, 128, 128} << QList<int>{0, 0, 0};
    QTest::newRow("limited white") << int(BT709Limited) << 8 << QList<int>{235, 128, 128} << QList<int>{255, 255, 255};
    QTest::newRow("limited below black") << int(BT601Limited) << 8 << QList<int>{0, 128, 128} << QList<int>{0, 0, 0};
    QTest::newRow("full white") << int(BT601Full) << 8 << QList<int>{255, 128, 128} << QList<int>{255, 255, 255};
    QTest::newRow("full grey 128") << int(BT2020Full) << 8 << QList<int>{128, 128, 128} << QList<int>{128, 128, 128};
    QTest::newRow("10-bit limited black") << int(BT2020Limited) << 10 << QList<int>{64, 512, 512} << QList<int>{0, 0, 0};
    QTest::newRow("10-bit limited white") << int(BT2020Limited) << 10 << QList<int>{940, 512, 512}
                                          << QList<int>{255, 255, 255};
    // BT.709 limited red: R = 255 * (47/219 + 1.5748 * 112/224) = 255.51, clamped;
    // G = 0.58 rounds up; B = -0.20 clamps.
    QTest::newRow("709 limited red") << int(BT709Limited) << 8 << QList<int>{63, 102, 240} << QList<int>{255, 1, 0};
    // 10-bit samples count at their depth: 255 * 9/876 = 2.62 gives 3, where the sample
    // narrowed to 8 bits first (18) would give 2.
    QTest::newRow("10-bit precision") << int(BT709Limited) << 10 << QList<int>{73, 512, 512} << QList<int>{3, 3, 3};
}

void TestStandardColours::knownColours()
{
    QFETCH(int, Colours);
    QFETCH(int, Bits);
    QFETCH(QList<int>, YUV);
    QFETCH(QList<int>, RGB);
    const StandardColours C = MakeStandardColours(Colours, Bits);
    const uint16_t Y = uint16_t(YUV[0]), U = uint16_t(YUV[1]), V = uint16_t(YUV[2]);
    for (const KernelRow &K : EveryKernel()) {
        uint8_t Out[3];
        StandardRows Rows;
        Rows.Y[0] = &Y;
        Rows.U = &U;
        Rows.V = &V;
        Rows.Out[0] = Out;
        Rows.N = 1;
        Rows.Words = true;
        K.Convert(C, Rows);
        QCOMPARE((QList<int>{Out[0], Out[1], Out[2]}), RGB);
    }
    uint8_t Exact[3];
    StandardPixel(C, Y, U, V, Exact);
    QCOMPARE((QList<int>{Exact[0], Exact[1], Exact[2]}), RGB);
}

void TestStandardColours::everyEightBitTriple_data()
{
    QTest::addColumn<int>("Colours");
    for (int Colours : StandardChoices)
        QTest::newRow(ColourChoiceNames[Colours]) << Colours;
}

// All 16,777,216 triples of each choice through every kernel. The sanitizer build takes a
// grid of them: the proof is the optimised build's.
void TestStandardColours::everyEightBitTriple()
{
    QFETCH(int, Colours);
#ifdef OSTREL_SANITIZED_BUILD
    const int Step = 15;
#else
    const int Step = 1;
#endif
    const QString Failure = EveryLumaAgainstReference<uint8_t>(Colours, 8, Step);
    QVERIFY2(Failure.isEmpty(), qPrintable(Failure));
}

void TestStandardColours::tenBitTriples_data()
{
    everyEightBitTriple_data();
}

// Every 10-bit Y for a grid of (U, V) pairs; OSTREL_EVERY_TEN_BIT_TRIPLE=1 takes all 2^30.
void TestStandardColours::tenBitTriples()
{
    QFETCH(int, Colours);
#ifdef OSTREL_SANITIZED_BUILD
    int Step = 97;
#else
    int Step = 7;
#endif
    if (qEnvironmentVariableIntValue("OSTREL_EVERY_TEN_BIT_TRIPLE") == 1)
        Step = 1;
    const QString Failure = EveryLumaAgainstReference<uint16_t>(Colours, 10, Step);
    QVERIFY2(Failure.isEmpty(), qPrintable(Failure));
}

void TestStandardColours::tenBitTriplesNearRoundingEdges_data()
{
    everyEightBitTriple_data();
}

// The 10-bit triples a fast form is likeliest to round the wrong way, as single pixels of
// words through every kernel.
void TestStandardColours::tenBitTriplesNearRoundingEdges()
{
    QFETCH(int, Colours);
    const StandardColours C = MakeStandardColours(Colours, 10);
    const ReferenceColours R = ReferenceColoursOf(Colours, 10);
    const std::vector<std::array<int, 3>> Triples = TenBitTriplesNearEdges(Colours, 1e-5);
    QVERIFY2(Triples.size() > 1000, qPrintable(QString::number(Triples.size())));
    const int N = int(Triples.size());
    std::vector<uint16_t> Y(N), U(N), V(N);
    for (int i = 0; i < N; ++i) {
        Y[i] = uint16_t(Triples[i][0]);
        U[i] = uint16_t(Triples[i][1]);
        V[i] = uint16_t(Triples[i][2]);
    }
    std::vector<uint8_t> Out(3 * size_t(N));
    StandardRows Rows;
    Rows.Y[0] = Y.data();
    Rows.U = U.data();
    Rows.V = V.data();
    Rows.Out[0] = Out.data();
    Rows.N = N;
    Rows.Words = true;
    for (const KernelRow &K : EveryKernel()) {
        K.Convert(C, Rows);
        for (int i = 0; i < N; ++i) {
            double Values[3];
            ReferenceStandardValues(R, Y[i], U[i], V[i], Values);
            for (int c = 0; c < 3; ++c)
                QVERIFY2(RoundsTo(Values[c], Out[3 * size_t(i) + c]),
                         qPrintable(QString("%1: Y %2, U %3, V %4, channel %5: got %6 for %7")
                                        .arg(QString::fromStdString(K.Name)).arg(Y[i]).arg(U[i]).arg(V[i]).arg(c)
                                        .arg(Out[3 * size_t(i) + c]).arg(Values[c], 0, 'f', 9)));
        }
    }
}

void TestStandardColours::wholeFrames_data()
{
    QTest::addColumn<int>("Format");
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("Colours");
    for (int Format = 0; Format < YUVFormatCount; ++Format) {
        const QByteArray Name = Layouts[Format].Name;
        const int Colours = StandardChoices[Format % 6];
        for (const QSize &Size : {QSize(1, 1), QSize(5, 2), QSize(175, 145), QSize(2051, 3), QSize(16384, 3)})
            QTest::newRow(Name + QByteArray(" %1x%2").replace("%1", QByteArray::number(Size.width()))
                                     .replace("%2", QByteArray::number(Size.height())))
                << Format << Size.width() << Size.height() << Colours;
    }
}

// Frames at awkward sizes, with every mask at the smaller ones, through every kernel.
void TestStandardColours::wholeFrames()
{
    QFETCH(int, Format);
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(int, Colours);
    const FrameLayout L = MakeFrameLayout(W, H, Format);
    const Geometry G = GeometryOf(W, H, Format, ChromaRounding::Down);
    const Bytes F = RandomFrame(G, unsigned(W * 31 + H * 7 + Format));
    const ReferenceColours R = ReferenceColoursOf(Colours, SampleBits(Format));
    Bytes Got(3 * size_t(W) * H);
    for (const std::string &Kernel : SupportedConversionKernels()) {
        QVERIFY(UseConversionKernel(Kernel));
        for (int Bits = W * H > 100000 ? 7 : 0; Bits < 8; ++Bits) {
            std::fill(Got.begin(), Got.end(), 0xA5);
            ConvertFrameToRGB(L, F.data(), MaskOf(Bits), Colours, Got.data());
            // RGB layouts take no matrix, whatever the choice.
            if (IsRGBLayout(Format)) {
                QVERIFY(Got == ReferenceConvert(G, F, MaskOf(Bits)));
                continue;
            }
            QString Failure;
            VisitReferenceSamples(G, F, MaskOf(Bits), true, [&](int Y, int U, int V, size_t At) {
                double Values[3];
                ReferenceStandardValues(R, Y, U, V, Values);
                for (int c = 0; c < 3 && Failure.isEmpty(); ++c)
                    if (!RoundsTo(Values[c], Got[At + c]))
                        Failure = QString("%1, mask %2: byte %3 is %4 for %5")
                                      .arg(QString::fromStdString(Kernel)).arg(Bits).arg(At + c)
                                      .arg(Got[At + c]).arg(Values[c], 0, 'f', 6);
            });
            QVERIFY2(Failure.isEmpty(), qPrintable(Failure));
        }
    }
}

// The classic choice goes on through the classic formula, byte for byte.
void TestStandardColours::classicChoiceKeepsTheClassicBytes()
{
    for (int Format = 0; Format < YUVFormatCount; ++Format) {
        const FrameLayout L = MakeFrameLayout(37, 11, Format);
        const Geometry G = GeometryOf(37, 11, Format, ChromaRounding::Down);
        const Bytes F = RandomFrame(G, unsigned(Format));
        Bytes Got(3 * 37 * 11);
        ConvertFrameToRGB(L, F.data(), PlaneMask(), ClassicColours, Got.data());
        QVERIFY(Got == ReferenceConvert(G, F, PlaneMask()));
    }
}

QTEST_GUILESS_MAIN(TestStandardColours)
#include "tst_standardcolours.moc"
