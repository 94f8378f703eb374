// The comparison report run as scripts run it: what it finds in known pairs of files, how it
// refuses pairs that cannot be compared, how it fails on a file cut short while it runs,
// and, where FFmpeg is installed, that its PSNR and
// SSIM agree with FFmpeg's filters on 8-bit and 10-bit clips. The PSNR conventions
// themselves are worked out by hand in tst_comparisontotals.
#include "randombytes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a finished program left behind. Status is its exit code, or -1 when it crashed, could not
// be started or ran too long, so a test that expects a refusal with 1 or 2 cannot be satisfied by
// a crash.
struct Run {
    int Status;
    QString Out;
    QString Err;
};

// Ten-bit words of random values below 1024.
QByteArray RandomWords(qsizetype Count, quint32 Seed)
{
    // Left uninitialized because the loop writes both bytes of each word.
    QByteArray Bytes(2 * Count, Qt::Uninitialized);
    // A fixed seed gives the same words on every run, so a failure can be repeated.
    QRandomGenerator Random(Seed);
    for (qsizetype i = 0; i < Count; ++i) {
        const int Value = Random.bounded(1024);
        // Low byte first, as yuv420p10le stores it: 0x2A7 becomes A7 02.
        Bytes[2 * i] = char(Value & 0xff);
        Bytes[2 * i + 1] = char(Value >> 8);
    }
    return Bytes;
}

// Splits a report into rows of cells, the header being row 0. A file that cannot be opened gives
// an empty list, so callers compare the number of rows before they index into them. Cells are cut
// at every comma, with no quoting, and an empty last cell stays in the row as an empty string.
QList<QStringList> CsvRows(const QString &Path)
{
    QFile File(Path);
    QList<QStringList> Rows;
    if (!File.open(QIODevice::ReadOnly))
        return Rows;
    for (const QByteArray &Line : File.readAll().split('\n')) {
        // The newline that ends the last line leaves an empty piece after the split, which would
        // otherwise count as a row.
        if (!Line.isEmpty())
            Rows << QString::fromUtf8(Line).split(',');
    }
    return Rows;
}

// The value of a summary figure such as "y:35.599833" or "Y:0.811643".
double Figure(const QString &Text, const QString &Name)
{
    // Name goes into the pattern as it is, so a caller may pass an expression such as "PSNR.*y" to
    // tie the figure to one line. "inf" converts to infinity, and a figure that is absent gives
    // -1, which no PSNR check here accepts.
    const QRegularExpressionMatch Match = QRegularExpression(Name + ":([0-9.]+|inf)").match(Text);
    return Match.hasMatch() ? Match.captured(1).toDouble() : -1;
}

// The rows of an offset's tests: the reference Later frames later, then Earlier earlier.
void ReferenceLaterAndEarlier(int Later, int Earlier)
{
    QTest::addColumn<int>("Offset");
    QTest::newRow("reference later") << Later;
    // Earlier is passed as a positive count and negated here: 2 becomes offset -2.
    QTest::newRow("reference earlier") << -Earlier;
}

} // namespace

// Qt Test runs each private slot as a test, once per row of its _data slot, with init() before
// each row. The helpers are declared under a plain private section so that they are not taken for
// tests.
class TCompareReportTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void equalFilesAreIdenticalOnEveryFrame();
    void namesTheOneSampleThatDiffers_data();
    void namesTheOneSampleThatDiffers();
    void givesNoSixOneOneWithoutChroma_data();
    void givesNoSixOneOneWithoutChroma();
    void refusesPairsItCannotCompare_data();
    void refusesPairsItCannotCompare();
    void saysWhichFileEndsFirst();
    void anOffsetReportsAsTheFileCutByHand_data();
    void anOffsetReportsAsTheFileCutByHand();
    void anOffsetPastTheEndIsRefused();
    void findsTheOffsetOfADelayedClip_data();
    void findsTheOffsetOfADelayedClip();
    void leavesATargetThatIsNoFileAsItWas();
    void failsOnAFileCutShortWhileItRuns();
    void agreesWithFFmpeg_data();
    void agreesWithFFmpeg();

private:
    // Agreement with FFmpeg is tested through the same helper, with FFmpeg's path as Program, so
    // both programs work on the same relative names.
    Run Player(const QStringList &Arguments, const QString &Program = QString(PLAYER));
    QString Path(const QString &Name) const { return Folder->filePath(Name); }
    void Write(const QString &Name, const QByteArray &Bytes);
    std::unique_ptr<QTemporaryDir> Folder;
};

void TCompareReportTest::init()
{
    // Assigning the new folder destroys the previous one and removes it from disk, so no row sees
    // a file or report of an earlier one.
    Folder = std::make_unique<QTemporaryDir>();
    QVERIFY(Folder->isValid());
}

// A failed QVERIFY returns from this helper alone: it marks the test as failed, but the caller
// runs on. The file is closed when the function returns, so a program started afterwards reads all
// the bytes.
void TCompareReportTest::Write(const QString &Name, const QByteArray &Bytes)
{
    QFile File(Path(Name));
    QVERIFY(File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size());
}

Run TCompareReportTest::Player(const QStringList &Arguments, const QString &Program)
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    // Without a display or a platform choice inherited from the caller, the run has to manage as
    // it would in a script on a machine with no screen.
    Environment.remove("DISPLAY");
    Environment.remove("QT_QPA_PLATFORM");
    QProcess Process;
    Process.setProcessEnvironment(Environment);
    // Lets the tests pass bare file names, which the expected messages then repeat without the
    // temporary path.
    Process.setWorkingDirectory(Folder->path());
    Process.start(Program, Arguments);
    // Also false when the program could not be started at all. Either way the result is Status -1,
    // so the caller's comparison of the status fails and the suite does not hang.
    if (!Process.waitForFinished(120000))
        return {-1, QString(), "did not finish"};
    // The exit code means something only after a normal exit, so a crash is turned into -1.
    return {Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1,
            QString::fromLocal8Bit(Process.readAllStandardOutput()), QString::fromLocal8Bit(Process.readAllStandardError())};
}

void TCompareReportTest::equalFilesAreIdenticalOnEveryFrame()
{
    // A 4:2:0 frame of 16x8 has 128 luma and 2 * 32 chroma samples, 192 bytes, so five frames are
    // 960 bytes.
    const QByteArray Clip = RandomBytes(16 * 8 * 3 / 2 * 5, 1);
    Write("a.yuv", Clip);
    Write("b.yuv", Clip);
    const Run Same = Player({"-s", "16x8", "-f", "yuv420p", "--compare", "a.yuv", "--report", "r.csv", "b.yuv"});
    QCOMPARE(Same.Status, 0);
    QVERIFY2(Same.Out.contains("compared 5 frame(s) of b.yuv with a.yuv (16x8, yuv420p)\nidentical: every frame\n"),
             qPrintable(Same.Out));
    QCOMPARE(Figure(Same.Out, "average"), qInf());
    // An identical frame has no error and so an infinite PSNR, which would swamp a mean over
    // frames. The means of the frames therefore count it as 100 and 99.99, while the figures from
    // the mean MSE stay infinite.
    QVERIFY2(Same.Out.endsWith("PSNR over all planes: mean of the frames (x264):100.000000 of the mean MSE (FFmpeg):inf\n"
                               "PSNR 6:1:1: mean of the frames (x265):99.990000 of the mean MSE:inf\n"),
             qPrintable(Same.Out));
    const QList<QStringList> Rows = CsvRows(Path("r.csv"));
    // The header and one row for each of the five frames.
    QCOMPARE(Rows.size(), 6);
    QCOMPARE(Rows[0].first(), QString("frame"));
    QCOMPARE(Rows[0].last(), QString("psnr_611"));
    for (int Frame = 1; Frame <= 5; ++Frame) {
        QCOMPARE(Rows[Frame][1], QString("1"));
        QCOMPARE(Rows[Frame][Rows[0].indexOf("psnr")], QString("inf"));
        // The per-frame 6:1:1 column holds the same finite 99.99 as the summary, unlike the psnr
        // column, which says inf.
        QCOMPARE(Rows[Frame].last(), QString("99.990000"));
    }
}

void TCompareReportTest::namesTheOneSampleThatDiffers_data()
{
    QTest::addColumn<QString>("Format");
    QTest::addColumn<int>("Difference");
    QTest::newRow("8-bit by one") << "yuv420p" << 1;
    // Below 4: gone if the samples were narrowed to 8 bits first.
    QTest::newRow("10-bit by one") << "yuv420p10le" << 1;
    // A difference other than one tells the largest difference from its square: max_diff_u must be
    // 3 where mse_u is 9/32.
    QTest::newRow("10-bit by three") << "yuv420p10le" << 3;
}

void TCompareReportTest::namesTheOneSampleThatDiffers()
{
    QFETCH(QString, Format);
    QFETCH(int, Difference);
    // 40 frames of 16 x 8; in frame 37 the U sample at (5, 2) of its 8 x 4 plane differs.
    const bool Words = Format.endsWith("10le");
    // Samples counts samples, not bytes: a 10-bit frame takes twice as many bytes, which the
    // indexing below allows for.
    const int Samples = 16 * 8 * 3 / 2, Frames = 40;
    const QByteArray Clip = Words ? RandomWords(Samples * Frames, 2) : RandomBytes(Samples * Frames, 2);
    QByteArray Changed = Clip;
    // Skips 37 frames of 192 samples, the 128 luma samples, two chroma rows of 8 and five samples:
    // 7104 + 128 + 16 + 5 = 7253.
    const int Sample = 37 * Samples + 16 * 8 + 2 * 8 + 5;
    if (Words) {
        const int Value = (uchar(Clip[2 * Sample]) | uchar(Clip[2 * Sample + 1]) << 8);
        // Steps down unless that would fall below zero, and then up, so the value stays in range
        // and differs by exactly Difference: with 3, a value of 2 becomes 5 and 1023 becomes 1020.
        const int Other = Value >= Difference ? Value - Difference : Value + Difference;
        Changed[2 * Sample] = char(Other & 0xff);
        Changed[2 * Sample + 1] = char(Other >> 8);
    } else {
        Changed[Sample] = char(uchar(Clip[Sample]) >= Difference ? uchar(Clip[Sample]) - Difference : uchar(Clip[Sample]) + Difference);
    }
    Write("ref.yuv", Clip);
    Write("out.yuv", Changed);
    const Run Found = Player({"-s", "16x8", "-f", Format, "--compare", "ref.yuv", "--report", "r.csv", "out.yuv"});
    QCOMPARE(Found.Status, 0);
    QVERIFY2(Found.Out.contains("identical: 39 frame(s); the first that differs is frame 37"), qPrintable(Found.Out));
    const QList<QStringList> Rows = CsvRows(Path("r.csv"));
    QCOMPARE(Rows.size(), Frames + 1);
    const QStringList &Header = Rows[0];
    // Row 0 is the header, so frame 37 is row 38.
    const QStringList &Row = Rows[38];
    // Looks a cell up by its column's name, so columns may move without breaking the test. The
    // name must exist in the header: indexOf gives -1 otherwise, which is no valid index.
    const auto Cell = [&](const char *Column) { return Row[Header.indexOf(Column)]; };
    QCOMPARE(Row[0], QString("37"));
    QCOMPARE(Cell("identical"), QString("0"));
    QCOMPARE(Cell("differing_u"), QString("1"));
    QCOMPARE(Cell("max_diff_u"), QString::number(Difference));
    QCOMPARE(Cell("max_x_u"), QString("5"));
    QCOMPARE(Cell("max_y_u"), QString("2"));
    // One sample of the 32 in the 8x4 plane differs, so the mean is the square over 32: 0.03125
    // for one, 0.28125 for three.
    QCOMPARE(Cell("mse_u").toDouble(), Difference * Difference / 32.0);
    QCOMPARE(Cell("differing_y"), QString("0"));
    QCOMPARE(Cell("differing_v"), QString("0"));
    // The change in U must not leak into luma, whose error stays zero.
    QCOMPARE(Cell("psnr_y"), QString("inf"));
}

void TCompareReportTest::givesNoSixOneOneWithoutChroma_data()
{
    QTest::addColumn<QString>("Format");
    QTest::addColumn<int>("FrameBytes");
    // FrameBytes is 128 for gray and 384 for rgb24, whose three components are all at full size.
    QTest::newRow("luma alone") << "gray" << 16 * 8;
    QTest::newRow("RGB") << "rgb24" << 16 * 8 * 3;
}

void TCompareReportTest::givesNoSixOneOneWithoutChroma()
{
    QFETCH(QString, Format);
    QFETCH(int, FrameBytes);
    // Different seeds make the two files differ, so the figures come from real errors and not from
    // the identical case.
    Write("ref.yuv", RandomBytes(FrameBytes * 2, 4));
    Write("out.yuv", RandomBytes(FrameBytes * 2, 5));
    const Run Found = Player({"-s", "16x8", "-f", Format, "--compare", "ref.yuv", "--report", "r.csv", "out.yuv"});
    QCOMPARE(Found.Status, 0);
    QVERIFY2(Found.Out.contains("PSNR over all planes: mean of the frames (x264):"), qPrintable(Found.Out));
    QVERIFY2(!Found.Out.contains("6:1:1"), qPrintable(Found.Out));
    const QList<QStringList> Rows = CsvRows(Path("r.csv"));
    QCOMPARE(Rows.size(), 3);
    // The summary drops the 6:1:1 line, but the report keeps the column with an empty cell, so its
    // layout is the same for all these formats. The equal row sizes show that the comma before the
    // empty cell is still written.
    QCOMPARE(Rows[0].last(), QString("psnr_611"));
    QCOMPARE(Rows[1].size(), Rows[0].size());
    QCOMPARE(Rows[1].last(), QString());
}

void TCompareReportTest::refusesPairsItCannotCompare_data()
{
    QTest::addColumn<QStringList>("Arguments");
    // The rows expect 1 where reading a file fails, and 2 where the files or options do not fit
    // together.
    QTest::addColumn<int>("Status");
    QTest::addColumn<QString>("Said");
    QTest::newRow("missing reference") << QStringList{"--compare", "none.yuv"} << 1 << "none.yuv cannot be read";
    // Opens as a regular file, but no read of it succeeds: the process's memory, whose first
    // page is never mapped.
    QTest::newRow("unreadable reference") << QStringList{"--compare", "/proc/self/mem"} << 1
                                          << "Reading /proc/self/mem failed after 0 frame(s).";
    // Raw bytes do not tell their size: the 192 bytes of this file would also make one whole 16x8
    // frame. Only the name sets it apart from the clip.
    QTest::newRow("other size") << QStringList{"--compare", "ref_8x8.yuv"} << 2 << "differ in size";
    // Its 768 bytes are two 10-bit frames but would pass for four 8-bit ones, so again the name is
    // what tells.
    QTest::newRow("other depth") << QStringList{"--compare", "ref_10bit.yuv"} << 2 << "differ in depth";
    QTest::newRow("report without reference") << QStringList{} << 2 << "--report needs a FILE and its reference";
}

void TCompareReportTest::refusesPairsItCannotCompare()
{
    QFETCH(QStringList, Arguments);
    QFETCH(int, Status);
    QFETCH(QString, Said);
    Write("clip.yuv", RandomBytes(16 * 8 * 3 / 2 * 2, 3));
    Write("ref_8x8.yuv", RandomBytes(8 * 8 * 3 / 2 * 2, 3));
    Write("ref_10bit.yuv", RandomBytes(16 * 8 * 3 * 2, 3));
    const Run Refused = Player(QStringList{"-s", "16x8", "-f", "yuv420p"} + Arguments + QStringList{"--report", "r.csv", "clip.yuv"});
    QCOMPARE(Refused.Status, Status);
    QVERIFY2(Refused.Err.startsWith("ostrel-yuv-player: ") && Refused.Err.contains(Said), qPrintable(Refused.Err));
    // A refused pair must not leave an empty or partial report that a script could take for a
    // result.
    QVERIFY(!QFile::exists(Path("r.csv")));
}

// Written atomically, the report would put a file in the place of a device or a pipe of
// that name (as root, /dev/null itself).
void TCompareReportTest::leavesATargetThatIsNoFileAsItWas()
{
    const QByteArray Clip = RandomBytes(16 * 8 * 3 / 2 * 2, 5);
    Write("a.yuv", Clip);
    Write("b.yuv", Clip);
    // Nobody reads from this pipe, so a plain blocking open for writing would wait for a reader
    // until Player() gives up and reports -1 in place of the expected 1.
    QVERIFY(mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600) == 0);
    QVERIFY(QDir(Folder->path()).mkdir("folder"));
    for (const QString Target : {"pipe", "folder"}) {
        const Run Refused = Player({"-s", "16x8", "-f", "yuv420p", "--compare", "a.yuv", "--report", Path(Target), "b.yuv"});
        QCOMPARE(Refused.Status, 1);
        QVERIFY2(Refused.Err.contains("unable to write the report"), qPrintable(Refused.Err));
        struct stat Status;
        QVERIFY(stat(QFile::encodeName(Path(Target)).constData(), &Status) == 0);
        // The target must still be of its own kind after the refusal, not replaced by a regular
        // file.
        QVERIFY(Target == "pipe" ? S_ISFIFO(Status.st_mode) : S_ISDIR(Status.st_mode));
    }
    // Proves that no temporary file stays behind either. QDir::System is what lists the pipe, and
    // the folder is absent because directories are not asked for.
    QCOMPARE(QDir(Folder->path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot),
             QStringList({"a.yuv", "b.yuv", "pipe"}));
}

void TCompareReportTest::saysWhichFileEndsFirst()
{
    const QByteArray Clip = RandomBytes(16 * 8 * 3 / 2 * 5, 4);
    Write("long.yuv", Clip);
    // Three whole frames and 7 bytes of a fourth: 583 bytes. The incomplete frame must not be
    // counted or compared.
    Write("short.yuv", Clip.left(16 * 8 * 3 / 2 * 3 + 7));
    // With "-" the report itself goes to standard output, so the summary is expected on standard
    // error.
    const Run Shorter = Player({"-s", "16x8", "-f", "yuv420p", "--compare", "short.yuv", "--report", "-", "long.yuv"});
    QCOMPARE(Shorter.Status, 0);
    // The header and three frames, with nothing of the summary mixed in.
    QCOMPARE(Shorter.Out.count('\n'), 4);
    QVERIFY2(Shorter.Err.contains("identical: every frame compared\nshort.yuv ends after 3 frame(s)"), qPrintable(Shorter.Err));
}

void TCompareReportTest::anOffsetReportsAsTheFileCutByHand_data()
{
    ReferenceLaterAndEarlier(3, 2);
}

// The report with an offset has the lines of the report of the two with the leading frames
// of the one that starts later cut off, the frames numbered as in the file.
void TCompareReportTest::anOffsetReportsAsTheFileCutByHand()
{
    QFETCH(int, Offset);
    const int FrameBytes = 16 * 8 * 3 / 2;
    // The lengths differ, 6 and 7 frames, so that the end of the pairing depends on the offset as
    // well as on the files.
    const QByteArray A = RandomBytes(FrameBytes * 6, 5), B = RandomBytes(FrameBytes * 7, 6);
    Write("file.yuv", A);
    Write("ref.yuv", B);
    // At most one of the two files is cut: offset -2 drops two frames of the file and keeps the
    // reference whole, and offset 3 drops three of the reference.
    Write("file_cut.yuv", A.mid(FrameBytes * std::max(-Offset, 0)));
    Write("ref_cut.yuv", B.mid(FrameBytes * std::max(Offset, 0)));
    // Ends with --report, so the first argument each run adds is the name of its report.
    const QStringList Common = {"-s", "16x8", "-f", "yuv420p", "--report"};
    const Run Shifted = Player(Common + QStringList{"shifted.csv", "--compare", "ref.yuv", "--compare-offset",
                                                    QString::number(Offset), "file.yuv"});
    QCOMPARE(Shifted.Status, 0);
    const Run Cut = Player(Common + QStringList{"cut.csv", "--compare", "ref_cut.yuv", "file_cut.yuv"});
    QCOMPARE(Cut.Status, 0);
    QList<QStringList> Expected = CsvRows(Path("cut.csv"));
    // The cut file counts its frames from 0, so with offset -2 its frame 0 is frame 2 of the whole
    // file. With a positive offset the file is not cut and the numbers stay.
    for (qsizetype Row = 1; Row < Expected.size(); ++Row)
        Expected[Row][0] = QString::number(Expected[Row][0].toInt() + std::max(-Offset, 0));
    QCOMPARE(CsvRows(Path("shifted.csv")), Expected);
    // Keeps two empty or truncated reports from passing as equal. Offset 3 pairs min(6, 7 - 3) = 4
    // frames and offset -2 pairs min(6 - 2, 7) = 4, so both give five rows with the header.
    QCOMPARE(Expected.size(), 1 + std::min(6 - std::max(-Offset, 0), 7 - std::max(Offset, 0)));
    // The sign is printed apart from the amount, so offset -2 reads "frame i - 2".
    QVERIFY2(Shifted.Out.contains(QStringLiteral("with offset %1: frame i of the file was compared with frame i %2 %3 of the reference\n")
                                      .arg(Offset)
                                      .arg(Offset > 0 ? '+' : '-')
                                      .arg(std::abs(Offset))),
             qPrintable(Shifted.Out));
}

void TCompareReportTest::anOffsetPastTheEndIsRefused()
{
    const QByteArray Clip = RandomBytes(16 * 8 * 3 / 2 * 5, 7);
    Write("a.yuv", Clip);
    Write("b.yuv", Clip);
    // A report from an earlier run, which a refusal must leave untouched.
    Write("kept.csv", "kept");
    // With five frames in each file, 4 would still pair one frame, and 5 and -5 are the first
    // offsets that pair none. The last value fits an int, but times 192 bytes a frame it is far
    // beyond 32 bits.
    for (const char *Offset : {"5", "-5", "1000000000"}) {
        const Run Past = Player({"-s", "16x8", "-f", "yuv420p", "--compare", "a.yuv", "--compare-offset", Offset,
                                 "--report", "kept.csv", "b.yuv"});
        QCOMPARE(Past.Status, 2);
        QVERIFY2(Past.Err.contains(QStringLiteral("--compare-offset %1 pairs no frame of b.yuv with one of a.yuv").arg(Offset)),
                 qPrintable(Past.Err));
    }
    QFile Kept(Path("kept.csv"));
    QVERIFY(Kept.open(QIODevice::ReadOnly));
    QCOMPARE(Kept.readAll(), QByteArray("kept"));
}

void TCompareReportTest::findsTheOffsetOfADelayedClip_data()
{
    ReferenceLaterAndEarlier(3, 3);
}

// The clip decoded at a loss (samples off by one here and there), and the reference with
// other frames before it (or the file with them): the delay is the offset, far ahead of
// the next best.
void TCompareReportTest::findsTheOffsetOfADelayedClip()
{
    QFETCH(int, Offset);
    const int FrameBytes = 64 * 32 * 3 / 2;
    const QByteArray Clip = RandomBytes(FrameBytes * 40, 8), Other = RandomBytes(FrameBytes * 3, 9);
    QByteArray Decoded = Clip;
    // Flipping the lowest bit of every fifth byte moves those samples by exactly one, for a luma
    // MSE of about 1/5, so the right offset is a close match but not a perfect one.
    for (qsizetype i = 0; i < Decoded.size(); i += 5)
        Decoded[i] = char(Decoded[i] ^ 1);
    // With three other frames in front of the reference, frame 0 of the file matches frame 3 of
    // the reference: offset 3. Putting them before the file gives -3.
    Write("ref.yuv", Offset > 0 ? Other + Clip : Clip);
    Write("decoded.yuv", Offset < 0 ? Other + Decoded : Decoded);
    const Run Found = Player({"-s", "64x32", "-f", "yuv420p", "--compare", "ref.yuv", "--find-offset", "decoded.yuv"});
    QCOMPARE(Found.Status, 0);
    // Anchored at the start, so offset and margin must be the first two lines, each a name and a
    // value that a script can pick out.
    const QRegularExpressionMatch Match =
        QRegularExpression("^offset (-?[0-9]+)\nmargin ([0-9.]+|inf)\nluma MSE [0-9.e+-]+ over 30 frame\\(s\\); the next best")
            .match(Found.Out);
    QVERIFY2(Match.hasMatch(), qPrintable(Found.Out));
    QCOMPARE(Match.captured(1).toInt(), Offset);
    QVERIFY2(Match.captured(2).toDouble() > 100, qPrintable(Found.Out));

    // Beyond the range asked for, another offset is best.
    const Run Narrow = Player({"-s", "64x32", "-f", "yuv420p", "--compare", "ref.yuv", "--find-offset",
                               "--offset-range", "2", "decoded.yuv"});
    QCOMPARE(Narrow.Status, 0);
    // A range of 2 leaves out 3 and -3. The search still succeeds, with the best of the offsets it
    // was allowed to try.
    QVERIFY2(!Narrow.Out.startsWith(QStringLiteral("offset %1\n").arg(Offset)), qPrintable(Narrow.Out));

    Write("empty.yuv", QByteArray());
    const Run Empty = Player({"-s", "64x32", "-f", "yuv420p", "--compare", "empty.yuv", "--find-offset", "decoded.yuv"});
    QCOMPARE(Empty.Status, 1);
    QVERIFY2(Empty.Err.contains("the offset of decoded.yuv from empty.yuv cannot be sought: one of them is empty"),
             qPrintable(Empty.Err));
    // Nothing on standard output, so a script cannot read an offset from a failed search.
    QVERIFY(Empty.Out.isEmpty());
}

// The clip is cut once the report has mapped it, long before a report on one core can have
// compared its 300 MB (of holes, which cost no disk and are only made when read).
void TCompareReportTest::failsOnAFileCutShortWhileItRuns()
{
    // A frame is 3,110,400 bytes, and 100 of them are 311,040,000.
    constexpr qint64 FrameBytes = 1920 * 1080 * 3 / 2, Frames = 100;
    // The path in the file system's encoding, needed both for truncate() and for finding it in the
    // process's list of mappings.
    const QByteArray Clip = QFile::encodeName(Path("clip.yuv"));
    {
        QFile File(Path("clip.yuv"));
        // Sets the length without writing any data. The block closes the file before the program
        // starts.
        QVERIFY(File.open(QIODevice::WriteOnly) && File.resize(FrameBytes * Frames));
    }
    QProcess Process;
    Process.setWorkingDirectory(Folder->path());
    // Runs in the child between fork and exec, where little beyond plain system calls may be used.
    // The affinity set here survives the exec and so binds the program itself.
    Process.setChildProcessModifier([] {
        cpu_set_t Cores;
        if (sched_getaffinity(0, sizeof Cores, &Cores) == 0) {
            // Picks the first core the process is allowed to use, since core 0 may be excluded for
            // it. If the affinity cannot be read, the program runs unpinned.
            for (int c = 0; c < CPU_SETSIZE; ++c) {
                if (CPU_ISSET(c, &Cores)) {
                    // The set being searched is overwritten here, so the loop has to end right
                    // after.
                    CPU_ZERO(&Cores);
                    CPU_SET(c, &Cores);
                    sched_setaffinity(0, sizeof Cores, &Cores);
                    break;
                }
            }
        }
    });
    Process.start(PLAYER, {"-s", "1920x1080", "-f", "yuv420p", "--compare", "clip.yuv", "--report", "r.csv", "clip.yuv"});
    QVERIFY(Process.waitForStarted());
    QFile Maps(QStringLiteral("/proc/%1/maps").arg(Process.processId()));
    bool Mapped = false;
    // Opened anew on each round, because the list of mappings changes while the program runs.
    while (!Mapped && Process.state() == QProcess::Running && Maps.open(QIODevice::ReadOnly)) {
        Mapped = Maps.readAll().contains(Clip);
        Maps.close();
    }
    // If the mapping was never seen, cutting the file would not test a loss during the run, so the
    // test fails here and does not go on to a misleading result.
    QVERIFY2(Mapped, "the report ended before its file was seen mapped");
    // Leaves one whole frame and 100 bytes. On Linux, touching a mapped page that lies wholly past
    // the new end raises SIGBUS.
    QVERIFY(truncate(Clip.constData(), FrameBytes + 100) == 0);
    QVERIFY(Process.waitForFinished(120000));
    // A program killed by that signal would show as a crash, so a normal exit with 1 means the
    // loss was handled and reported.
    QCOMPARE(Process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(Process.exitCode(), 1);
    const QString Err = QString::fromLocal8Bit(Process.readAllStandardError());
    // How many frames were compared before the cut depends on timing, so any number is accepted.
    QVERIFY2(Err.contains(QRegularExpression("Reading clip.yuv failed after [0-9]+ frame\\(s\\)\\.")), qPrintable(Err));
    QVERIFY(!QFile::exists(Path("r.csv")));
}

void TCompareReportTest::agreesWithFFmpeg_data()
{
    QTest::addColumn<QString>("Format");
    QTest::newRow("8-bit") << "yuv420p";
    QTest::newRow("10-bit") << "yuv420p10le";
}

void TCompareReportTest::agreesWithFFmpeg()
{
    QFETCH(QString, Format);
    const QString FFmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (FFmpeg.isEmpty())
        QSKIP("FFmpeg is not installed");
    const QStringList Raw = {"-f", "rawvideo", "-pix_fmt", Format, "-s", "352x288"};
    // A generated test pattern of 12 frames, so no sample clip has to be kept with the tests.
    QCOMPARE(Player({"-loglevel", "error", "-f", "lavfi", "-i", "testsrc2=size=352x288:rate=25", "-frames:v", "12",
                     "-pix_fmt", Format, "-f", "rawvideo", "ref.yuv"}, FFmpeg).Status, 0);
    // Noise that changes from frame to frame makes the second file differ, which keeps the PSNR
    // finite and worth comparing.
    QCOMPARE(Player(QStringList{"-loglevel", "error"} + Raw + QStringList{"-i", "ref.yuv", "-vf", "noise=alls=6:allf=t",
                    "-pix_fmt", Format, "-f", "rawvideo", "out.yuv"}, FFmpeg).Status, 0);
    // Both filters print their results to FFmpeg's log on standard error, so the log level is not
    // lowered to errors as in the two runs above.
    const Run Judge = Player(QStringList{"-nostats"} + Raw + QStringList{"-i", "out.yuv"} + Raw
                                 + QStringList{"-i", "ref.yuv", "-lavfi", "[0][1]psnr;[0][1]ssim", "-f", "null", "-"},
                             FFmpeg);
    QCOMPARE(Judge.Status, 0);
    const Run Ours = Player({"-s", "cif", "-f", Format, "--compare", "ref.yuv", "--report", "r.csv", "out.yuv"});
    QCOMPARE(Ours.Status, 0);
    for (const QString Name : {"y", "u", "v", "average"}) {
        // "PSNR.*" ties the figure to the filter's summary line. A missing figure gives -1 and
        // fails the check that it is above zero.
        const double Theirs = Figure(Judge.Err, "PSNR.*" + Name), Mine = Figure(Ours.Out, Name);
        QVERIFY2(Theirs > 0 && qAbs(Theirs - Mine) <= 0.01, qPrintable(QString("%1: %2 against %3").arg(Name).arg(Mine).arg(Theirs)));
    }
    // Compared as text, so the overall average has to agree to the last printed digit, while the
    // planes above may differ by 0.01.
    const QString TheirAverage = QRegularExpression("PSNR.* average:([0-9.]+)").match(Judge.Err).captured(1);
    const QString MyAverage = QRegularExpression("of the mean MSE \\(FFmpeg\\):([0-9.]+)").match(Ours.Out).captured(1);
    QVERIFY2(!TheirAverage.isEmpty() && MyAverage == TheirAverage, qPrintable(MyAverage + " against " + TheirAverage));
    // FFmpeg names the plane with a capital Y and the program with a small one.
    const double TheirSSIM = Figure(Judge.Err, "SSIM Y"), MySSIM = Figure(Ours.Out, "SSIM y");
    QVERIFY2(TheirSSIM > 0 && qAbs(TheirSSIM - MySSIM) <= 0.0001, qPrintable(QString("%1 against %2").arg(MySSIM).arg(TheirSSIM)));
}

// Starts the tests with no GUI application, so they need no display themselves.
QTEST_GUILESS_MAIN(TCompareReportTest)
#include "tst_compare_report.moc"
