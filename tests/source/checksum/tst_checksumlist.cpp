// The checksum list reader: what it takes from framemd5 files and plain lists of MD5s, and
// how it names the line that is neither.
#include "checksum/checksumlist.h"
#include "checksum/framemd5text.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

FrameDigest DigestOf(const QByteArray &Bytes)
{
    // Each call uses a new hasher, so no state passes from one digest to the next. An empty array
    // is hashed with size 0.
    return FrameHasher().Digest(reinterpret_cast<const unsigned char *>(Bytes.constData()), size_t(Bytes.size()));
}

} // namespace

class TChecksumListTest : public QObject
{
    Q_OBJECT

private slots:
    void readsWhatItsOwnFramemd5Writes();
    void readsPlainListsAndPassesOverTheRest();
    void namesTheLineThatIsNoChecksum_data();
    void namesTheLineThatIsNoChecksum();
    void readsFilesLineByLine();
};

void TChecksumListTest::readsWhatItsOwnFramemd5Writes()
{
    // The digest of "" is the well-known d41d8cd9...; a frame's is the MD5 of its bytes.
    QCOMPARE(HexOf(DigestOf(QByteArray())), QByteArray("d41d8cd98f00b204e9800998ecf8427e"));
    QByteArray Text = FrameMD5Header({1, 25}, 4, 2, {0, 1});
    // Each frame is 12 copies of one letter, a, b or c, so the digests differ and a swapped order
    // would show.
    for (int Frame = 0; Frame < 3; ++Frame)
        Text += FrameMD5Line(Frame, 12, DigestOf(QByteArray(12, char('a' + Frame))));
    const Result<ChecksumList> List = ParseChecksumList(Text);
    // This check must come before List is dereferenced, since a failed result has no list to look
    // at.
    QVERIFY2(List, qPrintable(List.Why()));
    QCOMPARE(int(List->Frames().size()), 3);
    for (int Frame = 0; Frame < 3; ++Frame) {
        const ListedChecksum &Listed = List->Frames()[size_t(Frame)];
        QVERIFY(Listed.Digest == DigestOf(QByteArray(12, char('a' + Frame))));
        QCOMPARE(Listed.Line, 10 + Frame);
        QCOMPARE(Listed.Bytes, std::optional<int>(12));
    }
}

void TChecksumListTest::readsPlainListsAndPassesOverTheRest()
{
    // Five lines, two of which count: the upper-case digest ending in CR LF and the last line,
    // which has no line end. The blank line, the indented comment and the line whose first field
    // is 1 are passed over, although that line carries 32 valid hex digits.
    const QByteArray Text = "D41D8CD98F00B204E9800998ECF8427E\r\n"
                            "\n"
                            "  # a comment\n"
                            "1,          0,          0,     1024,     4096, 00000000000000000000000000000000\n"
                            "0,          1,          1,        1,       12, 0123456789abcdef0123456789ABCDEF";
    const Result<ChecksumList> List = ParseChecksumList(Text);
    QVERIFY2(List, qPrintable(List.Why()));
    QCOMPARE(int(List->Frames().size()), 2);
    QCOMPARE(HexOf(List->Frames()[0].Digest), QByteArray("d41d8cd98f00b204e9800998ecf8427e"));
    // A plain digest line states no frame size, which must stay distinct from a size of 0.
    QCOMPARE(List->Frames()[0].Bytes, std::nullopt);
    QCOMPARE(HexOf(List->Frames()[1].Digest), QByteArray("0123456789abcdef0123456789abcdef"));
    QCOMPARE(List->Frames()[1].Line, 5);
}

void TChecksumListTest::namesTheLineThatIsNoChecksum_data()
{
    QTest::addColumn<QByteArray>("Text");
    QTest::addColumn<QString>("Message");
    // 32 digits and a line feed make 33 bytes. The rows below cut this text: left(31) is one digit
    // short, and left(32) with "0" added is one too many.
    const QByteArray Good = "d41d8cd98f00b204e9800998ecf8427e\n";
    QTest::newRow("garbage") << Good + "hello\n" << "line 2 is not a checksum: \"hello\"";
    QTest::newRow("31 digits") << Good + Good.left(31) << "line 2 is not a checksum";
    QTest::newRow("33 digits") << Good + Good.left(32) + "0" << "line 2 is not a checksum";
    QTest::newRow("not hex") << QByteArray("d41d8cd98f00b204e9800998ecf8427g\n") << "line 1 is not a checksum";
    QTest::newRow("an MD5 with a name") << QByteArray("d41d8cd98f00b204e9800998ecf8427e  clip.yuv\n") << "line 1 is not a checksum";
    QTest::newRow("framemd5 line of five fields")
        << Good + "0, 1, 1, 1, d41d8cd98f00b204e9800998ecf8427e\n" << "line 2 is not a checksum";
    QTest::newRow("framemd5 line with a bad size")
        << QByteArray("0, 0, 0, 1, -5, d41d8cd98f00b204e9800998ecf8427e\n") << "line 1 is not a checksum";
    // The length is given because the text is raw bytes; each of the two must appear as one
    // question mark in the message.
    QTest::newRow("control bytes shown as ?") << QByteArray("\x01\xff", 2) << "line 1 is not a checksum: \"??\"";
    QTest::newRow("a line too long") << Good + QByteArray(5000, 'x') << "line 2 is too long to be a checksum";
    // Starting with # does not exempt a line from the length limit, so the limit has to hold for
    // comments too.
    QTest::newRow("a comment too long") << Good + "#" + QByteArray(5000, 'x') << "line 2 is too long to be a checksum";
}

void TChecksumListTest::namesTheLineThatIsNoChecksum()
{
    QFETCH(QByteArray, Text);
    QFETCH(QString, Message);
    const Result<ChecksumList> List = ParseChecksumList(Text);
    QVERIFY(!List);
    // Only the start is compared, so rows that give no quoted text leave the rest of the message
    // open.
    QVERIFY2(List.Why().startsWith(Message), qPrintable(List.Why()));
}

void TChecksumListTest::readsFilesLineByLine()
{
    QTemporaryDir Folder;
    QFile File(Folder.filePath("list.md5"));
    QVERIFY(File.open(QIODevice::WriteOnly));
    // The two good lines take 2 * 33 = 66 bytes; the 3000 bytes after them form a third line with
    // no line end.
    File.write("d41d8cd98f00b204e9800998ecf8427e\nd41d8cd98f00b204e9800998ecf8427e\n" + QByteArray(3000, 'y'));
    File.close();
    const Result<ChecksumList> Long = ReadChecksumList(File.fileName());
    QVERIFY(!Long);
    QVERIFY2(Long.Why().contains("list.md5, line 3 is too long"), qPrintable(Long.Why()));
    // Cuts the file back to exactly the two good lines. It is closed by now, and resize works on
    // it by name.
    QVERIFY(File.resize(66));
    const Result<ChecksumList> Two = ReadChecksumList(File.fileName());
    QVERIFY2(Two, qPrintable(Two.Why()));
    QCOMPARE(int(Two->Frames().size()), 2);
    // A missing file and a directory fail for different reasons but must give the same message.
    for (const QString &Unreadable : {Folder.filePath("missing.md5"), Folder.path()}) {
        const Result<ChecksumList> None = ReadChecksumList(Unreadable);
        QVERIFY(!None);
        QVERIFY2(None.Why().endsWith("cannot be read"), qPrintable(None.Why()));
    }
}

QTEST_GUILESS_MAIN(TChecksumListTest)
#include "tst_checksumlist.moc"
