// Reading a pipe as it is written: frames arriving in a named pipe or on standard input,
// raw or Y4M, a pipe that ends inside a frame, the bound that lets the oldest frames go,
// frames converted where they lie, a writer that stalls, and the inputs refused with a
// message.

#include "pipewriter.h"
#include "yuvreader_testing.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>

class TestYUVReaderLive : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void FramesArrive_data();
    void FramesArrive();
    void KeepsTheMostRecentFrames();
    void ConvertsFramesWhereTheyLie();
    void KeepsTheSamplesOfAFrameGone();
    void ReadsWhileTheWriterStalls();
    void RefusesABadY4MHeader_data();
    void RefusesABadY4MHeader();
    void RefusesABufferSmallerThanAFrame_data();
    void RefusesABufferSmallerThanAFrame();
    void ClosesWhileWaitingForAWriter();

private:
    std::unique_ptr<QTemporaryDir> Dir;
    QString Fifo;
};

namespace {

// 16 x 16 YUV420 frames; frame n has luma 10n + 5, which shows as that grey.
constexpr int Side = 16;
constexpr int FrameBytes = Side * Side * 3 / 2;
const QByteArray Y4MHeader("YUV4MPEG2 W16 H16 F25:1 C420jpeg\n");

QByteArray Frame(int n)
{
    return UniformFrame(Side, Side, YUV420, char(10 * n + 5), char(128), char(128));
}

QByteArray RawFrames(int Count)
{
    QByteArray Bytes;
    for (int n = 0; n < Count; ++n)
        Bytes += Frame(n);
    return Bytes;
}

// Frame lines with and without parameters, as encoders write them.
QByteArray Y4MFrames(int Count)
{
    QByteArray Bytes = Y4MHeader;
    for (int n = 0; n < Count; ++n)
        Bytes += (n % 2 ? QByteArray("FRAME Ip XA=1\n") : QByteArray("FRAME\n")) + Frame(n);
    return Bytes;
}

QString Shown(int n)
{
    return QString("Ready %1 (%2,%2,%2)").arg(n).arg(10 * n + 5);
}

QStringList Delivered(const QStringList &Lines)
{
    return Lines.filter(QRegularExpression("^Ready"));
}

// Opens the pipe at Path keeping HeldBytes of it, applies a W x H 4:2:0 picture once the
// input starts, and returns once the input has ended; false if any step fails.
bool ReadToTheEnd(TYUVReader &Reader, const QString &Path, int64_t HeldBytes, int W, int H)
{
    Reader.SetHeldBytes(HeldBytes);
    QSignalSpy Started(&Reader, &TYUVReader::InputStarted);
    QSignalSpy Ended(&Reader, &TYUVReader::InputEnded);
    if (Reader.OpenLive(Path) != 0 || !Started.wait())
        return false;
    Reader.SetParams(W, H, YUV420);
    return Ended.wait();
}

// Standard input replaced by the read end of a pipe for as long as this lives.
class PipeOnStandardInput
{
public:
    PipeOnStandardInput()
    {
        int Ends[2];
        if (pipe(Ends) != 0)
            qFatal("no pipe");
        Saved = dup(STDIN_FILENO);
        dup2(Ends[0], STDIN_FILENO);
        close(Ends[0]);
        WriteEnd = Ends[1];
    }
    ~PipeOnStandardInput()
    {
        dup2(Saved, STDIN_FILENO);
        close(Saved);
    }

    int WriteEnd;

private:
    int Saved;
};

} // namespace

void TestYUVReaderLive::init()
{
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
    Fifo = Dir->filePath("decoder.yuv");
    QCOMPARE(mkfifo(QFile::encodeName(Fifo).constData(), 0600), 0);
}

void TestYUVReaderLive::FramesArrive_data()
{
    QTest::addColumn<bool>("FromStandardInput");
    QTest::addColumn<QByteArray>("Bytes");
    QTest::addColumn<bool>("IsY4M");
    QTest::addColumn<int>("Whole");

    QTest::newRow("raw, named pipe") << false << RawFrames(3) << false << 3;
    QTest::newRow("raw, standard input") << true << RawFrames(3) << false << 3;
    QTest::newRow("raw, ending inside a frame") << false << RawFrames(3).chopped(100) << false << 2;
    QTest::newRow("raw, nothing") << true << QByteArray() << false << 0;
    QTest::newRow("Y4M, named pipe") << false << Y4MFrames(3) << true << 3;
    QTest::newRow("Y4M, standard input") << true << Y4MFrames(3) << true << 3;
    QTest::newRow("Y4M, ending inside a frame") << false << Y4MFrames(3).chopped(10) << true << 2;
    QTest::newRow("Y4M, ending inside a frame line") << false << Y4MFrames(2) + "FRAM" << true << 2;
    QTest::newRow("Y4M, then not a frame line") << false << Y4MFrames(2) + "GARBAGE\n" + Frame(2) << true << 2;
}

// Every whole frame is counted as it arrives and reads back as written; the end of the
// input is announced, and only then does Next past the last frame report the end.
void TestYUVReaderLive::FramesArrive()
{
    QFETCH(bool, FromStandardInput);
    QFETCH(QByteArray, Bytes);
    QFETCH(bool, IsY4M);
    QFETCH(int, Whole);

    std::optional<PipeOnStandardInput> StandardInput;
    std::optional<PipeWriter> Writer;
    if (FromStandardInput) {
        StandardInput.emplace();
        Writer.emplace(StandardInput->WriteEnd, QList<PipeWriter::Piece>{{Bytes}});
    } else {
        Writer.emplace(Fifo, QList<PipeWriter::Piece>{{Bytes}});
    }

    TYUVReader Reader;
    QSignalSpy Started(&Reader, &TYUVReader::InputStarted);
    QSignalSpy Ended(&Reader, &TYUVReader::InputEnded);
    QCOMPARE(Reader.OpenLive(FromStandardInput ? "-" : Fifo), 0);
    QVERIFY(Started.wait());
    QCOMPARE(Reader.StreamHeader().has_value(), IsY4M);

    SignalLog Log(Reader);
    Reader.SetParams(Side, Side, YUV420);
    QVERIFY(Ended.wait());
    QCOMPARE(Reader.GetFrameCount(), Whole);
    QCOMPARE(Reader.GetFirstFrame(), 0);
    // Frame 0 is shown at once, whole or not, and again once it has all arrived.
    const QStringList Lines = Log.Take();
    QVERIFY(Lines.first().startsWith("Params 16 16 -1"));
    if (Whole > 0)
        QCOMPARE(Delivered(Lines).last(), Shown(0));

    QStringList Expected;
    for (int n = 1; n < Whole; ++n) {
        Reader.GotoPos(n);
        Expected << Shown(n);
    }
    QCOMPARE(Delivered(Log.Take()), Expected);
    Reader.Next();
    QCOMPARE(Log.Take(), QStringList("EndOfFile"));
}

// With room for three frames, the oldest go as newer arrive. Frames keep their numbers;
// those gone can no longer be reached, and playback that fell behind goes on from the
// oldest frame held.
void TestYUVReaderLive::KeepsTheMostRecentFrames()
{
    PipeWriter Writer(Fifo, {{RawFrames(10)}});
    TYUVReader Reader;
    QVERIFY(ReadToTheEnd(Reader, Fifo, 3 * FrameBytes + 100, Side, Side));

    QCOMPARE(Reader.GetFrameCount(), 10);
    QCOMPARE(Reader.GetFirstFrame(), 7);
    QCOMPARE(Reader.GetCurrentFrame(), 0);
    SignalLog Log(Reader);
    Reader.Next();
    QCOMPARE(Log.Take(), QStringList({"Number 7", Shown(7)}));
    Reader.Previous();
    Reader.GotoPos(6);
    QCOMPARE(Log.Take(), QStringList());
    Reader.GotoPos(9);
    Reader.Start();
    QCOMPARE(Delivered(Log.Take()), QStringList({Shown(9), Shown(7)}));
}

namespace {

// Frames of varied samples at an odd size, so that they lie at every alignment in the
// buffer, and their layout.
constexpr int OddW = 7, OddH = 5;
const FrameLayout OddLayout = MakeFrameLayout(OddW, OddH, YUV420);

QByteArray VariedFrames(int Count)
{
    QRandomGenerator Random(7);
    QByteArray Bytes(Count * OddLayout.FrameBytes, 0);
    for (char &Byte : Bytes)
        Byte = char(Random.bounded(256));
    return Bytes;
}

QByteArray ShownPicture(const SignalLog &Log)
{
    return QByteArray(reinterpret_cast<const char *>(Log.LastRGB), 3 * OddW * OddH);
}

bool SameSamples(const std::optional<PixelSamples> &Got, const PixelSamples &Expected)
{
    return Got && Got->Y == Expected.Y && Got->U == Expected.U && Got->V == Expected.V;
}

} // namespace

// The frames held are lent where they lie but for the one across the end of the buffer,
// which is copied: either way each shows, to the byte, as it does from a file, and its
// samples read the same.
void TestYUVReaderLive::ConvertsFramesWhereTheyLie()
{
    const QByteArray Bytes = VariedFrames(40);
    const QString File = Dir->filePath("frames.yuv");
    QVERIFY(WriteFile(File, Bytes));
    TYUVReader FromFile;
    SignalLog FileLog(FromFile);
    QCOMPARE(FromFile.Open(File), 0);
    FromFile.SetParams(OddW, OddH, YUV420);

    PipeWriter Writer(Fifo, {{Bytes}});
    TYUVReader Live;
    SignalLog LiveLog(Live);
    QVERIFY(ReadToTheEnd(Live, Fifo, 7 * OddLayout.FrameBytes, OddW, OddH));
    QCOMPARE(Live.GetFrameCount() - Live.GetFirstFrame(), 7);

    for (int n = Live.GetFirstFrame(); n < Live.GetFrameCount(); ++n) {
        Live.GotoPos(n);
        FromFile.GotoPos(n);
        QCOMPARE(ShownPicture(LiveLog), ShownPicture(FileLog));
        for (int y = 0; y < OddH; ++y) {
            for (int x = 0; x < OddW; ++x)
                QVERIFY(SameSamples(Live.SamplesAt(x, y), *FromFile.SamplesAt(x, y)));
        }
    }
}

// The readout of a frame shown keeps its samples after newer frames have pushed the frame
// out of the buffer.
void TestYUVReaderLive::KeepsTheSamplesOfAFrameGone()
{
    const QByteArray Bytes = VariedFrames(10);
    TYUVReader Reader;
    Reader.SetHeldBytes(3 * OddLayout.FrameBytes);
    QSignalSpy Started(&Reader, &TYUVReader::InputStarted);
    QSignalSpy Ended(&Reader, &TYUVReader::InputEnded);
    QCOMPARE(Reader.OpenLive(Fifo), 0);
    // Open for reading already, so this does not wait.
    const int Writer = open(QFile::encodeName(Fifo).constData(), O_WRONLY | O_CLOEXEC);
    QVERIFY(Writer >= 0);
    const auto WriteFrames = [&](int From, int To) {
        const qsizetype Size = (To - From) * OddLayout.FrameBytes;
        return write(Writer, Bytes.constData() + From * OddLayout.FrameBytes, size_t(Size)) == Size;
    };
    QVERIFY(WriteFrames(0, 2));
    QVERIFY(Started.wait());
    Reader.SetParams(OddW, OddH, YUV420);
    // Frame 0, shown before it arrived, is shown again whole.
    QTRY_COMPARE(Reader.GetFrameCount(), 2);
    QVERIFY(WriteFrames(2, 10));
    close(Writer);
    QVERIFY(Ended.wait());
    QVERIFY(Reader.GetFirstFrame() > 0);
    QCOMPARE(Reader.GetCurrentFrame(), 0);
    for (int y = 0; y < OddH; ++y) {
        for (int x = 0; x < OddW; ++x) {
            const PixelSamples Written = SamplesAt(OddLayout, reinterpret_cast<const unsigned char *>(Bytes.constData()), x, y);
            QVERIFY(SameSamples(Reader.SamplesAt(x, y), Written));
        }
    }
}

// The window's thread never waits on the pipe: not for a header that stops halfway, nor
// for frames that stop coming for seconds.
void TestYUVReaderLive::ReadsWhileTheWriterStalls()
{
    PipeWriter Writer(Fifo, {{"YUV4MPEG2 W16 H"},
                             {"16 F25:1\nFRAME\n" + Frame(0), 2000},
                             {"FRAME\n" + Frame(1), 2000}});
    TYUVReader Reader;
    QSignalSpy Started(&Reader, &TYUVReader::InputStarted);
    QSignalSpy Held(&Reader, &TYUVReader::HeldFramesChanged);
    QSignalSpy Ended(&Reader, &TYUVReader::InputEnded);
    int TicksAwaitingHeader = 0;
    int TicksAwaitingFrame = 0;
    QTimer Ticker;
    connect(&Ticker, &QTimer::timeout, [&] {
        if (!Writer.Pausing())
            return;
        if (Started.isEmpty())
            ++TicksAwaitingHeader;
        else if (Held.count() == 1)
            ++TicksAwaitingFrame;
    });
    Ticker.start(10);

    QCOMPARE(Reader.OpenLive(Fifo), 0);
    QVERIFY(Started.wait(10000));
    Reader.SetParams(Side, Side, YUV420);
    QVERIFY(Ended.wait(10000));

    QVERIFY(TicksAwaitingHeader > 0);
    QVERIFY(TicksAwaitingFrame > 0);
    QCOMPARE(Held.last(), QVariantList({0, 1}));
}

void TestYUVReaderLive::RefusesABadY4MHeader_data()
{
    QTest::addColumn<QByteArray>("Bytes");
    QTest::addColumn<QString>("Message");

    QTest::newRow("no width") << QByteArray("YUV4MPEG2 H16 F25:1\nFRAME\n") + Frame(0)
                              << "Cannot open this Y4M file: the header gives no width (W).";
    QTest::newRow("ending inside the header") << QByteArray("YUV4MPEG2 W16 H16")
                                              << "Cannot open this Y4M file: the file ends inside its header.";
    QTest::newRow("a header that does not end") << "YUV4MPEG2 W16 H16 X" + QByteArray(5000, 'x')
                                                << "Cannot open this Y4M file: the header does not end within 4096 "
                                                   "bytes.";
}

// The header's refusal, as for a file, and the input is closed.
void TestYUVReaderLive::RefusesABadY4MHeader()
{
    QFETCH(QByteArray, Bytes);
    QFETCH(QString, Message);

    PipeWriter Writer(Fifo, {{Bytes}});
    TYUVReader Reader;
    QSignalSpy Started(&Reader, &TYUVReader::InputStarted);
    SignalLog Log(Reader);
    QSignalSpy Refused(&Reader, &TYUVReader::ErrorOccured);
    QCOMPARE(Reader.OpenLive(Fifo), 0);
    QVERIFY(Refused.wait());
    QCOMPARE(Log.Take(), QStringList("Error " + Message));
    QVERIFY(!Reader.IsOpen());
    QVERIFY(Started.isEmpty());
}

void TestYUVReaderLive::RefusesABufferSmallerThanAFrame_data()
{
    QTest::addColumn<QByteArray>("Bytes");
    QTest::addColumn<qint64>("Buffer");
    QTest::addColumn<QString>("Said");

    const QString Refusal = "Error A frame takes 384 bytes, more than the 383 bytes of the input that may be "
                            "kept: give a larger --buffer.";
    QTest::newRow("raw, a byte short") << RawFrames(2) << qint64(FrameBytes - 1) << Refusal;
    QTest::newRow("Y4M, a byte short") << Y4MFrames(2) << qint64(FrameBytes - 1) << Refusal;
    QTest::newRow("raw, one frame") << RawFrames(2) << qint64(FrameBytes) << "Params 16 16 ";
}

// Frames are cut only when one fits; otherwise the parameters are refused, naming both sizes.
void TestYUVReaderLive::RefusesABufferSmallerThanAFrame()
{
    QFETCH(QByteArray, Bytes);
    QFETCH(qint64, Buffer);
    QFETCH(QString, Said);

    PipeWriter Writer(Fifo, {{Bytes}});
    TYUVReader Reader;
    Reader.SetHeldBytes(Buffer);
    QSignalSpy Started(&Reader, &TYUVReader::InputStarted);
    QCOMPARE(Reader.OpenLive(Fifo), 0);
    QVERIFY(Started.wait());
    SignalLog Log(Reader);
    Reader.SetParams(Side, Side, YUV420);
    const QString First = Log.Take().value(0);
    QVERIFY2(First.startsWith(Said), qPrintable(First));
}

// A named pipe that no one writes to opens at once, and closes without waiting for one.
void TestYUVReaderLive::ClosesWhileWaitingForAWriter()
{
    auto Reader = std::make_unique<TYUVReader>();
    QSignalSpy Started(Reader.get(), &TYUVReader::InputStarted);
    QCOMPARE(Reader->OpenLive(Fifo), 0);
    QVERIFY(Reader->IsOpen());
    QVERIFY(!Started.wait(200));
    Reader.reset();
}

QTEST_GUILESS_MAIN(TestYUVReaderLive)
#include "tst_yuvreader_live.moc"
