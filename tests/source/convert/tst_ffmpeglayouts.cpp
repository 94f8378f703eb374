// FFmpeg as the outside judge of the later layouts: one known RGB picture written through
// FFmpeg into each layout it writes must read back, pixel by pixel, to the samples FFmpeg
// itself reads from that file into a planar layout; and the Y4M files it writes in those
// layouts must open as them. Skipped where FFmpeg is not installed.
#include "ffmpegrun.h"
#include "layout/pixelsamples.h"
#include "stated/y4mformat.h"
#include "layout/yuvlayout.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

namespace {

constexpr int Width = 62, Height = 33;

// The planar layout FFmpeg reads each layout's file into, as its samples are: the same
// chroma positions and depth, every plane apart and little-endian.
struct Judged {
    int Format;
    const char *Planar;
};

const Judged Cases[] = {
    {YUV420P12, "yuv420p12le"}, {YUV422P12, "yuv422p12le"}, {YUV444P12, "yuv444p12le"},
    {YUV420P14, "yuv420p14le"}, {YUV422P14, "yuv422p14le"}, {YUV444P14, "yuv444p14le"},
    {YUV420P16, "yuv420p16le"}, {YUV422P16, "yuv422p16le"}, {YUV444P16, "yuv444p16le"},
    {YUV420P10BE, "yuv420p10le"}, {YUV422P10BE, "yuv422p10le"}, {YUV444P10BE, "yuv444p10le"},
    {YUV411, "yuv411p"}, {YUV440, "yuv440p"}, {YUVA444, "yuva444p"},
    {NV24, "yuv444p"}, {P010, "yuv420p10le"}, {P016, "yuv420p16le"},
    {V210, "yuv422p10le"},
    {GRAY10, "gray10le"}, {GRAY12, "gray12le"}, {GRAY16, "gray16le"},
    {RGB24, "gbrp"}, {BGR24, "gbrp"}, {RGBA, "gbrp"}, {BGRA, "gbrp"}, {ARGB, "gbrp"}, {ABGR, "gbrp"},
    {GBRP, "gbrp"}, {GBRP10, "gbrp10le"},
};

// Sample i of plane p of a planar file FFmpeg wrote: its planes one after another, chroma
// planes rounded up to whole samples (ChromaW x ChromaH), 8-bit or little-endian words.
struct PlanarFile {
    QByteArray Bytes;
    int SampleBytes = 1;
    int ChromaW = 0, ChromaH = 0;

    int At(int Plane, int x, int y) const
    {
        const size_t Luma = size_t(Width) * Height, Chroma = size_t(ChromaW) * ChromaH;
        const size_t Origin = Plane == 0 ? 0 : Luma + (Plane - 1) * Chroma;
        const size_t i = SampleBytes * (Origin + size_t(y) * (Plane == 0 ? Width : ChromaW) + x);
        const auto *p = reinterpret_cast<const unsigned char *>(Bytes.constData());
        return SampleBytes == 1 ? p[i] : p[i] | p[i + 1] << 8;
    }
};

} // namespace

class TestFFmpegLayouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsWhatFFmpegWrote_data();
    void readsWhatFFmpegWrote();
    void opensTheY4MFFmpegWrites_data();
    void opensTheY4MFFmpegWrites();

private:
    // Runs FFmpeg quietly in the folder; its error output when it fails.
    QString FFmpeg(const QStringList &Arguments);
    QByteArray Read(const QString &Name);

    QString Program;
    QTemporaryDir Folder;
};

void TestFFmpegLayouts::initTestCase()
{
    Program = QStandardPaths::findExecutable("ffmpeg");
    if (Program.isEmpty())
        QSKIP("FFmpeg is not installed");
    QVERIFY(Folder.isValid());
    // Random RGB, so every sample of every layout takes many values.
    std::mt19937 Random(19);
    QByteArray Picture(3 * Width * Height, '\0');
    for (char &Byte : Picture)
        Byte = char(Random());
    QFile File(Folder.filePath("picture.rgb"));
    QVERIFY(File.open(QIODevice::WriteOnly) && File.write(Picture) == Picture.size());
}

QString TestFFmpegLayouts::FFmpeg(const QStringList &Arguments)
{
    return RunFFmpeg(Program, Folder.path(), Arguments);
}

QByteArray TestFFmpegLayouts::Read(const QString &Name)
{
    QFile File(Folder.filePath(Name));
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

void TestFFmpegLayouts::readsWhatFFmpegWrote_data()
{
    QTest::addColumn<int>("Format");
    QTest::addColumn<QString>("Planar");
    for (const Judged &Case : Cases)
        QTest::newRow(LayoutOf(Case.Format).FFmpegName) << Case.Format << QString(Case.Planar);
}

void TestFFmpegLayouts::readsWhatFFmpegWrote()
{
    QFETCH(int, Format);
    QFETCH(QString, Planar);
    const QString Name = QString::fromLatin1(LayoutOf(Format).FFmpegName);
    const QString Size = QString("%1x%2").arg(Width).arg(Height);
    const QStringList Picture = {"-f", "rawvideo", "-pix_fmt", "rgb24", "-s", Size, "-i", "picture.rgb"};
    QString Failure;
    if (Format == V210) {
        // v210 is a codec to FFmpeg: written in a container, from which its raw rows are taken
        // and from which FFmpeg reads it.
        Failure = FFmpeg(Picture + QStringList{"-c:v", "v210", "-f", "nut", "v210.nut"});
        if (Failure.isEmpty())
            Failure = FFmpeg({"-i", "v210.nut", "-c:v", "copy", "-f", "rawvideo", "layout.raw"});
        if (Failure.isEmpty())
            Failure = FFmpeg({"-i", "v210.nut", "-pix_fmt", Planar, "-f", "rawvideo", "planar.raw"});
    } else {
        Failure = FFmpeg(Picture + QStringList{"-pix_fmt", Name, "-f", "rawvideo", "layout.raw"});
        if (Failure.isEmpty())
            Failure = FFmpeg({"-f", "rawvideo", "-pix_fmt", Name, "-s", Size, "-i", "layout.raw", "-pix_fmt", Planar,
                              "-f", "rawvideo", "planar.raw"});
    }
    QVERIFY2(Failure.isEmpty(), qPrintable(Failure));

    const FrameLayout L = MakeFrameLayout(Width, Height, Format);
    const QByteArray File = Read("layout.raw");
    QCOMPARE(File.size(), qsizetype(L.FrameBytes));
    const LayoutInfo &Info = LayoutOf(Format);
    PlanarFile Theirs;
    Theirs.Bytes = Read("planar.raw");
    Theirs.SampleBytes = Info.Bits > 8 ? 2 : 1;
    const int ShiftX = Info.IsRGB() ? 0 : ChromaShiftX(Info.Subsampling);
    const int ShiftY = Info.IsRGB() ? 0 : ChromaShiftY(Info.Subsampling);
    Theirs.ChromaW = (Width + (1 << ShiftX) - 1) >> ShiftX;
    Theirs.ChromaH = (Height + (1 << ShiftY) - 1) >> ShiftY;
    const bool LumaOnly = Info.Samples == Arrangement::LumaOnly;
    QVERIFY(Theirs.Bytes.size() >= qsizetype(Theirs.SampleBytes) * Width * Height);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const PixelSamples Ours = SamplesAt(L, reinterpret_cast<const unsigned char *>(File.constData()), x, y);
            int Expected[3] = {Theirs.At(0, x, y), 128 << (Info.Bits - 8), 128 << (Info.Bits - 8)};
            if (Info.IsRGB()) {
                // gbrp's planes are G, B, R.
                Expected[0] = Theirs.At(2, x, y);
                Expected[1] = Theirs.At(0, x, y);
                Expected[2] = Theirs.At(1, x, y);
            } else if (!LumaOnly) {
                Expected[1] = Theirs.At(1, x >> ShiftX, y >> ShiftY);
                Expected[2] = Theirs.At(2, x >> ShiftX, y >> ShiftY);
            }
            const int Got[3] = {Ours.Y, Ours.U, Ours.V};
            for (int c = 0; c < 3; ++c)
                QVERIFY2(Got[c] == Expected[c], qPrintable(QString("(%1, %2) plane %3: %4, FFmpeg reads %5")
                                                               .arg(x).arg(y).arg(c).arg(Got[c]).arg(Expected[c])));
        }
    }
}

void TestFFmpegLayouts::opensTheY4MFFmpegWrites_data()
{
    QTest::addColumn<int>("Format");
    for (const int Format : {YUV420P12, YUV422P12, YUV444P12, YUV420P14, YUV422P14, YUV444P14, YUV420P16, YUV422P16,
                             YUV444P16, YUV411, YUVA444, GRAY10, GRAY12, GRAY16})
        QTest::newRow(LayoutOf(Format).FFmpegName) << Format;
}

// Its header names the layout, and each frame holds the layout's bytes.
void TestFFmpegLayouts::opensTheY4MFFmpegWrites()
{
    QFETCH(int, Format);
    const QString Size = QString("%1x%2").arg(Width).arg(Height);
    const QString Failure = FFmpeg({"-f", "rawvideo", "-pix_fmt", "rgb24", "-s", Size, "-i", "picture.rgb", "-pix_fmt",
                                    LayoutOf(Format).FFmpegName, "-strict", "-1", "-f", "yuv4mpegpipe", "clip.y4m"});
    QVERIFY2(Failure.isEmpty(), qPrintable(Failure));
    const QByteArray File = Read("clip.y4m");
    const Result<Y4MStream> Header = ParseY4MHeader(File.constData(), size_t(File.size()));
    QVERIFY2(Header.Ok(), qPrintable(Header.Why()));
    QCOMPARE(Header->Format, Format);
    QCOMPARE(File.size(), qsizetype(Header->HeaderBytes + 6 + FrameSampleBytes(Header.Value())));
}

QTEST_GUILESS_MAIN(TestFFmpegLayouts)
#include "tst_ffmpeglayouts.moc"
