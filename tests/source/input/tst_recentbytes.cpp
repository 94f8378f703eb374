// The most recent bytes of a stream in a block used round: what is held, copied back and
// found in one piece as appends and copies cross the block's end, and when the capacity
// changes.

#include "input/recentbytes.h"

#include <QtTest>

#include <vector>

namespace {

// Byte n of the test stream.
unsigned char StreamByte(int64_t n)
{
    return static_cast<unsigned char>(n * 7 % 251);
}

void Append(RecentBytes &Bytes, int Count)
{
    std::vector<unsigned char> Piece(static_cast<size_t>(Count));
    for (int i = 0; i < Count; ++i)
        Piece[size_t(i)] = StreamByte(Bytes.End() + i);
    Bytes.Append(Piece.data(), Piece.size());
}

// Every way of copying from the held bytes, and from just outside them, gives the stream's
// own bytes as far as they are held.
bool CopiesTheStream(const RecentBytes &Bytes)
{
    for (int64_t From = Bytes.Start() - 1; From <= Bytes.End(); ++From) {
        for (int64_t Count = 0; Count <= Bytes.Capacity() + 1; ++Count) {
            std::vector<unsigned char> Into(size_t(Count) + 1, 0xEE);
            const size_t Copied = Bytes.Copy(From, Into.data(), size_t(Count));
            const bool Held = From >= Bytes.Start() && From < Bytes.End();
            if (int64_t(Copied) != (Held ? std::min(Count, Bytes.End() - From) : 0) || Into[Copied] != 0xEE)
                return false;
            for (size_t i = 0; i < Copied; ++i) {
                if (Into[i] != StreamByte(From + int64_t(i)))
                    return false;
            }
        }
    }
    return true;
}

// Every run held whole lies in one piece where it does not cross the block's end, and
// there holds the stream's own bytes; no other run is found.
bool FindsTheStreamInOnePiece(const RecentBytes &Bytes)
{
    for (int64_t From = Bytes.Start() - 1; From <= Bytes.End(); ++From) {
        for (int64_t Count = 0; Count <= Bytes.Capacity() + 1; ++Count) {
            const unsigned char *Found = Bytes.InOnePiece(From, size_t(Count));
            const bool HeldWhole = Count > 0 && From >= Bytes.Start() && From + Count <= Bytes.End();
            if (bool(Found) != (HeldWhole && From % Bytes.Capacity() + Count <= Bytes.Capacity()))
                return false;
            for (int64_t i = 0; Found && i < Count; ++i) {
                if (Found[i] != StreamByte(From + i))
                    return false;
            }
        }
    }
    return true;
}

} // namespace

class TestRecentBytes : public QObject
{
    Q_OBJECT

private slots:
    void HoldsTheMostRecent_data();
    void HoldsTheMostRecent();
    void KeepsTheMostRecentWhenResized_data();
    void KeepsTheMostRecentWhenResized();
};

void TestRecentBytes::HoldsTheMostRecent_data()
{
    QTest::addColumn<QList<int>>("Appends");

    QTest::newRow("less than the capacity") << QList<int>{3, 2};
    QTest::newRow("exactly the capacity") << QList<int>{4, 3};
    QTest::newRow("wrapping round") << QList<int>{5, 4, 6, 1};
    QTest::newRow("one piece longer than the capacity") << QList<int>{2, 17, 3};
    QTest::newRow("empty pieces") << QList<int>{0, 7, 0};
}

// Capacity 7: after each append the last min(stream, 7) bytes are held.
void TestRecentBytes::HoldsTheMostRecent()
{
    QFETCH(QList<int>, Appends);

    RecentBytes Bytes;
    QVERIFY(Bytes.SetCapacity(7));
    int64_t Total = 0;
    for (const int Count : Appends) {
        const int64_t Foreseen = Bytes.StartAfter(size_t(Count));
        Append(Bytes, Count);
        Total += Count;
        QCOMPARE(Bytes.End(), Total);
        QCOMPARE(Bytes.Start(), std::max<int64_t>(0, Total - 7));
        QCOMPARE(Bytes.Start(), Foreseen);
        QVERIFY(CopiesTheStream(Bytes));
        QVERIFY(FindsTheStreamInOnePiece(Bytes));
    }
}

void TestRecentBytes::KeepsTheMostRecentWhenResized_data()
{
    QTest::addColumn<int>("Streamed");
    QTest::addColumn<int>("NewCapacity");

    QTest::newRow("growing, not yet wrapped") << 5 << 11;
    QTest::newRow("growing, wrapped") << 23 << 11;
    QTest::newRow("shrinking, wrapped") << 23 << 4;
    QTest::newRow("shrinking below what is held") << 6 << 3;
    QTest::newRow("to nothing") << 9 << 0;
}

// From capacity 7, then more appends at the new capacity.
void TestRecentBytes::KeepsTheMostRecentWhenResized()
{
    QFETCH(int, Streamed);
    QFETCH(int, NewCapacity);

    RecentBytes Bytes;
    QVERIFY(Bytes.SetCapacity(7));
    Append(Bytes, Streamed);
    QVERIFY(Bytes.SetCapacity(NewCapacity));
    QCOMPARE(Bytes.End(), Streamed);
    const int Kept = std::min({Streamed, 7, NewCapacity});
    QCOMPARE(Bytes.Start(), Streamed - Kept);
    QVERIFY(CopiesTheStream(Bytes));
    Append(Bytes, 5);
    QCOMPARE(Bytes.Start(), Streamed + 5 - std::min(Kept + 5, NewCapacity));
    QVERIFY(CopiesTheStream(Bytes));
    QVERIFY(FindsTheStreamInOnePiece(Bytes));
}

QTEST_GUILESS_MAIN(TestRecentBytes)
#include "tst_recentbytes.moc"
