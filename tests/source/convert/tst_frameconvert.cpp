// Frames of the 10-bit, semi-planar, packed and luma-only layouts and of every later one:
// their sizes, the narrowing of 10-bit words, whole frames through every kernel against a
// per-pixel reading of the layout's rules, and what a frame read short shows.

#include <QtTest>

#include <algorithm>
#include <random>

#include "convert/frameconvert.h"
#include "convert/streamedpicture.h"
#include "kernels/layoutrows.h"
#include "layout_reference.h"

namespace {

Bytes RandomBytes(size_t Count, unsigned Seed)
{
    std::mt19937 Rng(Seed);
    Bytes B(Count);
    for (auto &Byte : B)
        Byte = static_cast<unsigned char>(Rng());
    return B;
}

// Empty when equal; otherwise where the first difference lies.
QString FirstDifference(const Bytes &Got, const Bytes &Expected, int W)
{
    if (Got == Expected)
        return QString();
    const auto Diff = std::mismatch(Got.begin(), Got.end(), Expected.begin());
    const long Pixel = long(Diff.first - Got.begin()) / 3;
    return QString("first difference at output pixel %1 (column %2, output row %3): got %4, expected %5")
        .arg(Pixel).arg(Pixel % W).arg(Pixel / W).arg(*Diff.first).arg(*Diff.second);
}

// Converts frame F with the mask Bits through every kernel; empty when each gives the
// reference picture, otherwise which kernel differed and where.
QString EveryKernelAgainstReference(const FrameLayout &L, const Geometry &G, const Bytes &F, int Bits)
{
    const Bytes Expected = ReferenceConvert(G, F, MaskOf(Bits));
    Bytes Got(Expected.size());
    for (const std::string &Kernel : SupportedConversionKernels()) {
        if (!UseConversionKernel(Kernel))
            return QString("kernel %1 refused").arg(QString::fromStdString(Kernel));
        // Every byte starts out wrong, so a byte the conversion skips shows. A plain loop,
        // as iterators cost more than the conversion itself in a debug build.
        for (size_t i = 0; i < Got.size(); ++i)
            Got.data()[i] = static_cast<unsigned char>(~Expected.data()[i]);
        ConvertFrameToRGB(L, F.data(), MaskOf(Bits), ClassicColours, Got.data());
        const QString Diff = FirstDifference(Got, Expected, L.Width);
        if (!Diff.isEmpty())
            return QString("%1, mask %2: %3").arg(QString::fromStdString(Kernel)).arg(Bits).arg(Diff);
    }
    return QString();
}

const char *const LayoutNames[] = {"420", "422", "444", "420p10", "422p10", "444p10",
                                   "nv12", "nv21", "yuyv", "uyvy", "400"};

const int NewLayouts[] = {YUV420P10, YUV422P10, YUV444P10, NV12, NV21, YUYV, UYVY, YUV400};

const char *NameOf(int Format)
{
    return IsLater(Format) ? Layouts[Format].FFmpegName : LayoutNames[Format];
}

} // namespace

class TestFrameConvert : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void narrowsEveryWord();
    void everyWordThroughTheConversion_data();
    void everyWordThroughTheConversion();
    void frameSizes_data();
    void frameSizes();
    void wholeFrames_data();
    void wholeFrames();
    void rgbRowTails_data();
    void rgbRowTails();
    void rgbStreamedRows_data();
    void rgbStreamedRows();
    void roundingException_data();
    void roundingException();
    void shortFrameReadsBlackAndNeutral_data();
    void shortFrameReadsBlackAndNeutral();
    void laterRowsReadComponentsWhereTheyLie_data();
    void laterRowsReadComponentsWhereTheyLie();
};

void TestFrameConvert::cleanup()
{
    UseConversionKernel(std::string());
}

void TestFrameConvert::narrowsEveryWord()
{
    for (unsigned Word = 0; Word <= 0xffff; ++Word) {
        const unsigned Expected = std::min(255u, (Word + 2) >> 2);
        if (NarrowTenBit(static_cast<uint16_t>(Word)) != Expected)
            QFAIL(qPrintable(QString("word %1: got %2, expected %3")
                                 .arg(Word).arg(NarrowTenBit(static_cast<uint16_t>(Word))).arg(Expected)));
    }
}

void TestFrameConvert::everyWordThroughTheConversion_data()
{
    QTest::addColumn<int>("Format");
    QTest::addRow("444p10") << int(YUV444P10);
    QTest::addRow("gbrp10le") << int(GBRP10);
}

// A 256 x 256 frame of three planes of 10-bit words holds every word once in each plane, in
// a different order in each, so the vectorised narrowing of every kernel meets every word at
// every lane position it may take.
void TestFrameConvert::everyWordThroughTheConversion()
{
    QFETCH(int, Format);
    const Geometry G = GeometryOf(256, 256, Format, ChromaRounding::Down);
    Bytes F(G.FrameBytes);
    for (unsigned i = 0; i < 65536; ++i) {
        const unsigned Words[3] = {i, 65535 - i, (i * 40503u) & 0xffff};
        for (int Plane = 0; Plane < 3; ++Plane) {
            F[2 * (Plane * 65536 + i)] = Words[Plane] & 0xff;
            F[2 * (Plane * 65536 + i) + 1] = Words[Plane] >> 8;
        }
    }
    const QString Diff = EveryKernelAgainstReference(MakeFrameLayout(256, 256, Format), G, F, 7);
    QVERIFY2(Diff.isEmpty(), qPrintable(Diff));
}

void TestFrameConvert::frameSizes_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("Format");
    QTest::addColumn<bool>("Up");
    QTest::addColumn<int>("ChromaSamples");
    QTest::addColumn<int>("FrameBytes");

    QTest::newRow("420p10 176x144") << 176 << 144 << int(YUV420P10) << false << 6336 << 76032;
    QTest::newRow("420p10 175x145") << 175 << 145 << int(YUV420P10) << false << 6343 << 76122;
    QTest::newRow("420p10 175x145 up") << 175 << 145 << int(YUV420P10) << true << 6424 << 76446;
    QTest::newRow("420p10 1x1") << 1 << 1 << int(YUV420P10) << false << 0 << 2;
    QTest::newRow("420p10 1x1 up") << 1 << 1 << int(YUV420P10) << true << 1 << 6;
    QTest::newRow("422p10 175x145") << 175 << 145 << int(YUV422P10) << false << 12687 << 101498;
    QTest::newRow("422p10 175x145 up") << 175 << 145 << int(YUV422P10) << true << 12760 << 101790;
    QTest::newRow("444p10 175x145") << 175 << 145 << int(YUV444P10) << false << 25375 << 152250;
    QTest::newRow("444p10 175x145 up") << 175 << 145 << int(YUV444P10) << true << 25375 << 152250;
    QTest::newRow("420 175x145 up") << 175 << 145 << int(YUV420) << true << 6424 << 38223;
    QTest::newRow("422 175x145 up") << 175 << 145 << int(YUV422) << true << 12760 << 50895;
    QTest::newRow("nv12 176x144") << 176 << 144 << int(NV12) << false << 6336 << 38016;
    QTest::newRow("nv12 175x145") << 175 << 145 << int(NV12) << false << 6343 << 38061;
    QTest::newRow("nv21 5x2") << 5 << 2 << int(NV21) << false << 2 << 14;
    QTest::newRow("yuyv 176x144") << 176 << 144 << int(YUYV) << false << 12672 << 50688;
    QTest::newRow("yuyv 175x145") << 175 << 145 << int(YUYV) << false << 12760 << 51040;
    QTest::newRow("uyvy 3x1") << 3 << 1 << int(UYVY) << false << 2 << 8;
    QTest::newRow("uyvy 1x1") << 1 << 1 << int(UYVY) << false << 1 << 4;
    QTest::newRow("400 175x145") << 175 << 145 << int(YUV400) << false << 0 << 25375;
    QTest::newRow("400 1x1 up") << 1 << 1 << int(YUV400) << true << 0 << 1;
    // The later layouts size their planes as FFmpeg does, rounded up, in raw files too.
    QTest::newRow("p010 175x145") << 175 << 145 << int(P010) << false << 6424 << 76446;
    QTest::newRow("yv12 175x145") << 175 << 145 << int(YV12) << false << 6424 << 38223;
    QTest::newRow("yuv411p 175x145") << 175 << 145 << int(YUV411) << false << 6380 << 38135;
    QTest::newRow("yuv440p 175x145") << 175 << 145 << int(YUV440) << false << 12775 << 50925;
    QTest::newRow("yuva444p 7x5") << 7 << 5 << int(YUVA444) << false << 35 << 140;
    QTest::newRow("yuv444p16le 16384x16384") << 16384 << 16384 << int(YUV444P16) << false << 268435456
                                             << 1610612736;
    QTest::newRow("v210 1920x1080") << 1920 << 1080 << int(V210) << false << 1036800 << 5529600;
    QTest::newRow("v210 1280x720") << 1280 << 720 << int(V210) << false << 460800 << 2488320;
    QTest::newRow("v210 1x1") << 1 << 1 << int(V210) << false << 1 << 128;
    QTest::newRow("rgba 7x5") << 7 << 5 << int(RGBA) << false << 0 << 140;
    QTest::newRow("rgb24 7x5") << 7 << 5 << int(RGB24) << false << 0 << 105;
    QTest::newRow("gbrp10le 7x5") << 7 << 5 << int(GBRP10) << false << 0 << 210;
    QTest::newRow("gray16le 7x5") << 7 << 5 << int(GRAY16) << false << 0 << 70;
}

void TestFrameConvert::frameSizes()
{
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(int, Format);
    QFETCH(bool, Up);
    QFETCH(int, ChromaSamples);
    QFETCH(int, FrameBytes);
    const FrameLayout L = MakeFrameLayout(W, H, Format, Up ? ChromaRounding::Up : ChromaRounding::Down);
    QCOMPARE(L.Format, Format);
    QCOMPARE(L.Width, W);
    QCOMPARE(L.Height, H);
    QCOMPARE(L.ChromaSamples, ChromaSamples);
    QCOMPARE(L.FrameBytes, FrameBytes);
    if (!Up) {
        QCOMPARE(ChromaPlaneSize(W, H, Format), ChromaSamples);
        QCOMPARE(FrameSize(W, H, Format), FrameBytes);
    }
}

void TestFrameConvert::wholeFrames_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("Format");
    QTest::addColumn<bool>("Up");
    // Odd and even sizes; rows unpacked in blocks of about 32768 samples, so 2053 x 37 makes
    // blocks of 14, 14 and 9 rows, 16384 x 3 blocks of 2 and 1, and 10923 x 5 blocks of two
    // rows with a single row left.
    const QList<QPair<int, int>> Sizes = {{1, 1},     {3, 1},      {5, 2},      {2, 2},
                                          {175, 145}, {176, 144},  {67, 33},    {2053, 37},
                                          {16384, 3}, {16383, 2},  {10923, 5},  {1920, 1080}};
    for (const auto &S : Sizes)
        for (const int Format : NewLayouts)
            QTest::addRow("%s %dx%d", NameOf(Format), S.first, S.second)
                << S.first << S.second << Format << false;
    // Odd 4K, whose output is streamed, once for each way of unpacking: a debug build takes
    // about a minute for each.
    for (const int Format : {int(YUV422P10), int(NV21), int(UYVY)})
        QTest::addRow("%s 3841x2161", LayoutNames[Format]) << 3841 << 2161 << Format << false;
    // Y4M files round the chroma planes up.
    const QList<QPair<int, int>> OddSizes = {{1, 1}, {3, 1}, {5, 3}, {175, 145}, {2053, 37}};
    for (const auto &S : OddSizes)
        for (const int Format : {int(YUV420), int(YUV422), int(YUV420P10), int(YUV422P10)})
            QTest::addRow("%s %dx%d rounded up", LayoutNames[Format], S.first, S.second)
                << S.first << S.second << Format << true;
    QTest::addRow("420p10 3841x2161 rounded up") << 3841 << 2161 << int(YUV420P10) << true;
    // Every later layout; v210's widths of 1, 5, 7, 47 and 49 end inside a group of six and
    // inside a 128-byte row.
    const QList<QPair<int, int>> LaterSizes = {{1, 1}, {3, 1}, {5, 2}, {7, 3}, {47, 5}, {49, 4},
                                               {175, 145}, {16384, 3}, {2053, 37}};
    for (int Format = YUV400 + 1; Format < YUVFormatCount; ++Format)
        for (const auto &S : LaterSizes)
            QTest::addRow("%s %dx%d", NameOf(Format), S.first, S.second) << S.first << S.second << Format << false;
    for (const int Format : {int(P010), int(V210), int(YUV420P16), int(YUV440), int(BGRA)})
        QTest::addRow("%s 3841x2161", NameOf(Format)) << 3841 << 2161 << Format << false;
    // v210 rows read in steps of 48 and of 12 pixels: 48 fills both exactly, 90 ends half
    // way through a 12-pixel step and late in a 48-pixel one.
    for (const int W : {48, 90})
        QTest::addRow("v210 %dx3", W) << W << 3 << int(V210) << false;
}

// Random bytes in a buffer of exactly one frame, with each of the eight masks, through every
// kernel against the reference picture.
void TestFrameConvert::wholeFrames()
{
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(int, Format);
    QFETCH(bool, Up);
    const ChromaRounding Rounding = Up ? ChromaRounding::Up : ChromaRounding::Down;
    const Geometry G = GeometryOf(W, H, Format, Rounding);
    const FrameLayout L = MakeFrameLayout(W, H, Format, Rounding);
    QCOMPARE(size_t(L.FrameBytes), G.FrameBytes);
    const Bytes F = RandomBytes(G.FrameBytes, unsigned(W * 7919 + H * 31 + Format));
    for (int Bits = 0; Bits < 8; ++Bits) {
        const QString Diff = EveryKernelAgainstReference(L, G, F, Bits);
        if (!Diff.isEmpty())
            QFAIL(qPrintable(Diff));
    }
}

void TestFrameConvert::rgbRowTails_data()
{
    QTest::addColumn<int>("Format");
    for (int Format = YUV400 + 1; Format < YUVFormatCount; ++Format)
        if (IsRGBLayout(Format))
            QTest::addRow("%s", NameOf(Format)) << Format;
}

// The RGB rows' vector steps take 64 (AVX-512) or 32 (AVX2) pixels at a time; widths 1 to
// 129 end a row with every tail length after none, one and two whole steps.
void TestFrameConvert::rgbRowTails()
{
    QFETCH(int, Format);
    for (int W = 1; W <= 129; ++W) {
        const Geometry G = GeometryOf(W, 2, Format, ChromaRounding::Down);
        const Bytes F = RandomFrame(G, unsigned(W * 31 + Format));
        for (int Bits = 0; Bits < 8; ++Bits) {
            const QString Diff = EveryKernelAgainstReference(MakeFrameLayout(W, 2, Format), G, F, Bits);
            if (!Diff.isEmpty())
                QFAIL(qPrintable(QString("width %1, %2").arg(W).arg(Diff)));
        }
    }
}

void TestFrameConvert::rgbStreamedRows_data()
{
    rgbRowTails_data();
}

// A picture past the caches' size, whose rows are streamed: by the AVX-512 forms' own
// stores, where rows of 12297 bytes start at every offset within a cache line and end 9
// bytes into their last vector, before and after the line's edge; below AVX-512 in pieces
// of 2048 pixels, the last of 3. One mask, with a channel off; rgbRowTails takes all eight.
void TestFrameConvert::rgbStreamedRows()
{
    QFETCH(int, Format);
    const int W = 4099, H = 1366;
    QVERIFY(StreamsRGBFrame(W, H));
    const Geometry G = GeometryOf(W, H, Format, ChromaRounding::Down);
    const Bytes F = RandomFrame(G, unsigned(Format));
    const QString Diff = EveryKernelAgainstReference(MakeFrameLayout(W, H, Format), G, F, 5);
    QVERIFY2(Diff.isEmpty(), qPrintable(Diff));
}

void TestFrameConvert::roundingException_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("Format");
    QTest::addColumn<bool>("Up");
    for (const int Format : {int(YUV420P10), int(YUV422P10), int(YUV444P10)}) {
        QTest::addRow("%s 67x33", LayoutNames[Format]) << 67 << 33 << Format << false;
        QTest::addRow("%s 131x7 rounded up", LayoutNames[Format]) << 131 << 7 << Format << true;
    }
    // Packed rows, which the fastest kernel takes apart itself.
    for (const int Format : {int(YUYV), int(UYVY)})
        QTest::addRow("%s 67x33", LayoutNames[Format]) << 67 << 33 << Format << false;
    // Streamed output.
    QTest::addRow("420p10 3841x2161") << 3841 << 2161 << int(YUV420P10) << false;
    QTest::addRow("uyvy 3841x1459") << 3841 << 1459 << int(UYVY) << false;
}

// Most chroma positions hold the one pair whose green depends on Y through the double
// rounding (U = 30, V = 238), with Y around the values it affects; random samples would
// almost never hold it. In 10-bit layouts every word is a 10-bit value (random words
// mostly narrow to 255), the pair being words 120 and 952.
void TestFrameConvert::roundingException()
{
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(int, Format);
    QFETCH(bool, Up);
    const ChromaRounding Rounding = Up ? ChromaRounding::Up : ChromaRounding::Down;
    const Geometry G = GeometryOf(W, H, Format, Rounding);
    const FrameLayout L = MakeFrameLayout(W, H, Format, Rounding);
    Bytes F(G.FrameBytes);
    std::mt19937 Rng(unsigned(W * 31 + H + Format));
    auto PutWord = [&F](size_t Word, unsigned Value) {
        F[2 * Word] = static_cast<unsigned char>(Value & 0xFF);
        F[2 * Word + 1] = static_cast<unsigned char>(Value >> 8);
    };
    if (IsPacked(Format)) {
        // Y0 U Y1 V or U Y0 V Y1.
        const int Y0 = Format == YUYV ? 0 : 1, U = 1 - Y0;
        for (size_t k = 0; k < G.FrameBytes / 4; ++k) {
            const bool Exception = k % 5 != 3;
            F[4 * k + Y0] = static_cast<unsigned char>(92 + Rng() % 86);
            F[4 * k + Y0 + 2] = static_cast<unsigned char>(92 + Rng() % 86);
            F[4 * k + U] = static_cast<unsigned char>(Exception ? 30 : Rng() % 256);
            F[4 * k + U + 2] = static_cast<unsigned char>(Exception ? 238 : Rng() % 256);
        }
    } else {
        const size_t Luma = size_t(L.LumaBytes) / 2, Chroma = size_t(L.ChromaBytes) / 2;
        for (size_t k = 0; k < Luma; ++k)
            PutWord(k, 370 + Rng() % 340);
        for (size_t k = 0; k < Chroma; ++k) {
            const bool Exception = k % 5 != 3;
            PutWord(Luma + k, Exception ? 120 : Rng() % 1024);
            PutWord(Luma + Chroma + k, Exception ? 952 : Rng() % 1024);
        }
    }
    for (const int Bits : {7, 3, 1}) {
        const QString Diff = EveryKernelAgainstReference(L, G, F, Bits);
        if (!Diff.isEmpty())
            QFAIL(qPrintable(Diff));
    }
}

void TestFrameConvert::shortFrameReadsBlackAndNeutral_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("Format");
    QTest::addColumn<bool>("Up");
    QTest::addColumn<int>("Got");

    const auto Add = [](int W, int H, int Format, bool Up, const char *Where, size_t Got) {
        QTest::addRow("%s %dx%d%s, %s", NameOf(Format), W, H, Up ? " rounded up" : "", Where)
            << W << H << Format << Up << int(Got);
    };
    for (const bool Up : {false, true}) {
        for (const int Format : {int(YUV420), int(YUV422), int(YUV420P10), int(YUV422P10), int(YUV444P10), int(NV12),
                                 int(NV21), int(YUYV), int(UYVY), int(YUV400)}) {
            if (Up && !(Format == YUV420 || Format == YUV420P10 || Format == YUV422P10))
                continue;
            const int W = 7, H = 5;
            const Geometry G = GeometryOf(W, H, Format, Up ? ChromaRounding::Up : ChromaRounding::Down);
            const size_t Luma = IsPacked(Format) ? G.FrameBytes : size_t(G.SampleBytes) * W * H;
            Add(W, H, Format, Up, "nothing read", 0);
            Add(W, H, Format, Up, "inside the first row", 3);
            Add(W, H, Format, Up, "one byte short", G.FrameBytes - 1);
            if (IsPlanar(Format) || Format == NV12 || Format == NV21) {
                Add(W, H, Format, Up, "at the end of luma", Luma);
                Add(W, H, Format, Up, "inside U or the pairs", Luma + 2 * G.SampleBytes + (G.SampleBytes - 1));
                Add(W, H, Format, Up, "inside V or the last pairs", G.FrameBytes - 2 * G.SampleBytes);
            }
            if (IsTenBit(Format)) {
                Add(W, H, Format, Up, "mid-word in luma", 2 * 17 + 1);
                Add(W, H, Format, Up, "mid-word in chroma", Luma + 2 * G.C + 1);
            }
            if (IsPacked(Format)) {
                for (const int InGroup : {1, 2, 3})
                    Add(W, H, Format, Up, qPrintable(QString("mid-group, %1 bytes in").arg(InGroup)),
                        4 * 9 + InGroup);
                Add(W, H, Format, Up, "at the end of a row", 4 * G.Stride);
            }
        }
    }
    for (int Format = YUV400 + 1; Format < YUVFormatCount; ++Format) {
        const int W = 7, H = 5;
        const Geometry G = GeometryOf(W, H, Format, ChromaRounding::Down);
        Add(W, H, Format, false, "nothing read", 0);
        Add(W, H, Format, false, "inside the first row", 3);
        Add(W, H, Format, false, "mid-word or mid-pixel", 2 * 17 + 1);
        Add(W, H, Format, false, "one byte short", G.FrameBytes - 1);
        if (G.C > 0)
            Add(W, H, Format, false, "inside the chroma", size_t(G.SampleBytes) * (W * H + 3) + 1);
    }
}

// The bytes past Got hold another frame's bytes; after the fill the frame must be the bytes
// read followed by a frame of black luma and neutral chroma, and convert as that.
void TestFrameConvert::shortFrameReadsBlackAndNeutral()
{
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(int, Format);
    QFETCH(bool, Up);
    QFETCH(int, Got);
    const ChromaRounding Rounding = Up ? ChromaRounding::Up : ChromaRounding::Down;
    const Geometry G = GeometryOf(W, H, Format, Rounding);
    const FrameLayout L = MakeFrameLayout(W, H, Format, Rounding);
    QCOMPARE(size_t(L.FrameBytes), G.FrameBytes);
    QVERIFY(size_t(Got) < G.FrameBytes);

    const Bytes Read = RandomBytes(G.FrameBytes, 11);
    Bytes Expected = BlankFrame(G);
    std::copy(Read.begin(), Read.begin() + Got, Expected.begin());

    Bytes Frame = Read;
    const Bytes Stale = RandomBytes(G.FrameBytes, 12);
    std::copy(Stale.begin() + Got, Stale.end(), Frame.begin() + Got);
    FillMissingBytes(L, Frame.data(), size_t(Got));
    QCOMPARE(Frame, Expected);

    Bytes RGB(3 * size_t(W) * H);
    ConvertFrameToRGB(L, Frame.data(), PlaneMask(), ClassicColours, RGB.data());
    const QString Diff = FirstDifference(RGB, ReferenceConvert(G, Expected, PlaneMask()), W);
    QVERIFY2(Diff.isEmpty(), qPrintable(Diff));
}

void TestFrameConvert::laterRowsReadComponentsWhereTheyLie_data()
{
    QTest::addColumn<int>("Format");
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    // Pairs U, V and V, U, and packed groups with luma first and second; a row of more than
    // one segment.
    for (const int Format : {int(NV12), int(NV21), int(YUYV), int(UYVY)})
        for (const auto &S : QList<QPair<int, int>>{{2, 2}, {176, 144}, {4100, 6}})
            QTest::addRow("%s %dx%d", LayoutNames[Format], S.first, S.second) << Format << S.first << S.second;
}

// The rows the later layouts are read by (LaterRow) take each component where the layout's
// row puts it, whatever the order of the pairs or groups: a frame of the first layouts that
// have them, read through those rows into planes, converts under every colour choice, with
// every mask, through every kernel, to the bytes of the frame itself. A later layout with the
// same components (NV61's pairs run V, U like NV21's) reads right through them. Even sizes,
// at which the first layouts' chroma planes are sized as the later ones'.
void TestFrameConvert::laterRowsReadComponentsWhereTheyLie()
{
    QFETCH(int, Format);
    QFETCH(int, W);
    QFETCH(int, H);
    const FrameLayout L = MakeFrameLayout(W, H, Format);
    const FrameLayout Planar = MakeFrameLayout(W, H, L.Subsampling);
    const Bytes F = RandomBytes(size_t(L.FrameBytes), unsigned(W * 31 + Format));
    Bytes P(Planar.FrameBytes);
    const int RowsPerChromaRow = L.Subsampling == YUV420 ? 2 : 1;
    std::vector<uint16_t> Y(W), U(W), V(W);
    std::vector<uint8_t> Y8(W), U8(W), V8(W);
    for (int y = 0; y < H; ++y) {
        const bool ChromaRow = y % RowsPerChromaRow == 0;
        LaterRow(L, F.data(), y, 0, W, Y.data(), ChromaRow ? U.data() : nullptr, V.data());
        LaterRow(L, F.data(), y, 0, W, nullptr, Y8.data(), ChromaRow ? U8.data() : nullptr, V8.data());
        // The rows narrowed to 8 bits are the rows at the layout's depth, which is 8.
        QVERIFY(std::equal(Y.begin(), Y.end(), Y8.begin()));
        std::copy(Y.begin(), Y.end(), P.begin() + size_t(y) * W);
        if (!ChromaRow)
            continue;
        const int C = Planar.ChromaStride;
        QVERIFY(std::equal(U.begin(), U.begin() + C, U8.begin()));
        QVERIFY(std::equal(V.begin(), V.begin() + C, V8.begin()));
        const size_t At = size_t(Planar.LumaBytes) + size_t(y / RowsPerChromaRow) * C;
        std::copy(U.begin(), U.begin() + C, P.begin() + At);
        std::copy(V.begin(), V.begin() + C, P.begin() + At + Planar.ChromaBytes);
    }
    Bytes Expected(3 * size_t(W) * H), Got(Expected.size());
    for (const std::string &Kernel : SupportedConversionKernels()) {
        QVERIFY(UseConversionKernel(Kernel));
        for (int Colours = 0; Colours < ColourChoiceCount; ++Colours)
            for (int Bits = 0; Bits < 8; ++Bits) {
                ConvertFrameToRGB(L, F.data(), MaskOf(Bits), Colours, Expected.data());
                ConvertFrameToRGB(Planar, P.data(), MaskOf(Bits), Colours, Got.data());
                const QString Diff = FirstDifference(Got, Expected, W);
                if (!Diff.isEmpty())
                    QFAIL(qPrintable(QString("%1, %2, mask %3: %4")
                                         .arg(QString::fromStdString(Kernel), ColourChoiceWords[Colours])
                                         .arg(Bits).arg(Diff)));
            }
    }
}

QTEST_GUILESS_MAIN(TestFrameConvert)
#include "tst_frameconvert.moc"
