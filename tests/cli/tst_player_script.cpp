// The player run from a script, with no display at all: --help, --version, refusals of
// wrong options, and --export writing frames as BMP and PNG.
#include "conversion_reference.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// An 8 x 6 YUV 4:2:0 clip of random samples, 10 frames.
constexpr int W = 8, H = 6, Frames = 10, ChromaW = W / 2, FrameBytes = W * H * 3 / 2;

// What one run left behind. Status is the exit code, or -1 after a crash, a failed start or a
// timeout, so comparing it with 0, 1 or 2 fails in those cases.
struct Run {
    int Status;
    QString Out;
    // Empty lines are dropped, so a message's closing newline adds no entry.
    QStringList ErrLines;
};

} // namespace

// Each test starts the real program through Player() and checks its exit status, its two output
// streams and the files in the folder: status 1 is a run that failed, 2 a refused command line.
class TPlayerScriptTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void helpAndVersion();
    void refusesWrongOptionsWithStatusTwo_data();
    void refusesWrongOptionsWithStatusTwo();
    void exportsFramesAsPngEqualToBmp();
    void exportWritesNothingWhenAFrameIsMissing();
    void exportSaysWhatCouldNotBeWritten();

private:
    Run Player(const QStringList &Arguments);
    // A fresh folder for each test, holding the clip alone.
    std::unique_ptr<QTemporaryDir> Folder;
    // The bytes of clip.yuv, kept so that the export test can work out each expected pixel.
    QByteArray Clip;
};

void TPlayerScriptTest::init()
{
    // Qt Test calls init() before each test and each data row. Replacing the pointer removes the
    // previous folder with its files, so the listings below see one run's output alone.
    Folder = std::make_unique<QTemporaryDir>();
    QVERIFY(Folder->isValid());
    Clip.resize(FrameBytes * Frames);
    // The fixed seed gives the same samples every time, so a failure can be repeated.
    QRandomGenerator Random(7);
    for (char &Byte : Clip)
        Byte = char(Random.bounded(256));
    QFile File(Folder->filePath("clip.yuv"));
    // File is flushed and closed on leaving this function, before a test starts the player.
    QVERIFY(File.open(QIODevice::WriteOnly) && File.write(Clip) == Clip.size());
}

Run TPlayerScriptTest::Player(const QStringList &Arguments)
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    // No display of any kind, and Qt left to choose its platform as for a user.
    Environment.remove("DISPLAY");
    Environment.remove("WAYLAND_DISPLAY");
    Environment.remove("QT_QPA_PLATFORM");
    // Under the sanitizers Qt's image plugins keep allocations to exit.
    if (Environment.contains("ASAN_OPTIONS"))
        Environment.insert("ASAN_OPTIONS", Environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    QProcess Process;
    Process.setProcessEnvironment(Environment);
    // Relative names such as clip.yuv and out_%d.png resolve inside the fresh folder.
    Process.setWorkingDirectory(Folder->path());
    Process.start(PLAYER, Arguments);
    // Also false when the program cannot be started, which then gives the same -1 and text.
    if (!Process.waitForFinished(30000))
        return {-1, QString(), {"did not finish"}};
    const QString Err = QString::fromLocal8Bit(Process.readAllStandardError());
    // The exit code means something only after a normal exit; a crash becomes -1.
    return {Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1,
            QString::fromLocal8Bit(Process.readAllStandardOutput()), Err.split('\n', Qt::SkipEmptyParts)};
}

void TPlayerScriptTest::helpAndVersion()
{
    const Run Help = Player({"--help"});
    QCOMPARE(Help.Status, 0);
    QVERIFY(Help.Out.startsWith("Usage: ostrel-yuv-player [OPTIONS] [FILE]\n"));
    QVERIFY(Help.ErrLines.isEmpty());
    const Run Version = Player({"--version"});
    QCOMPARE(Version.Status, 0);
    QCOMPARE(Version.Out, QString("ostrel-yuv-player " PROJECT_VERSION "\n"));
}

void TPlayerScriptTest::refusesWrongOptionsWithStatusTwo_data()
{
    // The column names and types must match the QFETCH lines of the test.
    QTest::addColumn<QStringList>("Arguments");
    QTest::addColumn<QString>("Said");
    QTest::newRow("unknown option") << QStringList{"--zoom", "clip.yuv"} << "unknown option \"--zoom\"";
    QTest::newRow("wrong size") << QStringList{"-s", "1920", "clip.yuv"} << "-s/--size: \"1920\" is not a size";
    QTest::newRow("export without a file") << QStringList{"--export", "0", "a.png"} << "--export needs a FILE";
    QTest::newRow("export without a layout") << QStringList{"-s", "8x6", "--export", "0", "a.png", "clip.yuv"}
                                             << "the layout of clip.yuv is not known: give it with -f NAME";
    QTest::newRow("compare without a file") << QStringList{"--compare", "clip.yuv"} << "--compare needs a FILE";
    QTest::newRow("compare a pipe") << QStringList{"--compare", "clip.yuv", "-"} << "--compare needs a file";
    QTest::newRow("find the offset without a reference") << QStringList{"--find-offset", "clip.yuv"}
                                                         << "--find-offset needs a FILE and its reference";
    QTest::newRow("offset not a number") << QStringList{"--compare-offset", "2x", "clip.yuv"}
                                         << "--compare-offset: \"2x\" is not a whole number of frames";
    // This value fits a 32-bit int, so only a range check can refuse it.
    QTest::newRow("offset beyond any file") << QStringList{"--compare-offset", "-2000000000", "clip.yuv"}
                                            << "--compare-offset: \"-2000000000\" is not a whole number of frames";
    QTest::newRow("offset range 0") << QStringList{"--offset-range", "0", "clip.yuv"}
                                    << "--offset-range: \"0\" is not a number of frames from 1 to 1000";
}

void TPlayerScriptTest::refusesWrongOptionsWithStatusTwo()
{
    QFETCH(QStringList, Arguments);
    QFETCH(QString, Said);
    const Run Refused = Player(Arguments);
    QCOMPARE(Refused.Status, 2);
    // QCOMPARE leaves the test on a mismatch, so ErrLines[0] below exists.
    QCOMPARE(Refused.ErrLines.size(), 1);
    QVERIFY2(Refused.ErrLines[0].startsWith("ostrel-yuv-player: ") && Refused.ErrLines[0].contains(Said),
             qPrintable(Refused.ErrLines[0]));
    QVERIFY(Refused.Out.isEmpty());
    // A refused export must not leave a file such as a.png behind.
    QCOMPARE(QDir(Folder->path()).entryList(QDir::Files), QStringList{"clip.yuv"});
}

void TPlayerScriptTest::exportsFramesAsPngEqualToBmp()
{
    const Run Png = Player({"-s", "8x6", "-f", "yuv420p", "--export", "0-9", "out_%d.png", "clip.yuv"});
    QVERIFY2(Png.Status == 0 && Png.ErrLines.isEmpty(), qPrintable(Png.ErrLines.join('\n')));
    // The same export with the options spelled the long way and a padded number: frame 3 goes to
    // out_03.bmp, where the PNG is out_3.png.
    const Run Bmp = Player({"--size=8x6", "--pix-fmt=yuv420p", "--export", "0-9", "out_%02d.bmp", "clip.yuv"});
    QCOMPARE(Bmp.Status, 0);
    for (int Frame = 0; Frame < Frames; ++Frame) {
        const QImage FromPng(Folder->filePath(QString("out_%1.png").arg(Frame)));
        const QImage FromBmp(Folder->filePath(QString("out_%1.bmp").arg(Frame, 2, 10, QChar('0'))));
        // An image that failed to load has size 0 x 0 and stops here.
        QCOMPARE(FromPng.size(), QSize(W, H));
        // One common format, so pixels are compared whatever format each file loads as.
        QCOMPARE(FromPng.convertToFormat(QImage::Format_RGB888), FromBmp.convertToFormat(QImage::Format_RGB888));
        const auto *Samples = reinterpret_cast<const unsigned char *>(Clip.constData()) + Frame * FrameBytes;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                // One chroma sample serves a 2 x 2 block: pixel (5, 3) uses 1 * 4 + 2 = 6.
                const int Chroma = (y / 2) * ChromaW + x / 2;
                unsigned char Expected[3];
                // A frame holds 48 Y, 12 U and 12 V bytes, so pixel (5, 3) reads bytes 29, 48 + 6
                // = 54 and 60 + 6 = 66.
                ReferencePixel(Samples[y * W + x], Samples[W * H + Chroma], Samples[W * H * 5 / 4 + Chroma], Expected);
                const QRgb Shown = FromPng.pixel(x, y);
                QCOMPARE(QList<int>({qRed(Shown), qGreen(Shown), qBlue(Shown)}),
                         QList<int>({Expected[0], Expected[1], Expected[2]}));
            }
        }
    }
}

void TPlayerScriptTest::exportWritesNothingWhenAFrameIsMissing()
{
    // Frames run from 0 to 9. The missing one comes last, so a player that wrote frames before
    // checking them all would leave three PNGs for the listing to catch.
    const Run Past = Player({"-s", "8x6", "-f", "yuv420p", "--export", "0-2,10", "out_%d.png", "clip.yuv"});
    QCOMPARE(Past.Status, 1);
    QCOMPARE(Past.ErrLines, QStringList{"ostrel-yuv-player: frame 10 is past the end of clip.yuv, which holds 10 "
                                        "frame(s) of that size"});
    QCOMPARE(QDir(Folder->path()).entryList(QDir::Files), QStringList{"clip.yuv"});
}

void TPlayerScriptTest::exportSaysWhatCouldNotBeWritten()
{
    const Run NoFolder = Player({"-s", "8x6", "-f", "yuv420p", "--export", "3", "missing/one.bmp", "clip.yuv"});
    QCOMPARE(NoFolder.Status, 1);
    QCOMPARE(NoFolder.ErrLines, QStringList{"ostrel-yuv-player: unable to open missing/one.bmp for saving"});
    const Run NoFile = Player({"-s", "8x6", "-f", "yuv420p", "--export", "3", "one.bmp", "absent.yuv"});
    QCOMPARE(NoFile.Status, 1);
    // value(0) is an empty string when nothing was printed, so the check fails instead of indexing
    // past the end.
    QVERIFY2(NoFile.ErrLines.value(0).startsWith("ostrel-yuv-player: cannot open absent.yuv"),
             qPrintable(NoFile.ErrLines.join('\n')));
}

// Runs on a QCoreApplication, so the test itself needs no display either.
QTEST_GUILESS_MAIN(TPlayerScriptTest)
#include "tst_player_script.moc"
