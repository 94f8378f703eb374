// The frame source with the 10-bit, semi-planar, packed and luma-only layouts and with Y4M
// files: frames counted and reached by their own size, plane switches, a file shorter than
// a frame, frames past 4 GiB, Y4M frame lines of any length, rounded-up chroma and headers
// that cannot be shown.

#include "yuvreader_testing.h"

#include "convert/frameconvert.h"

#include <QTemporaryDir>
#include <QtTest>

#include <random>
#include <vector>

namespace {

const int NewLayouts[] = {YUV420P10, YUV422P10, YUV444P10, NV12, NV21, YUYV, UYVY, YUV400};

const char *const LayoutNames[] = {"420", "422", "444", "420p10", "422p10", "444p10",
                                   "nv12", "nv21", "yuyv", "uyvy", "400"};

void AddLayoutRows()
{
    QTest::addColumn<int>("Format");
    for (const int Format : NewLayouts)
        QTest::newRow(LayoutNames[Format]) << Format;
}

QByteArray RandomBytes(qint64 Count, unsigned Seed)
{
    std::mt19937 Rng(Seed);
    QByteArray Bytes(Count, Qt::Uninitialized);
    for (char &Byte : Bytes)
        Byte = char(Rng());
    return Bytes;
}

// The picture the reader should show for one frame's bytes.
std::vector<unsigned char> Converted(const QByteArray &Frame, const FrameLayout &L, PlaneMask Mask = PlaneMask())
{
    std::vector<unsigned char> RGB(3 * size_t(L.Width) * L.Height);
    ConvertFrameToRGB(L, reinterpret_cast<const unsigned char *>(Frame.constData()), Mask, ClassicColours, RGB.data());
    return RGB;
}

bool SamePicture(const unsigned char *pRGB, const std::vector<unsigned char> &Expected)
{
    return pRGB && std::equal(Expected.begin(), Expected.end(), pRGB);
}

QString ReadyLine(int Frame, const std::vector<unsigned char> &Expected)
{
    return QString("Ready %1 (%2,%3,%4)").arg(Frame).arg(Expected[0]).arg(Expected[1]).arg(Expected[2]);
}

PlaneMask Mask(bool Y, bool U, bool V)
{
    PlaneMask M;
    M.Y = Y;
    M.U = U;
    M.V = V;
    return M;
}

// A Y4M file: the header, then each frame line followed by FrameBytes random sample bytes.
QByteArray Y4MFile(const QByteArray &Header, const QList<QByteArray> &Lines, int FrameBytes,
                   QList<QByteArray> &Frames)
{
    QByteArray File = Header;
    for (int n = 0; n < Lines.size(); ++n) {
        Frames << RandomBytes(FrameBytes, unsigned(100 + n));
        File += Lines[n] + Frames.back();
    }
    return File;
}

// Odd on both sides, so the raw layouts' rounding down shows.
constexpr int W = 35;
constexpr int H = 19;

} // namespace

class TestYUVReaderLayouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void CountsAndReachesFrames_data();
    void CountsAndReachesFrames();
    void SamplesAreThoseOfTheFrameRead_data();
    void SamplesAreThoseOfTheFrameRead();
    void PlaneSwitchesFollowTheMask_data();
    void PlaneSwitchesFollowTheMask();
    void ShortFileReadsBlackAndNeutral_data();
    void ShortFileReadsBlackAndNeutral();
    void ReachesAFramePast4GiB_data();
    void ReachesAFramePast4GiB();
    void ReadsY4MFramesInTurn_data();
    void ReadsY4MFramesInTurn();
    void Y4MRoundsChromaUp_data();
    void Y4MRoundsChromaUp();
    void RefusesABadY4MHeader_data();
    void RefusesABadY4MHeader();

private:
    QTemporaryDir Dir;
};

void TestYUVReaderLayouts::initTestCase()
{
    QVERIFY(Dir.isValid());
}

void TestYUVReaderLayouts::CountsAndReachesFrames_data()
{
    AddLayoutRows();
}

// Three frames and half of a fourth: the count is whole frames of the layout's size, and
// each step reads the frame at its own offset.
void TestYUVReaderLayouts::CountsAndReachesFrames()
{
    QFETCH(int, Format);
    const FrameLayout L = MakeFrameLayout(W, H, Format);
    const QByteArray Clip = RandomBytes(3 * L.FrameBytes + L.FrameBytes / 2, unsigned(Format));
    std::vector<std::vector<unsigned char>> Pictures;
    for (int n = 0; n < 3; ++n)
        Pictures.push_back(Converted(Clip.mid(n * L.FrameBytes, L.FrameBytes), L));
    const auto Shows = [&Pictures](int n) {
        return QStringList{QString("Number %1").arg(n), ReadyLine(n, Pictures[n])};
    };
    const QString Path = Dir.filePath("clip.yuv");
    QVERIFY(WriteFile(Path, Clip));

    TYUVReader Reader;
    SignalLog Log(Reader);
    QCOMPARE(Reader.Open(Path), 0);
    Reader.SetParams(W, H, Format);
    QCOMPARE(Reader.GetFrameCount(), 3);
    QCOMPARE(Reader.GetFormat(), Format);
    QCOMPARE(Log.Take(), QStringList{QString("Params %1 %2 2").arg(W).arg(H)} + Shows(0));
    QVERIFY(SamePicture(Log.LastRGB, Pictures[0]));

    Reader.Next();
    QCOMPARE(Log.Take(), Shows(1));
    QVERIFY(SamePicture(Log.LastRGB, Pictures[1]));
    Reader.GotoPos(2);
    QCOMPARE(Log.Take(), Shows(2));
    QVERIFY(SamePicture(Log.LastRGB, Pictures[2]));
    Reader.Next();
    QCOMPARE(Log.Take(), QStringList{"EndOfFile"});
    Reader.GotoPos(0);
    QCOMPARE(Log.Take(), Shows(0));
    QVERIFY(SamePicture(Log.LastRGB, Pictures[0]));
    Reader.End();
    QCOMPARE(Log.Take(), QStringList{"EndOfFile"} + Shows(2));
    QVERIFY(SamePicture(Log.LastRGB, Pictures[2]));
    Reader.Previous();
    QCOMPARE(Log.Take(), Shows(1));
    QVERIFY(SamePicture(Log.LastRGB, Pictures[1]));
}

void TestYUVReaderLayouts::SamplesAreThoseOfTheFrameRead_data()
{
    AddLayoutRows();
}

// The samples come from the frame read last, as its bytes hold them.
void TestYUVReaderLayouts::SamplesAreThoseOfTheFrameRead()
{
    QFETCH(int, Format);
    const FrameLayout L = MakeFrameLayout(W, H, Format);
    const QByteArray Clip = RandomBytes(2 * L.FrameBytes, unsigned(Format) + 40);
    const QString Path = Dir.filePath("samples.yuv");
    QVERIFY(WriteFile(Path, Clip));
    const auto Stored = [&L](const QByteArray &Frame, int x, int y) {
        return SamplesAt(L, reinterpret_cast<const unsigned char *>(Frame.constData()), x, y);
    };
    const auto Same = [](std::optional<PixelSamples> a, PixelSamples b) {
        return a && a->Y == b.Y && a->U == b.U && a->V == b.V;
    };

    TYUVReader Reader;
    QCOMPARE(Reader.Open(Path), 0);
    QVERIFY(!Reader.SamplesAt(0, 0));
    Reader.SetParams(W, H, Format);
    Reader.GotoPos(1);
    for (const QPoint At : {QPoint(0, 0), QPoint(W - 1, 0), QPoint(3, H / 2), QPoint(W - 1, H - 1)})
        QVERIFY2(Same(Reader.SamplesAt(At.x(), At.y()), Stored(Clip.mid(L.FrameBytes), At.x(), At.y())),
                 qPrintable(QString("frame 1 at (%1, %2)").arg(At.x()).arg(At.y())));
    Reader.GotoPos(0);
    QVERIFY(Same(Reader.SamplesAt(W - 1, H - 1), Stored(Clip.left(L.FrameBytes), W - 1, H - 1)));
    for (const QPoint Outside : {QPoint(-1, 0), QPoint(0, -1), QPoint(W, 0), QPoint(0, H)})
        QVERIFY(!Reader.SamplesAt(Outside.x(), Outside.y()));
}

void TestYUVReaderLayouts::PlaneSwitchesFollowTheMask_data()
{
    AddLayoutRows();
}

// Each switch shows the current frame again with the planes that are on.
void TestYUVReaderLayouts::PlaneSwitchesFollowTheMask()
{
    QFETCH(int, Format);
    const FrameLayout L = MakeFrameLayout(W, H, Format);
    const QByteArray Frame = RandomBytes(L.FrameBytes, 7);
    const QString Path = Dir.filePath("one-frame.yuv");
    QVERIFY(WriteFile(Path, Frame));
    TYUVReader Reader;
    QCOMPARE(Reader.Open(Path), 0);
    Reader.SetParams(W, H, Format);

    const struct {
        void (TYUVReader::*Switch)(int);
        bool On;
        PlaneMask Shown;
    } Steps[] = {
        {&TYUVReader::SetUEnable, false, Mask(true, false, true)},
        {&TYUVReader::SetVEnable, false, Mask(true, false, false)},
        {&TYUVReader::SetYEnable, false, Mask(false, false, false)},
        {&TYUVReader::SetUEnable, true, Mask(false, true, false)},
        {&TYUVReader::SetVEnable, true, Mask(false, true, true)},
        {&TYUVReader::SetYEnable, true, Mask(true, true, true)},
    };
    SignalLog Log(Reader);
    for (const auto &Step : Steps) {
        (Reader.*Step.Switch)(Step.On ? Qt::Checked : Qt::Unchecked);
        const std::vector<unsigned char> Expected = Converted(Frame, L, Step.Shown);
        const QString Where =
            QString("mask Y %1 U %2 V %3").arg(Step.Shown.Y).arg(Step.Shown.U).arg(Step.Shown.V);
        QVERIFY2(Log.Take() == QStringList{ReadyLine(0, Expected)}, qPrintable(Where));
        QVERIFY2(SamePicture(Log.LastRGB, Expected), qPrintable(Where));
    }
    // With every plane off the picture is the constant grey, whatever the layout.
    QCOMPARE(Converted(Frame, L, Mask(false, false, false)), std::vector<unsigned char>(3 * W * H, 100));
}

void TestYUVReaderLayouts::ShortFileReadsBlackAndNeutral_data()
{
    QTest::addColumn<int>("Format");
    QTest::addColumn<bool>("CutInLuma");
    for (const int Format : NewLayouts) {
        QTest::addRow("%s, cut in the luma", LayoutNames[Format]) << Format << true;
        if (Format != YUV400)
            QTest::addRow("%s, cut in the chroma", LayoutNames[Format]) << Format << false;
    }
}

// A full random frame of the same layout is shown first, so stale bytes would show. A file
// of luma 200 cut in the luma must show grey 200 where the file holds a pixel's luma and
// black elsewhere; one cut in the chroma (in a packed layout: one byte into a group) shows
// the bytes read and neutral chroma for the rest.
void TestYUVReaderLayouts::ShortFileReadsBlackAndNeutral()
{
    QFETCH(int, Format);
    QFETCH(bool, CutInLuma);
    const FrameLayout L = MakeFrameLayout(W, H, Format);
    const bool TenBit = Format == YUV420P10 || Format == YUV422P10 || Format == YUV444P10;
    const bool Packed = Format == YUYV || Format == UYVY;

    // Luma 200 and chroma 60 (10-bit: the words 800 and 240). Packed groups carry neutral
    // chroma instead, as their chroma is read along with the luma.
    QByteArray Uniform;
    if (Packed) {
        const QByteArray Group = Format == YUYV ? QByteArray("\xc8\x80\xc8\x80") : QByteArray("\x80\xc8\x80\xc8");
        Uniform = Group.repeated(L.FrameBytes / 4);
    } else if (TenBit) {
        Uniform = QByteArray("\x20\x03").repeated(W * H) + QByteArray("\xf0\x00", 2).repeated(2 * L.ChromaSamples);
    } else {
        Uniform = QByteArray(W * H, char(200)) + QByteArray(L.FrameBytes - W * H, char(60));
    }
    QCOMPARE(Uniform.size(), L.FrameBytes);
    // Luma cut mid-row; chroma cut a few samples into the second chroma plane, or into the
    // first of the pairs, or one byte into a packed group.
    const int Got = CutInLuma ? (TenBit ? 2 : 1) * (W * H / 2) + (Packed ? 1 : 0)
                              : (Packed ? 4 * 20 + 1 : L.FrameBytes - L.ChromaBytes / 2);
    const QByteArray Short = Uniform.left(Got);

    const QString FullPath = Dir.filePath("full.yuv");
    const QString ShortPath = Dir.filePath("short.yuv");
    QVERIFY(WriteFile(FullPath, RandomBytes(L.FrameBytes, 3)));
    QVERIFY(WriteFile(ShortPath, Short));
    TYUVReader Reader;
    SignalLog Log(Reader);
    QCOMPARE(Reader.Open(FullPath), 0);
    Reader.SetParams(W, H, Format);
    QCOMPARE(Reader.Open(ShortPath), 0);
    Log.Take();
    Reader.SetParams(W, H, Format);
    QCOMPARE(Reader.GetFrameCount(), 0);
    const QStringList Signals = Log.Take();
    QCOMPARE(Signals.mid(0, 3), QStringList({"Warning File too small. Frame count is 0.",
                                             QString("Params %1 %2 -1").arg(W).arg(H), "Number 0"}));

    std::vector<unsigned char> Expected;
    if (CutInLuma && !Packed) {
        const int Present = W * H / 2;
        for (int Row = H - 1; Row >= 0; --Row)
            for (int Col = 0; Col < W; ++Col)
                Expected.insert(Expected.end(), 3, Row * W + Col < Present ? 200 : 0);
    } else if (CutInLuma) {
        // Whole groups up to the cut, and the first luma of the cut group if it comes first.
        const int Groups = (W + 1) / 2;
        for (int Row = H - 1; Row >= 0; --Row) {
            for (int Col = 0; Col < W; ++Col) {
                const int LumaByte = 4 * (Row * Groups + Col / 2) + (Format == YUYV ? 0 : 1) + 2 * (Col % 2);
                Expected.insert(Expected.end(), 3, LumaByte < Got ? 200 : 0);
            }
        }
    } else {
        QByteArray Filled = Short + QByteArray(L.FrameBytes - Got, 0);
        FillMissingBytes(L, reinterpret_cast<unsigned char *>(Filled.data()), size_t(Got));
        Expected = Converted(Filled, L);
    }
    QCOMPARE(Signals.mid(3), QStringList{ReadyLine(0, Expected)});
    QVERIFY(SamePicture(Log.LastRGB, Expected));
}

void TestYUVReaderLayouts::ReachesAFramePast4GiB_data()
{
    QTest::addColumn<int>("Format");
    QTest::addColumn<int>("Frame");

    QTest::newRow("4K 420p10, frame 200 at 5.0 GB") << int(YUV420P10) << 200;
    QTest::newRow("4K UYVY, frame 300 at 5.0 GB") << int(UYVY) << 300;
}

// The frame carries bytes that repeat every 251, so a frame read from anywhere else shows a
// different picture; its neighbours are holes.
void TestYUVReaderLayouts::ReachesAFramePast4GiB()
{
    QFETCH(int, Format);
    QFETCH(int, Frame);

    const FrameLayout L = MakeFrameLayout(3840, 2160, Format);
    const qint64 F = L.FrameBytes;
    QByteArray Marker(F, Qt::Uninitialized);
    for (qint64 i = 0; i < F; ++i)
        Marker[i] = char(i % 251);
    const std::vector<unsigned char> Expected = Converted(Marker, L);

    const QString Path = Dir.filePath("sparse.yuv");
    QVERIFY(WriteSparseFile(Path, (Frame + 2) * F + 7, Frame * F, Marker));
    QVERIFY(Frame * F > (qint64(4) << 30));
    TYUVReader Reader;
    QCOMPARE(Reader.Open(Path), 0);
    Reader.SetParams(3840, 2160, Format);
    QCOMPARE(Reader.GetFrameCount(), Frame + 2);

    SignalLog Log(Reader);
    Reader.GotoPos(Frame);
    QCOMPARE(Log.Take(), QStringList({QString("Number %1").arg(Frame), ReadyLine(Frame, Expected)}));
    QVERIFY(SamePicture(Log.LastRGB, Expected));
    Reader.Next();
    QVERIFY(!SamePicture(Log.LastRGB, Expected));
    QFile::remove(Path);
}

void TestYUVReaderLayouts::ReadsY4MFramesInTurn_data()
{
    QTest::addColumn<QByteArray>("Header");
    QTest::addColumn<int>("Format");
    QTest::addColumn<QList<QByteArray>>("Lines");

    const QList<QByteArray> Uniform(4, "FRAME\n");
    const QList<QByteArray> WithParameters = {"FRAME\n", "FRAME Ixyz XYSCSS=420P10\n", "FRAME\n", "FRAME Ip\n"};
    QTest::newRow("420p10, uniform frame lines")
        << QByteArray("YUV4MPEG2 W35 H19 F25:1 Ip A1:1 C420p10 XYSCSS=420P10\n") << int(YUV420P10) << Uniform;
    QTest::newRow("420p10, frame parameters")
        << QByteArray("YUV4MPEG2 W35 H19 F25:1 Ip A1:1 C420p10 XYSCSS=420P10\n") << int(YUV420P10)
        << WithParameters;
    QTest::newRow("422, frame parameters") << QByteArray("YUV4MPEG2 C422 W35 H19\n") << int(YUV422) << WithParameters;
    QTest::newRow("mono, uniform frame lines") << QByteArray("YUV4MPEG2 W35 H19 Cmono\n") << int(YUV400) << Uniform;
}

// The header sets the picture; every frame is read from just past its own frame line.
void TestYUVReaderLayouts::ReadsY4MFramesInTurn()
{
    QFETCH(QByteArray, Header);
    QFETCH(int, Format);
    QFETCH(QList<QByteArray>, Lines);

    const FrameLayout L = MakeFrameLayout(W, H, Format, ChromaRounding::Up);
    QList<QByteArray> Frames;
    const QString Path = Dir.filePath("clip.y4m");
    QVERIFY(WriteFile(Path, Y4MFile(Header, Lines, L.FrameBytes, Frames)));

    TYUVReader Reader;
    SignalLog Log(Reader);
    QCOMPARE(Reader.Open(Path), 0);
    QVERIFY(Reader.StreamHeader().has_value());
    const Y4MStream Stream = *Reader.StreamHeader();
    QCOMPARE(Stream.Width, W);
    QCOMPARE(Stream.Height, H);
    QCOMPARE(Stream.Format, Format);
    Reader.SetParams(Stream.Width, Stream.Height, Stream.Format);
    QCOMPARE(Reader.GetFrameCount(), int(Lines.size()));
    QCOMPARE(Log.Take().first(), QString("Params %1 %2 %3").arg(W).arg(H).arg(Lines.size() - 1));
    QVERIFY(SamePicture(Log.LastRGB, Converted(Frames[0], L)));
    for (int n = 1; n < Frames.size(); ++n) {
        Reader.Next();
        const std::vector<unsigned char> Expected = Converted(Frames[n], L);
        QCOMPARE(Log.Take(), QStringList({QString("Number %1").arg(n), ReadyLine(n, Expected)}));
        QVERIFY2(SamePicture(Log.LastRGB, Expected), qPrintable(QString("frame %1").arg(n)));
    }
    Reader.GotoPos(1);
    QVERIFY(SamePicture(Log.LastRGB, Converted(Frames[1], L)));
}

void TestYUVReaderLayouts::Y4MRoundsChromaUp_data()
{
    QTest::addColumn<QByteArray>("Header");
    QTest::addColumn<int>("ChromaSamples");
    QTest::addColumn<bool>("TenBit");

    // 3 x 3: chroma rows of 2 samples, 2 rows in 4:2:0 and 3 in 4:2:2.
    QTest::newRow("420") << QByteArray("YUV4MPEG2 W3 H3 C420jpeg\n") << 4 << false;
    QTest::newRow("422") << QByteArray("YUV4MPEG2 W3 H3 C422\n") << 6 << false;
    QTest::newRow("420p10") << QByteArray("YUV4MPEG2 W3 H3 C420p10\n") << 4 << true;
    QTest::newRow("422p10") << QByteArray("YUV4MPEG2 W3 H3 C422p10\n") << 6 << true;
}

// Luma 100 and neutral chroma but for the last U sample, 200, which only the bottom-right
// pixel reads; a raw file's rounding would leave that sample out of the plane.
void TestYUVReaderLayouts::Y4MRoundsChromaUp()
{
    QFETCH(QByteArray, Header);
    QFETCH(int, ChromaSamples);
    QFETCH(bool, TenBit);

    const auto Samples = [TenBit](int Count, int Value) {
        return TenBit ? QByteArray(1, char((4 * Value) & 0xff)).append(char((4 * Value) >> 8)).repeated(Count)
                      : QByteArray(Count, char(Value));
    };
    const QByteArray Frame = Samples(9, 100) + Samples(ChromaSamples - 1, 128) + Samples(1, 200)
                             + Samples(ChromaSamples, 128);
    const QString Path = Dir.filePath("odd.y4m");
    QVERIFY(WriteFile(Path, Header + "FRAME\n" + Frame + "FRAME\n" + Frame));

    TYUVReader Reader;
    SignalLog Log(Reader);
    QCOMPARE(Reader.Open(Path), 0);
    const Y4MStream Stream = Reader.StreamHeader().value_or(Y4MStream());
    Reader.SetParams(Stream.Width, Stream.Height, Stream.Format);
    QCOMPARE(Log.Take(), QStringList({"Params 3 3 1", "Number 0", "Ready 0 (100,100,100)"}));
    // Bottom row first: the bottom-right pixel is the third of the buffer.
    std::vector<unsigned char> Expected(27, 100);
    Expected[7] = 75;
    Expected[8] = 228;
    QVERIFY(SamePicture(Log.LastRGB, Expected));
    Reader.Next();
    QVERIFY(SamePicture(Log.LastRGB, Expected));
}

void TestYUVReaderLayouts::RefusesABadY4MHeader_data()
{
    QTest::addColumn<QByteArray>("Header");
    QTest::addColumn<QString>("Failure");

    QTest::newRow("colour space") << QByteArray("YUV4MPEG2 W35 H19 C420p9\n")
                                  << "Cannot open this Y4M file: colour space 420p9 is not supported.";
    QTest::newRow("no height") << QByteArray("YUV4MPEG2 W35 C420\n")
                               << "Cannot open this Y4M file: the header gives no height (H).";
    QTest::newRow("zero width") << QByteArray("YUV4MPEG2 W0 H19\n")
                                << "Cannot open this Y4M file: width W0 is not a whole number from 1 to 16384.";
    QTest::newRow("unterminated header") << QByteArray("YUV4MPEG2 W35 H19 C420")
                                         << "Cannot open this Y4M file: the file ends inside its header.";
}

// After a good file with parameters: Open fails with the reason, leaves no file open and
// emits nothing, and the slots read nothing afterwards.
void TestYUVReaderLayouts::RefusesABadY4MHeader()
{
    QFETCH(QByteArray, Header);
    QFETCH(QString, Failure);

    const QString GoodPath = Dir.filePath("good.yuv");
    const QString BadPath = Dir.filePath("bad.y4m");
    QVERIFY(WriteFile(GoodPath, NumberedClip(3)));
    const bool Terminated = Header.endsWith('\n');
    QVERIFY(WriteFile(BadPath, Terminated ? Header + "FRAME\n" + QByteArray(38016, char(90)) : Header));

    TYUVReader Reader;
    QCOMPARE(Reader.Open(GoodPath), 0);
    Reader.SetParams(176, 144, YUV420);
    SignalLog Log(Reader);
    QCOMPARE(Reader.Open(BadPath), -1);
    QCOMPARE(Reader.OpenFailure(), Failure);
    QVERIFY(!Reader.IsOpen());
    QVERIFY(!Reader.StreamHeader().has_value());
    Reader.Next();
    Reader.SetUEnable(Qt::Unchecked);
    QCOMPARE(Log.Take(), QStringList());

    // A good file opened next has nothing left of the failure.
    QCOMPARE(Reader.Open(GoodPath), 0);
    QVERIFY(Reader.OpenFailure().isEmpty());
}

QTEST_GUILESS_MAIN(TestYUVReaderLayouts)
#include "tst_yuvreader_layouts.moc"
