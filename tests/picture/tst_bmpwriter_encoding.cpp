/*
 * Encodes small and large frames in memory with EncodeBMP and checks the bytes that come back. The
 * header and row layout are compared with sizes worked out beforehand, and a tiny two-colour frame
 * with bytes written by hand. Patterned frames go through real BMP readers, which must show the
 * picture upright. Frames go in as R, G, B with the bottom row first, so the tests that judge a
 * reader's view turn the rows round before comparing.
 */
#include <QtTest>
#include <QtEndian>

#include "picturefile.h"

namespace {

// A frame as the view keeps it (R, G, B, bottom row first) where every pixel differs
// from its neighbours, so a swapped channel, a shifted row or a flip shows.
QByteArray PatternFrame(int W, int H)
{
    QByteArray frame(qsizetype(W) * H * 3, Qt::Uninitialized);
    for (int row = 0; row < H; ++row)
        for (int x = 0; x < W; ++x) {
            // The row is widened before the multiplication, so the offset is computed in
            // qsizetype. Rows are packed without padding here, unlike those in the encoded file.
            char *p = frame.data() + (qsizetype(row) * W + x) * 3;
            // The conversions to char keep the low byte only, so values wrap. For x = 1, row = 1
            // the pixel is 8, 8, 10, the last from 1 ^ 11.
            p[0] = char(x * 7 + row);
            p[1] = char(row * 5 + 3);
            p[2] = char(x ^ (row * 11));
        }
    return frame;
}

const unsigned char *Bytes(const QByteArray &a) { return reinterpret_cast<const unsigned char *>(a.constData()); }

// Assembles the value from single bytes, so odd positions such as offset 2 need no alignment and
// the host's byte order does not matter. The caller must make sure that the bytes from offset on
// exist.
quint32 Read32(const QByteArray &file, int offset) { return qFromLittleEndian<quint32>(file.constData() + offset); }
quint16 Read16(const QByteArray &file, int offset) { return qFromLittleEndian<quint16>(file.constData() + offset); }

} // namespace

class TestBMPEncoding : public QObject
{
    Q_OBJECT

private slots:
    void headerAndLayout_data();
    void headerAndLayout();
    void pixelsBottomRowFirstInBGR();
    void readersSeeThePictureUpright_data();
    void readersSeeThePictureUpright();
};

void TestBMPEncoding::headerAndLayout_data()
{
    // The columns depend on each other: rowSize is w * 3 rounded up to a multiple of 4, imageSize
    // is rowSize * h + 2, and fileSize is imageSize + 54. For 854x480, 2562 becomes 2564, then
    // 1230722 and 1230776.
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("fileSize");
    QTest::addColumn<int>("imageSize");
    QTest::addColumn<int>("rowSize");

    QTest::newRow("352x288, rows need no padding") << 352 << 288 << 304184 << 304130 << 1056;
    QTest::newRow("176x144") << 176 << 144 << 76088 << 76034 << 528;
    QTest::newRow("854x480, two padding bytes a row") << 854 << 480 << 1230776 << 1230722 << 2564;
    QTest::newRow("1920x1080, the largest") << 1920 << 1080 << 6220856 << 6220802 << 5760;
    QTest::newRow("1x1, one padding byte") << 1 << 1 << 60 << 6 << 4;
}

void TestBMPEncoding::headerAndLayout()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, fileSize);
    QFETCH(int, imageSize);
    QFETCH(int, rowSize);

    const QByteArray frame(qsizetype(w) * h * 3, char(0xAB));
    const QByteArray file = EncodeBMP(Bytes(frame), w, h);

    // The size comes first because a failed QCOMPARE leaves the test, which keeps the fixed
    // offsets read below inside the array.
    QCOMPARE(file.size(), fileSize);
    QCOMPARE(file.left(2), QByteArray("BM"));
    QCOMPARE(Read32(file, 2), quint32(fileSize));  // bfSize
    QCOMPARE(Read32(file, 6), 0u);                 // bfReserved1, bfReserved2
    QCOMPARE(Read32(file, 10), 54u);               // bfOffBits
    QCOMPARE(Read32(file, 14), 40u);               // biSize
    QCOMPARE(Read32(file, 18), quint32(w));
    QCOMPARE(Read32(file, 22), quint32(h));
    QCOMPARE(Read16(file, 26), quint16(1));        // biPlanes
    QCOMPARE(Read16(file, 28), quint16(24));       // biBitCount
    QCOMPARE(Read32(file, 30), 0u);                // biCompression
    QCOMPARE(Read32(file, 34), quint32(imageSize));
    QCOMPARE(Read32(file, 38), 2834u);
    QCOMPARE(Read32(file, 42), 2834u);
    QCOMPARE(Read32(file, 46), 0u);                // biClrUsed
    QCOMPARE(Read32(file, 50), 0u);                // biClrImportant

    // Every pixel byte is 0xAB; only row padding and the two trailing bytes are zero.
    for (int r = 0; r < h; ++r) {
        const QByteArray row = file.mid(54 + qsizetype(r) * rowSize, rowSize);
        QCOMPARE(row.count(char(0xAB)), qsizetype(w) * 3);
        // Where rows need no padding both sides are empty and compare equal. Together with the
        // count above, this pins the pixel bytes to the front of the row.
        QCOMPARE(row.mid(w * 3), QByteArray(rowSize - w * 3, '\0'));
    }
    QCOMPARE(file.right(2), QByteArray(2, '\0'));
}

void TestBMPEncoding::pixelsBottomRowFirstInBGR()
{
    // Bottom row pure red, the rest pure blue.
    const int w = 3, h = 2;
    const QByteArray frame = QByteArray::fromHex("ff0000ff0000ff0000" "0000ff0000ff0000ff");
    const QByteArray file = EncodeBMP(Bytes(frame), w, h);

    // Three pixels take 9 bytes and are padded to 12, so the second stored row starts at 54 + 12 =
    // 66. Red ff0000 must come out as 0000ff.
    QCOMPARE(file.mid(54, 12), QByteArray::fromHex("0000ff0000ff0000ff" "000000"));
    QCOMPARE(file.mid(66, 12), QByteArray::fromHex("ff0000ff0000ff0000" "000000"));
}

void TestBMPEncoding::readersSeeThePictureUpright_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");

    QTest::newRow("854x480, padded rows") << 854 << 480;
    QTest::newRow("352x288") << 352 << 288;
    QTest::newRow("5x3") << 5 << 3;
}

void TestBMPEncoding::readersSeeThePictureUpright()
{
    QFETCH(int, w);
    QFETCH(int, h);

    const QByteArray frame = PatternFrame(w, h);
    const QByteArray file = EncodeBMP(Bytes(frame), w, h);

    // What an image viewer shows: top row first, which is the frame's last row.
    QByteArray expectedTopFirst;
    for (int y = 0; y < h; ++y)
        expectedTopFirst += frame.mid(qsizetype(h - 1 - y) * w * 3, qsizetype(w) * 3);

    // RGB888 puts the bytes in R, G, B order, as in the frame. If the file cannot be read the
    // image is null, and the size check fails before any scan line is touched.
    const QImage image = QImage::fromData(file, "BMP").convertToFormat(QImage::Format_RGB888);
    QCOMPARE(image.size(), QSize(w, h));
    // QImage aligns its scan lines to 4 bytes, so each is compared alone and only for w * 3 bytes:
    // at 5x3 that is 15 of 16.
    for (int y = 0; y < h; ++y)
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(image.constScanLine(y)), w * 3),
                 expectedTopFirst.mid(qsizetype(y) * w * 3, qsizetype(w) * 3));

    // A second, independent reader when the machine has one.
    const QString convert = QStringLiteral("/usr/bin/convert");
    if (!QFileInfo::exists(convert))
        QSKIP("ImageMagick is not installed; checked with Qt's reader only");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("picture.bmp");
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(file), file.size());
    // Closing flushes QFile's buffer; the other process could otherwise read an incomplete file.
    out.close();
    QProcess magick;
    // Asks for bare 8-bit R, G, B samples on standard output, with no header, so the output can be
    // compared with the expected bytes directly.
    magick.start(convert, {path, "-depth", "8", "rgb:-"});
    QVERIFY(magick.waitForFinished(30000));
    QCOMPARE(magick.exitCode(), 0);
    QCOMPARE(magick.readAllStandardOutput(), expectedTopFirst);
}

QTEST_GUILESS_MAIN(TestBMPEncoding)
#include "tst_bmpwriter_encoding.moc"
