#include <QtTest>

#include "input/filepath.h"

// File names are bytes: every name, UTF-8 or not, must reach the file system as it came.
class TestFilePath : public QObject
{
    Q_OBJECT

private slots:
    void bytesComeBackUnchanged_data();
    void bytesComeBackUnchanged();
};

void TestFilePath::bytesComeBackUnchanged_data()
{
    QTest::addColumn<QByteArray>("Name");
    QTest::addColumn<QString>("Readable");
    const QString Bad = QString(QChar::ReplacementCharacter);
    QTest::newRow("ascii") << QByteArray("/data/clip_176x144.yuv") << QString("/data/clip_176x144.yuv");
    QTest::newRow("utf-8") << QByteArray("caf\xC3\xA9-\xE6\x97\xA5\xE6\x9C\xAC-\xF0\x9F\x8E\xA5.yuv")
                           << QString::fromUtf8("café-日本-🎥.yuv");
    QTest::newRow("latin-1 byte") << QByteArray("caf\xE9.yuv") << "caf" + Bad + ".yuv";
    QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF" "b") << "a" + Bad + Bad + "b";
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << Bad + Bad + Bad;
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << Bad + Bad + Bad + Bad;
    QTest::newRow("cut sequence at the end") << QByteArray("x\xE6\x97") << "x" + Bad + Bad;
    QTest::newRow("stray continuation and 0xFF") << QByteArray("\x80\xFF\xC3\xA9") << Bad + Bad + QString::fromUtf8("é");
}

void TestFilePath::bytesComeBackUnchanged()
{
    QFETCH(QByteArray, Name);
    QFETCH(QString, Readable);
    const QString Path = PathFromBytes(Name);
    QCOMPARE(PathToBytes(Path), Name);
    QCOMPARE(ReadablePath(Path), Readable);
    // A name that is valid UTF-8 is the string Qt makes of it, so other code may take it as it is.
    if (!Readable.contains(QChar::ReplacementCharacter))
        QCOMPARE(Path, QString::fromUtf8(Name));
}

QTEST_GUILESS_MAIN(TestFilePath)
#include "tst_filepath.moc"
