// Finding a file's offset from its reference: a reference that starts frames earlier or
// later is found at that offset, clearly ahead of the next best; equal scores go to the
// offset nearest 0; a file cut short while searched fails.
#include "compare/filecomparison.h"
#include "compare/offsetsearch.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const FrameLayout Layout = MakeFrameLayout(32, 16, YUV420);

// Count frames of random samples, each its own.
QByteArray RandomFrames(int Count, quint32 Seed)
{
    QByteArray Bytes(qsizetype(Layout.FrameBytes) * Count, Qt::Uninitialized);
    QRandomGenerator Random(Seed);
    for (char &Byte : Bytes)
        Byte = char(Random.bounded(256));
    return Bytes;
}

QByteArray FramesOf(const QByteArray &Clip, int First, int Count)
{
    return Clip.mid(qsizetype(Layout.FrameBytes) * First, qsizetype(Layout.FrameBytes) * Count);
}

} // namespace

class TOffsetSearchTest : public QObject
{
    Q_OBJECT

private slots:
    void findsTheShift_data();
    void findsTheShift();
    void equalScoresGoToTheOffsetNearestZero();
    void aFileCutShortFails();

private:
    Result<OffsetFound> Search(const QByteArray &File, const QByteArray &Reference, OffsetSearch How = {});

    QTemporaryDir Dir;
    std::unique_ptr<FileComparison> Pair;
};

Result<OffsetFound> TOffsetSearchTest::Search(const QByteArray &File, const QByteArray &Reference, OffsetSearch How)
{
    for (const auto &[Name, Bytes] : {std::pair{"file", File}, std::pair{"reference", Reference}}) {
        QFile Out(Dir.filePath(Name));
        if (!Out.open(QIODevice::WriteOnly) || Out.write(Bytes) != Bytes.size())
            return Failure(QStringLiteral("unwritten"));
    }
    Pair = std::make_unique<FileComparison>();
    if (!Pair->Open(Dir.filePath("file"), Dir.filePath("reference")) || !Pair->Start(Layout, Layout) || !Pair->MappedFile(0))
        return Failure(QStringLiteral("unmapped"));
    return FindOffset(*Pair->MappedFile(0), Layout, *Pair->MappedFile(1), Layout, How);
}

void TOffsetSearchTest::findsTheShift_data()
{
    QTest::addColumn<int>("Offset");
    QTest::addColumn<int>("Range");
    // The reference's frame i + Offset is the file's frame i, with noise around the clip.
    QTest::newRow("reference three frames later") << 3 << 30;
    QTest::newRow("reference three frames earlier") << -3 << 30;
    QTest::newRow("none") << 0 << 30;
    QTest::newRow("at the range's edge") << -5 << 5;
}

void TOffsetSearchTest::findsTheShift()
{
    QFETCH(int, Offset);
    QFETCH(int, Range);
    const QByteArray Clip = RandomFrames(40, 1), Noise = RandomFrames(10, 2);
    const QByteArray Reference = FramesOf(Noise, 0, std::max(Offset, 0)) + Clip;
    const QByteArray File = FramesOf(Noise, 5, std::max(-Offset, 0)) + Clip + FramesOf(Noise, 0, 2);
    OffsetSearch How;
    How.Range = Range;
    const Result<OffsetFound> Found = Search(File, Reference, How);
    QVERIFY2(Found, qPrintable(Found.Why()));
    QCOMPARE(Found->Best.Offset, Offset);
    QCOMPARE(Found->Best.MSE, 0.0);
    QCOMPARE(Found->Best.Pairs, 30);
    QVERIFY(Found->Second);
    QVERIFY(std::abs(Found->Second->Offset) <= Range);
    QCOMPARE(Found->Margin(), qInf());

    // Made noisy, the clip is still found, with a margin of the next best's MSE over its own.
    QByteArray Noisy = File;
    for (qsizetype i = 0; i < Noisy.size(); i += 7)
        Noisy[i] = char(Noisy[i] ^ 1);
    const Result<OffsetFound> Again = Search(Noisy, Reference, How);
    QVERIFY2(Again, qPrintable(Again.Why()));
    QCOMPARE(Again->Best.Offset, Offset);
    QVERIFY(Again->Best.MSE > 0);
    QCOMPARE(Again->Margin(), Again->Second->MSE / Again->Best.MSE);
    QVERIFY2(Again->Margin() > 100, qPrintable(QString::number(Again->Margin())));
}

void TOffsetSearchTest::equalScoresGoToTheOffsetNearestZero()
{
    // Every frame alike: every offset scores 0, and the margin says nothing was told apart.
    const QByteArray Still = FramesOf(RandomFrames(1, 3), 0, 1).repeated(8);
    const Result<OffsetFound> Found = Search(Still, Still);
    QVERIFY2(Found, qPrintable(Found.Why()));
    QCOMPARE(Found->Best.Offset, 0);
    QCOMPARE(Found->Second->Offset, -1);
    QCOMPARE(Found->Margin(), 1.0);
    // Short files: the offsets are scored on the frames they pair, and those that pair none
    // are not scored.
    QCOMPARE(Found->Best.Pairs, 8);
    QCOMPARE(Found->Second->Pairs, 7);
}

void TOffsetSearchTest::aFileCutShortFails()
{
    const QByteArray Clip = RandomFrames(20, 4);
    QVERIFY(Search(Clip, Clip));
    QVERIFY(QFile::resize(Dir.filePath("reference"), Layout.FrameBytes * 5));
    const Result<OffsetFound> Found =
        FindOffset(*Pair->MappedFile(0), Layout, *Pair->MappedFile(1), Layout, OffsetSearch());
    QVERIFY(!Found);
    QCOMPARE(Found.Why(), QStringLiteral("the reference was cut short while the offset was sought"));
}

QTEST_GUILESS_MAIN(TOffsetSearchTest)
#include "tst_offsetsearch.moc"
