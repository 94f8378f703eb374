#include <QtTest>

#include <algorithm>
#include <random>
#include <vector>

#include "conversion_reference.h"
#include "kernels/cpulevel.h"
#include "convert/yuvconvert.h"

namespace {

struct Frame {
    int W = 0, H = 0, Format = YUV420;
    // Planes sized exactly, so that a conversion reading past them is caught by the sanitizers.
    std::vector<unsigned char> Y, U, V;
};

Frame RandomFrame(int W, int H, int Format, unsigned Seed)
{
    std::mt19937 Rng(Seed);
    std::uniform_int_distribution<int> Byte(0, 255);
    Frame F;
    F.W = W;
    F.H = H;
    F.Format = Format;
    const int C = ChromaPlaneSize(W, H, Format);
    F.Y.resize(W * H);
    F.U.resize(C);
    F.V.resize(C);
    for (auto *Plane : {&F.Y, &F.U, &F.V})
        for (auto &Sample : *Plane)
            Sample = static_cast<unsigned char>(Byte(Rng));
    return F;
}

// Straightforward per-pixel conversion: chroma addressed by the layout's rule, positions
// past the chroma plane read as neutral, rows written bottom first.
std::vector<unsigned char> ReferenceConvert(const Frame &F, PlaneMask Mask)
{
    std::vector<unsigned char> Out(3 * F.W * F.H);
    const int C = static_cast<int>(F.U.size());
    for (int i = 0; i < F.H; ++i) {
        for (int j = 0; j < F.W; ++j) {
            int k;
            if (F.Format == YUV444)
                k = i * F.W + j;
            else if (F.Format == YUV422)
                k = i * (F.W / 2) + j / 2;
            else
                k = (i / 2) * (F.W / 2) + j / 2;
            const int Y = Mask.Y ? F.Y[i * F.W + j] : 100;
            const int U = (Mask.U && k < C) ? F.U[k] : 128;
            const int V = (Mask.V && k < C) ? F.V[k] : 128;
            ReferencePixel(Y, U, V, &Out[3 * F.W * (F.H - 1 - i) + 3 * j]);
        }
    }
    return Out;
}

std::vector<unsigned char> Convert(const Frame &F, PlaneMask Mask)
{
    std::vector<unsigned char> Out(3 * F.W * F.H);
    ConvertYUVToRGB(F.Y.data(), F.U.data(), F.V.data(), F.W, F.H, F.Format, Mask, Out.data());
    return Out;
}

// One data row per conversion kernel this CPU can run, so each is held to the formula.
void AddKernelRows()
{
    QTest::addColumn<QString>("Kernel");
    for (const std::string &Name : SupportedConversionKernels())
        QTest::newRow(Name.c_str()) << QString::fromStdString(Name);
}

void UseKernel(const QString &Name)
{
    QVERIFY(UseConversionKernel(Name.toStdString()));
    QCOMPARE(QString::fromStdString(ConversionKernelInUse()), Name);
}

QByteArray Rgb(const unsigned char *p)
{
    return QByteArray::number(p[0]) + "," + QByteArray::number(p[1]) + "," + QByteArray::number(p[2]);
}

} // namespace

class TestYUVConvert : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void kernelSelection();
    void frameGeometry_data();
    void frameGeometry();
    void everyTripleMatchesFormula_data();
    void everyTripleMatchesFormula();
    void knownValues_data();
    void knownValues();
    void chromaSharing();
    void chromaPastPlaneIsNeutral();
    void wholeFrames_data();
    void wholeFrames();
    void roundingExceptionInEveryLayout_data();
    void roundingExceptionInEveryLayout();
};

void TestYUVConvert::cleanup()
{
    UseConversionKernel(std::string());
}

void TestYUVConvert::kernelSelection()
{
    const std::vector<std::string> Names = SupportedConversionKernels();
    QVERIFY(!Names.empty());
    QCOMPARE(Names.back(), std::string("portable"));
    QCOMPARE(ConversionKernelInUse(), Names.front());
    QVERIFY(!UseConversionKernel("no such kernel"));
    QCOMPARE(ConversionKernelInUse(), Names.front());

    // A kernel chosen by name sets the level every dispatcher obeys, and only a level the
    // CPU runs can be chosen.
    QCOMPARE(CpuLevelInUse(), DetectedCpuLevel());
    QVERIFY(UseConversionKernel("portable"));
    QCOMPARE(CpuLevelInUse(), CpuLevel::Portable);
    QVERIFY(!UseCpuLevel(CpuLevel(int(DetectedCpuLevel()) + 1)));
    QCOMPARE(CpuLevelInUse(), CpuLevel::Portable);
    QVERIFY(UseConversionKernel(""));
    QCOMPARE(CpuLevelInUse(), DetectedCpuLevel());
    QCOMPARE(ConversionKernelInUse(), Names.front());
}

void TestYUVConvert::frameGeometry_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("Format");
    QTest::addColumn<int>("Chroma");
    QTest::addColumn<int>("Frame");
    QTest::newRow("176x144 420") << 176 << 144 << int(YUV420) << 6336 << 38016;
    QTest::newRow("175x144 420") << 175 << 144 << int(YUV420) << 6300 << 37800;
    QTest::newRow("176x144 422") << 176 << 144 << int(YUV422) << 12672 << 50688;
    QTest::newRow("1920x1080 444") << 1920 << 1080 << int(YUV444) << 2073600 << 6220800;
    QTest::newRow("5x2 420") << 5 << 2 << int(YUV420) << 2 << 14;
    QTest::newRow("3x1 422") << 3 << 1 << int(YUV422) << 1 << 5;
}

void TestYUVConvert::frameGeometry()
{
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(int, Format);
    QFETCH(int, Chroma);
    QFETCH(int, Frame);
    QCOMPARE(ChromaPlaneSize(W, H, Format), Chroma);
    QCOMPARE(FrameSize(W, H, Format), Frame);
}

void TestYUVConvert::everyTripleMatchesFormula_data()
{
    AddKernelRows();
}

// All 16,777,216 (Y, U, V) triples, 256 frames of 256 x 256 pixels in 4:4:4 with U along
// the rows and V down the columns.
void TestYUVConvert::everyTripleMatchesFormula()
{
    QFETCH(QString, Kernel);
    UseKernel(Kernel);
    Frame F;
    F.W = 256;
    F.H = 256;
    F.Format = YUV444;
    F.Y.resize(256 * 256);
    F.U.resize(256 * 256);
    F.V.resize(256 * 256);
    for (int i = 0; i < 256; ++i) {
        for (int j = 0; j < 256; ++j) {
            F.U[i * 256 + j] = static_cast<unsigned char>(j);
            F.V[i * 256 + j] = static_cast<unsigned char>(i);
        }
    }
    std::vector<unsigned char> Out(3 * 256 * 256);
    for (int Y = 0; Y < 256; ++Y) {
        std::fill(F.Y.begin(), F.Y.end(), static_cast<unsigned char>(Y));
        ConvertYUVToRGB(F.Y.data(), F.U.data(), F.V.data(), 256, 256, YUV444, PlaneMask(), Out.data());
        for (int V = 0; V < 256; ++V) {
            for (int U = 0; U < 256; ++U) {
                unsigned char Expected[3];
                ReferencePixel(Y, U, V, Expected);
                const unsigned char *pGot = &Out[3 * (256 * (255 - V) + U)];
                if (memcmp(pGot, Expected, 3) != 0)
                    QFAIL(qPrintable(QString("Y=%1 U=%2 V=%3: got %4, expected %5")
                                         .arg(Y).arg(U).arg(V)
                                         .arg(QString(Rgb(pGot)), QString(Rgb(Expected)))));
            }
        }
    }
}

void TestYUVConvert::knownValues_data()
{
    QTest::addColumn<int>("Y");
    QTest::addColumn<int>("U");
    QTest::addColumn<int>("V");
    QTest::addColumn<bool>("YOn");
    QTest::addColumn<bool>("UOn");
    QTest::addColumn<bool>("VOn");
    QTest::addColumn<QByteArray>("Expected");
    QTest::newRow("neutral grey") << 100 << 128 << 128 << true << true << true << QByteArray("100,100,100");
    QTest::newRow("black") << 0 << 128 << 128 << true << true << true << QByteArray("0,0,0");
    QTest::newRow("white") << 255 << 128 << 128 << true << true << true << QByteArray("255,255,255");
    QTest::newRow("truncated, not rounded") << 100 << 130 << 130 << true << true << true << QByteArray("102,97,103");
    QTest::newRow("slightly negative is 0") << 76 << 85 << 255 << true << true << true << QByteArray("254,0,0");
    QTest::newRow("above 255 clamps") << 255 << 128 << 255 << true << true << true << QByteArray("255,163,255");
    QTest::newRow("rounding order of G") << 95 << 30 << 238 << true << true << true << QByteArray("249,49,0");
    QTest::newRow("Y off") << 200 << 50 << 200 << false << true << true << QByteArray("201,75,0");
    QTest::newRow("U and V off") << 200 << 50 << 200 << true << false << false << QByteArray("200,200,200");
    QTest::newRow("all off") << 7 << 50 << 200 << false << false << false << QByteArray("100,100,100");
}

void TestYUVConvert::knownValues()
{
    QFETCH(int, Y);
    QFETCH(int, U);
    QFETCH(int, V);
    QFETCH(bool, YOn);
    QFETCH(bool, UOn);
    QFETCH(bool, VOn);
    QFETCH(QByteArray, Expected);
    const unsigned char y = static_cast<unsigned char>(Y), u = static_cast<unsigned char>(U),
                        v = static_cast<unsigned char>(V);
    unsigned char Out[3];
    PlaneMask Mask;
    Mask.Y = YOn;
    Mask.U = UOn;
    Mask.V = VOn;
    ConvertYUVToRGB(&y, &u, &v, 1, 1, YUV444, Mask, Out);
    QCOMPARE(Rgb(Out), Expected);
}

// Which chroma sample each pixel takes, and the bottom-row-first layout: chroma samples
// are neutral except for distinct U values, so that R = G = ... tells the index apart by B.
void TestYUVConvert::chromaSharing()
{
    // 2 x 2 in 4:2:0: one U and one V for all four pixels.
    {
        const unsigned char Y[4] = {10, 20, 30, 40}, U = 200, V = 60;
        unsigned char Out[12];
        ConvertYUVToRGB(Y, &U, &V, 2, 2, YUV420, PlaneMask(), Out);
        for (int p = 0; p < 4; ++p) {
            const int Row = 1 - p / 2, Col = p % 2; // buffer pixel p: bottom row first
            unsigned char Expected[3];
            ReferencePixel(Y[Row * 2 + Col], U, V, Expected);
            QCOMPARE(Rgb(Out + 3 * p), Rgb(Expected));
        }
        // Top-left pixel of the picture sits at bytes 6..8, bottom-left at 0..2.
        unsigned char TopLeft[3], BottomLeft[3];
        ReferencePixel(10, U, V, TopLeft);
        ReferencePixel(30, U, V, BottomLeft);
        QCOMPARE(Rgb(Out + 6), Rgb(TopLeft));
        QCOMPARE(Rgb(Out + 0), Rgb(BottomLeft));
    }
    // 4 x 2 in 4:2:2: samples 0, 0, 1, 1 in row 0 and 2, 2, 3, 3 in row 1.
    {
        const unsigned char Y[8] = {100, 100, 100, 100, 100, 100, 100, 100};
        const unsigned char U[4] = {130, 150, 170, 190}, V[4] = {128, 128, 128, 128};
        unsigned char Out[24];
        ConvertYUVToRGB(Y, U, V, 4, 2, YUV422, PlaneMask(), Out);
        const int Expected[2][4] = {{0, 0, 1, 1}, {2, 2, 3, 3}};
        for (int Row = 0; Row < 2; ++Row) {
            for (int Col = 0; Col < 4; ++Col) {
                unsigned char Want[3];
                ReferencePixel(100, U[Expected[Row][Col]], 128, Want);
                QCOMPARE(Rgb(Out + 3 * (4 * (1 - Row) + Col)), Rgb(Want));
            }
        }
    }
}

// With odd sizes the subsampled index rule reaches past the chroma plane; those pixels
// must show neutral chroma, never bytes from beyond the frame.
void TestYUVConvert::chromaPastPlaneIsNeutral()
{
    // 4:2:0 at 5 x 2: C = 2, the last column of both rows indexes sample 2.
    const unsigned char Y[10] = {50, 50, 50, 50, 50, 50, 50, 50, 50, 50};
    const unsigned char U[2] = {250, 250}, V[2] = {10, 10};
    unsigned char Out[30];
    ConvertYUVToRGB(Y, U, V, 5, 2, YUV420, PlaneMask(), Out);
    for (int Row = 0; Row < 2; ++Row)
        QCOMPARE(Rgb(Out + 3 * (5 * Row + 4)), QByteArray("50,50,50"));
    // 4:2:2 at 3 x 1: C = 1, column 2 indexes sample 1.
    const unsigned char Y3[3] = {80, 80, 80}, U3 = 250, V3 = 10;
    unsigned char Out3[9];
    ConvertYUVToRGB(Y3, &U3, &V3, 3, 1, YUV422, PlaneMask(), Out3);
    QCOMPARE(Rgb(Out3 + 6), QByteArray("80,80,80"));
}

const char *const FormatNames[] = {"420", "422", "444"};

void TestYUVConvert::wholeFrames_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("Format");
    // Odd sizes, widths around the vector kernels' blocks of 16, 32 and 64 pixels, a width
    // past the 2048-pixel segments in which rows are converted, and 4K, even and odd.
    const QList<QPair<int, int>> Sizes = {{176, 144}, {175, 144}, {175, 145}, {5, 2}, {1, 1},
                                          {3, 1}, {67, 33}, {63, 3}, {64, 2}, {129, 5},
                                          {2053, 3}, {1920, 1080}, {3840, 2160}, {3841, 2161}};
    for (const auto &S : Sizes)
        for (int Format = YUV420; Format <= YUV444; ++Format)
            QTest::addRow("%dx%d %s", S.first, S.second, FormatNames[Format]) << S.first << S.second << Format;
}

// Random frames of every layout and size, with each of the eight mask combinations, through
// every kernel against one reference picture.
void TestYUVConvert::wholeFrames()
{
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(int, Format);
    const Frame F = RandomFrame(W, H, Format, static_cast<unsigned>(W * 7919 + H * 31 + Format));
    std::vector<unsigned char> Got(3 * size_t(W) * H);
    for (int Bits = 0; Bits < 8; ++Bits) {
        PlaneMask Mask;
        Mask.Y = Bits & 1;
        Mask.U = Bits & 2;
        Mask.V = Bits & 4;
        const std::vector<unsigned char> Expected = ReferenceConvert(F, Mask);
        for (const std::string &Kernel : SupportedConversionKernels()) {
            QVERIFY(UseConversionKernel(Kernel));
            // Every byte starts out wrong, so a byte the conversion skips shows.
            std::transform(Expected.begin(), Expected.end(), Got.begin(),
                           [](unsigned char b) { return static_cast<unsigned char>(~b); });
            ConvertYUVToRGB(F.Y.data(), F.U.data(), F.V.data(), W, H, Format, Mask, Got.data());
            if (Got != Expected) {
                const auto Diff = std::mismatch(Got.begin(), Got.end(), Expected.begin());
                const long Byte = Diff.first - Got.begin();
                QFAIL(qPrintable(QString("%1, mask %2: first difference at byte %3 (pixel %4)")
                                     .arg(QString::fromStdString(Kernel)).arg(Bits).arg(Byte).arg(Byte / 3)));
            }
        }
    }
}

void TestYUVConvert::roundingExceptionInEveryLayout_data()
{
    QTest::addColumn<QString>("Kernel");
    QTest::addColumn<int>("Format");
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    // A small picture, and one just over 16 MiB of output, which is streamed out.
    const QPair<int, int> Sizes[] = {{131, 7}, {2053, 2725}};
    for (const std::string &Kernel : SupportedConversionKernels())
        for (int Format = YUV420; Format <= YUV444; ++Format)
            for (const auto &S : Sizes)
                QTest::addRow("%s %s %dx%d", Kernel.c_str(), FormatNames[Format], S.first, S.second)
                    << QString::fromStdString(Kernel) << Format << S.first << S.second;
}

// (U, V) = (30, 238) is the one chroma pair whose green depends on Y through the double
// rounding: every layout, block position and partial block must get it right, also where
// the output is streamed and the repair must come before the bytes leave.
void TestYUVConvert::roundingExceptionInEveryLayout()
{
    QFETCH(QString, Kernel);
    QFETCH(int, Format);
    QFETCH(int, W);
    QFETCH(int, H);
    UseKernel(Kernel);
    Frame F = RandomFrame(W, H, Format, 95);
    for (size_t k = 0; k < F.U.size(); ++k) {
        if (k % 5 != 3) {
            F.U[k] = 30;
            F.V[k] = 238;
        }
    }
    QCOMPARE(Convert(F, PlaneMask()), ReferenceConvert(F, PlaneMask()));
}

QTEST_GUILESS_MAIN(TestYUVConvert)
#include "tst_yuvconvert.moc"
