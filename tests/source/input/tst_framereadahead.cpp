// Frames read ahead on their own thread arrive whole and in order, the end (a frame cut
// short included) is said once and then always, and a reader given up part way stops.
#include "input/framereadahead.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

class TFrameReadAheadTest : public QObject
{
    Q_OBJECT

private slots:
    void framesArriveInOrderThenTheEnd();
    void givingUpPartWayStops();

private:
    // A file of Frames frames of Bytes bytes, frame i holding the byte i, and Extra bytes.
    QString WriteFrames(int Frames, int Bytes, int Extra);

    QTemporaryDir Dir;
};

QString TFrameReadAheadTest::WriteFrames(int Frames, int Bytes, int Extra)
{
    const QString Path = Dir.filePath(QStringLiteral("frames_%1_%2_%3").arg(Frames).arg(Bytes).arg(Extra));
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly))
        return QString();
    for (int i = 0; i < Frames; ++i)
        File.write(QByteArray(Bytes, char(i)));
    File.write(QByteArray(Extra, char(Frames)));
    return Path;
}

void TFrameReadAheadTest::framesArriveInOrderThenTheEnd()
{
    constexpr int Bytes = 4099;
    for (const int Extra : {0, 100}) {
        FrameSequence Frames;
        QVERIFY(Frames.Open(WriteFrames(7, Bytes, Extra)));
        FrameReadAhead Ahead(Frames, Bytes);
        QVERIFY(Ahead.Start());
        for (int i = 0; i < 7; ++i) {
            const uint8_t *p = Ahead.Next();
            QVERIFY(p);
            QVERIFY(std::all_of(p, p + Bytes, [i](uint8_t Byte) { return Byte == i; }));
        }
        QVERIFY(!Ahead.Next());
        QVERIFY(!Ahead.Next());
        QVERIFY(!Ahead.Failed());
        QVERIFY(!Frames.Failed());
    }
}

void TFrameReadAheadTest::givingUpPartWayStops()
{
    FrameSequence Frames;
    QVERIFY(Frames.Open(WriteFrames(50, 1000, 0)));
    for (const int Taken : {0, 1, 2, 10}) {
        auto Ahead = std::make_unique<FrameReadAhead>(Frames, 1000);
        QVERIFY(Ahead->Start());
        for (int i = 0; i < Taken; ++i)
            QVERIFY(Ahead->Next());
        Ahead.reset();
    }
}

QTEST_GUILESS_MAIN(TFrameReadAheadTest)
#include "tst_framereadahead.moc"
