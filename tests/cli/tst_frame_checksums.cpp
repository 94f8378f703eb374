// --md5 and --check-md5 run as scripts run them: FFmpeg's framemd5 as the outside judge
// where it is installed, a changed sample named, and lists that cannot be used refused.
#include "programrun.h"
#include "randombytes.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// 16x8 4:2:0, five frames.
constexpr int ClipFrameBytes = 16 * 8 * 3 / 2;

} // namespace

// Each test starts in a new folder that already holds clip.yuv, written by init(). Tests add their
// own lists and changed clips beside it and compare the program's output with exact text.
class TFrameChecksumsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void equalsFFmpegsFramemd5_data();
    void equalsFFmpegsFramemd5();
    void namesTheFrameWithOneSampleChanged();
    void matchesItsOwnChecksums();
    void refusesListsItCannotUse_data();
    void refusesListsItCannotUse();

private:
    // Runs in the temporary folder, so arguments and expected messages use bare file names.
    ProgramRun Player(const QStringList &Arguments) { return RunProgram(PLAYER, Folder->path(), Arguments); }
    QString Path(const QString &Name) const { return Folder->filePath(Name); }
    void Write(const QString &Name, const QByteArray &Bytes);
    std::unique_ptr<QTemporaryDir> Folder;
};

void TFrameChecksumsTest::init()
{
    Folder = std::make_unique<QTemporaryDir>();
    QVERIFY(Folder->isValid());
    // Five frames of 192 bytes from seed 1. Tests that need a changed or shortened copy call
    // RandomBytes with the same seed and rely on getting the same bytes.
    Write("clip.yuv", RandomBytes(ClipFrameBytes * 5, 1));
}

// A failure here marks the test as failed but returns only from this helper, so the caller
// continues.
void TFrameChecksumsTest::Write(const QString &Name, const QByteArray &Bytes)
{
    QFile File(Path(Name));
    QVERIFY(File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size());
}

void TFrameChecksumsTest::equalsFFmpegsFramemd5_data()
{
    // FFmpeg's input options (empty for Y4M, read from its header), ours, and the file.
    QTest::addColumn<QStringList>("Theirs");
    QTest::addColumn<QStringList>("Ours");
    QTest::addColumn<QByteArray>("File");
    const auto Raw = [](const char *Format, const char *Size) {
        return QStringList{"-f", "rawvideo", "-pix_fmt", Format, "-s", Size};
    };
    // One MiB is no whole number of frames for most rows: at 64x48 in 4:2:0 a frame has 4608
    // bytes, which gives 227 frames and 2560 bytes over. Both programs must treat that remainder
    // alike.
    const QByteArray Bytes = RandomBytes(1 << 20, 2);
    QTest::newRow("yuv420p") << Raw("yuv420p", "64x48") << QStringList{"-f", "yuv420p", "-s", "64x48"} << Bytes;
    // The rate matters although the samples do not depend on it: framemd5 prints the time base in
    // its header, and the outputs are compared whole.
    QTest::newRow("nv12, a decimal rate") << Raw("nv12", "64x48") + QStringList{"-framerate", "29.97"}
                                          << QStringList{"-f", "nv12", "-s", "64x48", "-r", "29.97"} << Bytes;
    QTest::newRow("p010le, a ratio of rates") << Raw("p010le", "32x18") + QStringList{"-framerate", "30000/1001"}
                                              << QStringList{"-f", "p010le", "-s", "32x18", "-r", "30000/1001"} << Bytes;
    QTest::newRow("yuv420p10le") << Raw("yuv420p10le", "40x30") << QStringList{"-f", "yuv420p10le", "-s", "40x30"} << Bytes;
    QTest::newRow("rgb24 at an odd size") << Raw("rgb24", "33x17") << QStringList{"-f", "rgb24", "-s", "33x17"} << Bytes;
    QTest::newRow("yuv444p at an odd size") << Raw("yuv444p", "33x17") << QStringList{"-s", "33x17", "-f", "yuv444p"} << Bytes;
    // Size, rate, aspect and chroma format come from this header alone, which is why the row
    // passes no options to either program.
    QByteArray Y4M = "YUV4MPEG2 W33 H17 F30000:1001 A128:117 C420jpeg\n";
    // With odd sizes the chroma planes round up to 17x9, so a frame has 561 + 2 * 153 = 867 bytes.
    // Steps of 900 give each frame different data.
    for (int Frame = 0; Frame < 4; ++Frame)
        Y4M += "FRAME\n" + Bytes.mid(Frame * 900, 33 * 17 + 2 * 17 * 9);
    QTest::newRow("Y4M at an odd size, its rate and aspect") << QStringList() << QStringList() << Y4M;
}

void TFrameChecksumsTest::equalsFFmpegsFramemd5()
{
    QFETCH(QStringList, Theirs);
    QFETCH(QStringList, Ours);
    QFETCH(QByteArray, File);
    const QString FFmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (FFmpeg.isEmpty())
        QSKIP("FFmpeg is not installed");
    Write("in", File);
    // +bitexact leaves out the line naming FFmpeg's version.
    const ProgramRun Judge = RunProgram(FFmpeg, Folder->path(),
                                        QStringList{"-loglevel", "quiet", "-nostdin"} + Theirs
                                            + QStringList{"-i", "in", "-fflags", "+bitexact", "-f", "framemd5", "-"});
    QCOMPARE(Judge.Status, 0);
    // Guards against two empty outputs comparing equal. The shortest list is that of the four Y4M
    // frames: nine lines before the first checksum and four with one, 13 in all.
    QVERIFY(Judge.Out.count('\n') > 12);
    const ProgramRun Mine = Player(Ours + QStringList{"--md5", "-", "in"});
    QCOMPARE(Mine.Status, 0);
    // Byte for byte, header lines included, not just the checksums.
    QCOMPARE(Mine.Out, Judge.Out);
    // Written to a file, the list must be the same as on standard output.
    QCOMPARE(Player(Ours + QStringList{"--md5", "in.md5", "in"}).Status, 0);
    QFile Saved(Path("in.md5"));
    QVERIFY(Saved.open(QIODevice::ReadOnly));
    QCOMPARE(Saved.readAll(), Judge.Out);
}

void TFrameChecksumsTest::namesTheFrameWithOneSampleChanged()
{
    const QStringList Clip = {"-s", "16x8", "-f", "yuv420p"};
    const ProgramRun Listed = Player(Clip + QStringList{"--md5", "-", "clip.yuv"});
    QCOMPARE(Listed.Status, 0);
    Write("list.md5", Listed.Out);
    QByteArray Changed = RandomBytes(ClipFrameBytes * 5, 1);
    // A chroma sample of frame 3, the last byte of frame 4.
    Changed[ClipFrameBytes * 3 + 16 * 8 + 5] = char(Changed[ClipFrameBytes * 3 + 16 * 8 + 5] ^ 1);
    // A second frame is damaged so that the message has to name the first one and still count
    // both.
    Changed[ClipFrameBytes * 5 - 1] = char(Changed[ClipFrameBytes * 5 - 1] ^ 0x80);
    Write("changed.yuv", Changed);
    const ProgramRun Check = Player(Clip + QStringList{"--check-md5", "list.md5", "changed.yuv"});
    QCOMPARE(Check.Status, 1);
    QCOMPARE(QString::fromLocal8Bit(Check.Out),
             QString("frame 3 of changed.yuv differs from line 13 of list.md5; 2 of 5 frame(s) differ\n"));

    // A list of more frames than the file: the missing ones differ too.
    Write("short.yuv", RandomBytes(ClipFrameBytes * 4, 1));
    const ProgramRun Short = Player(Clip + QStringList{"--check-md5", "list.md5", "short.yuv"});
    QCOMPARE(Short.Status, 1);
    QCOMPARE(QString::fromLocal8Bit(Short.Out),
             QString("list.md5 holds 1 checksum(s) more than short.yuv has frames, from line 14\n"));

    // The list's frame size says when the parameters, not the samples, are at fault.
    const ProgramRun Wrong = Player({"-s", "16x8", "-f", "yuv444p", "--check-md5", "list.md5", "clip.yuv"});
    QCOMPARE(Wrong.Status, 1);
    QVERIFY2(Wrong.Out.contains("(the list's frame has 192 bytes, the file's 384: check -s and -f)"), Wrong.Out.constData());
}

void TFrameChecksumsTest::matchesItsOwnChecksums()
{
    const QByteArray Plain = Player({"-s", "16x8", "-f", "yuv420p", "--md5", "-", "clip.yuv"}).Out;
    QByteArray Hashes;
    // Picks the checksum lines, which begin with stream number 0, and keeps their last 32
    // characters, the MD5 in hexadecimal.
    for (const QByteArray &Line : Plain.split('\n'))
        if (Line.startsWith("0,"))
            Hashes += Line.right(32).toUpper() + "\r\n";
    // A list of bare checksums in capitals with CRLF line ends and no header, to show that the
    // check does not depend on the form --md5 writes.
    Write("plain.txt", Hashes);
    // Checking while writing the checksums to standard output: the summary goes beside them.
    const ProgramRun Both = Player({"-s", "16x8", "-f", "yuv420p", "--check-md5", "plain.txt", "--md5", "-", "clip.yuv"});
    QCOMPARE(Both.Status, 0);
    // Standard output must hold the checksums alone, so that it can still be piped or saved as a
    // list.
    QCOMPARE(Both.Out, Plain);
    QCOMPARE(Both.Err, QString("every frame of clip.yuv matches plain.txt: 5 frame(s)\n"));
}

void TFrameChecksumsTest::refusesListsItCannotUse_data()
{
    QTest::addColumn<QByteArray>("List");
    QTest::addColumn<QStringList>("Arguments");
    QTest::addColumn<int>("Status");
    QTest::addColumn<QString>("Message");
    const QStringList Clip = {"-s", "16x8", "-f", "yuv420p", "--check-md5", "list.md5", "clip.yuv"};
    // Well formed as a checksum, which is all these rows need: each one is refused for another
    // reason than a mismatch.
    const QByteArray Hash = "d41d8cd98f00b204e9800998ecf8427e\n";
    // The line with "#" holds no checksum but still counts, so the bad line is number 3.
    QTest::newRow("garbage") << Hash + "#\nnot a checksum\n" << Clip << 2
                             << "list.md5, line 3 is not a checksum: \"not a checksum\"";
    QTest::newRow("too few frames") << "#tb 0: 1/25\n" + Hash + "\n" + Hash << Clip << 2
                                    << "list.md5 holds 2 checksum(s), the last on line 4, and clip.yuv has 5 frame(s)";
    QTest::newRow("none") << QByteArray() << Clip << 2 << "list.md5 holds 0 checksum(s), and clip.yuv has 5 frame(s)";
    // No size is given here either, so this also fixes the order of the complaints: the missing
    // list is named before the unknown picture size.
    QTest::newRow("an unreadable path") << QByteArray() << QStringList{"--check-md5", "missing.md5", "clip.yuv"} << 2
                                        << "missing.md5 cannot be read";
    QTest::newRow("no size") << Hash << QStringList{"--check-md5", "list.md5", "clip.yuv"} << 2
                             << "the picture size of clip.yuv is not known";
    QTest::newRow("no file") << Hash << QStringList{"--md5", "-"} << 2 << "--md5 and --check-md5 need a FILE";
    // The folder "no" does not exist. Failing to write gives 1, where lists and arguments that
    // cannot be used give 2.
    QTest::newRow("an output that cannot be written") << Hash << QStringList{"-s", "16x8", "-f", "gray", "--md5", "no/such.md5", "clip.yuv"}
                                                       << 1 << "unable to write the checksums to no/such.md5";
}

void TFrameChecksumsTest::refusesListsItCannotUse()
{
    QFETCH(QByteArray, List);
    QFETCH(QStringList, Arguments);
    QFETCH(int, Status);
    QFETCH(QString, Message);
    // Written for every row, also for those whose arguments do not name it.
    Write("list.md5", List);
    const ProgramRun Refused = Player(Arguments);
    QCOMPARE(Refused.Status, Status);
    QCOMPARE(Refused.Out, QByteArray());
    QVERIFY2(Refused.Err.startsWith("ostrel-yuv-player: " + Message), qPrintable(Refused.Err));
    // Exactly one line, so a refusal is not followed by further messages that hide its cause.
    QCOMPARE(Refused.Err.count('\n'), 1);
}

QTEST_GUILESS_MAIN(TFrameChecksumsTest)
#include "tst_frame_checksums.moc"
