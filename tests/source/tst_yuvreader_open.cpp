// Opening a file: anything but a regular file is refused at once and leaves no file open,
// the previous file is always closed, and names outside ASCII open.

#include "yuvreader_testing.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class TestYUVReaderOpen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void RefusesWhatIsNotARegularFile_data();
    void RefusesWhatIsNotARegularFile();
    void ReopenClosesTheOldFile();
    void OpensANonAsciiName();

private:
    QTemporaryDir Dir;
    QString ClipPath;
};

static int OpenDescriptors()
{
    return int(QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size());
}

void TestYUVReaderOpen::initTestCase()
{
    QVERIFY(Dir.isValid());
    ClipPath = Dir.filePath("ten-frames.yuv");
    QVERIFY(WriteFile(ClipPath, NumberedClip(10)));
    QCOMPARE(mkfifo(QFile::encodeName(Dir.filePath("pipe.yuv")).constData(), 0600), 0);
    QVERIFY(QDir(Dir.path()).mkdir("folder.yuv"));
}

void TestYUVReaderOpen::RefusesWhatIsNotARegularFile_data()
{
    QTest::addColumn<QString>("Path");

    QTest::newRow("missing file") << Dir.filePath("missing.yuv");
    QTest::newRow("empty path") << QString();
    QTest::newRow("directory") << Dir.filePath("folder.yuv");
    // Opening a pipe with no writer would block for good.
    QTest::newRow("named pipe") << Dir.filePath("pipe.yuv");
    QTest::newRow("device") << QString("/dev/null");
}

// After a good file with parameters: the failed Open closes it, keeps the geometry and frame
// count, emits nothing, and later navigation reads nothing.
void TestYUVReaderOpen::RefusesWhatIsNotARegularFile()
{
    QFETCH(QString, Path);

    TYUVReader Reader;
    QCOMPARE(Reader.Open(ClipPath), 0);
    Reader.SetParams(176, 144, YUV420);
    Reader.GotoPos(4);
    const int Descriptors = OpenDescriptors();
    SignalLog Log(Reader);

    QCOMPARE(Reader.Open(Path), -1);
    QVERIFY(!Reader.IsOpen());
    QCOMPARE(OpenDescriptors(), Descriptors - 1);
    QCOMPARE(Reader.GetCurrentFrame(), 0);
    QCOMPARE(Reader.GetWidth(), 176);
    QCOMPARE(Reader.GetHeight(), 144);
    QCOMPARE(Reader.GetFrameCount(), 10);

    Reader.Next();
    Reader.SetYEnable(Qt::Unchecked);
    QCOMPARE(Log.Take(), QStringList());
}

// Reopening, the same file or another, closes the old stream first and starts at frame 0
// without reading; the next step reads the new file with the old geometry.
void TestYUVReaderOpen::ReopenClosesTheOldFile()
{
    const QString OtherPath = Dir.filePath("other.yuv");
    QVERIFY(WriteFile(OtherPath, UniformFrame(176, 144, YUV420, 33, char(128), char(128)).repeated(3)));

    TYUVReader Reader;
    QCOMPARE(Reader.Open(ClipPath), 0);
    Reader.SetParams(176, 144, YUV420);
    Reader.GotoPos(6);
    const int Descriptors = OpenDescriptors();
    SignalLog Log(Reader);

    QCOMPARE(Reader.Open(ClipPath), 0);
    QCOMPARE(Reader.GetCurrentFrame(), 0);
    QCOMPARE(Reader.Open(OtherPath), 0);
    QVERIFY(Reader.IsOpen());
    QCOMPARE(OpenDescriptors(), Descriptors);
    QCOMPARE(Log.Take(), QStringList());
    QCOMPARE(Reader.GetFrameCount(), 10);

    Reader.Next();
    QCOMPARE(Log.Take(), QStringList({"Number 1", "Ready 1 (33,33,33)"}));
}

void TestYUVReaderOpen::OpensANonAsciiName()
{
    const QString Path = Dir.filePath(QString::fromUtf8("clip-ä€.yuv"));
    QVERIFY(WriteFile(Path, NumberedClip(2)));

    TYUVReader Reader;
    SignalLog Log(Reader);
    QCOMPARE(Reader.Open(Path), 0);
    Reader.SetParams(176, 144, YUV420);
    QCOMPARE(Log.Take(), QStringList({"Params 176 144 1", "Number 0", "Ready 0 (5,5,5)"}));
}

QTEST_GUILESS_MAIN(TestYUVReaderOpen)
#include "tst_yuvreader_open.moc"
