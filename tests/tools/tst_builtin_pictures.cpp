// The pictures compiled into the program: each one is where the widgets look for it,
// decodes to the size the layout expects, and is stored the way the resource tree
// promises (the logo zlib-compressed, everything else as it is).

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QResource>
#include <QtTest>

class TestBuiltinPictures : public QObject {
    Q_OBJECT

private slots:
    void picture_data();
    void picture();
    void pngIconsAreEightBitRgba();
    void logoIsStoredUpsideDown();
};

namespace {

const char *const PngIcons[] = {"MediaOpen.png",  "MediaPlay.png", "MediaStop.png", "MediaPrev.png",
                                "MediaNext.png",  "MediaStart.png", "MediaEnd.png", "Tools.png",
                                "SaveBmp.png",    "Help.png"};

// Row ranges [first, last] of the logo that hold anything but black, top to bottom in
// the decoded image.
QList<QPair<int, int>> InkBands(const QImage &Picture)
{
    QList<QPair<int, int>> Bands;
    for (int Y = 0; Y < Picture.height(); ++Y) {
        bool Ink = false;
        for (int X = 0; X < Picture.width() && !Ink; ++X)
            Ink = qGray(Picture.pixel(X, Y)) > 40;
        if (!Ink)
            continue;
        if (!Bands.isEmpty() && Bands.last().second == Y - 1)
            Bands.last().second = Y;
        else
            Bands.append({Y, Y});
    }
    return Bands;
}

} // namespace

void TestBuiltinPictures::picture_data()
{
    QTest::addColumn<QString>("Path");
    QTest::addColumn<QByteArray>("Format");
    QTest::addColumn<QSize>("Size");
    QTest::addColumn<qint64>("Bytes");   // file size, or 0 where any size will do
    QTest::addColumn<int>("Compression");
    QTest::addColumn<int>("CornerAlpha");

    QTest::newRow("A.ico") << ":/Img/A.ico" << QByteArray("ico") << QSize(32, 32) << qint64(2238)
                           << int(QResource::NoCompression) << 0;
    for (const char *Name : PngIcons)
        QTest::newRow(Name) << QString(":/Img/") + Name << QByteArray("png") << QSize(24, 24)
                            << qint64(0) << int(QResource::NoCompression) << 0;
    QTest::newRow("ostrel.bmp") << ":/Img/ostrel.bmp" << QByteArray("bmp") << QSize(472, 151)
                                << qint64(213870) << int(QResource::ZlibCompression) << 255;
}

void TestBuiltinPictures::picture()
{
    QFETCH(QString, Path);
    QFETCH(QByteArray, Format);
    QFETCH(QSize, Size);
    QFETCH(qint64, Bytes);
    QFETCH(int, Compression);
    QFETCH(int, CornerAlpha);

    const QResource Resource(Path);
    QVERIFY2(Resource.isValid(), qPrintable(Path + " is not in the resource tree"));
    QCOMPARE(int(Resource.compressionAlgorithm()), Compression);
    if (Bytes)
        QCOMPARE(Resource.uncompressedSize(), Bytes);

    QImageReader Reader(Path);
    QCOMPARE(Reader.format(), Format);
    const QImage Picture = Reader.read();
    QVERIFY2(!Picture.isNull(), qPrintable(Reader.errorString()));
    QCOMPARE(Picture.size(), Size);
    QCOMPARE(qAlpha(Picture.pixel(0, 0)), CornerAlpha);
}

void TestBuiltinPictures::pngIconsAreEightBitRgba()
{
    for (const char *Name : PngIcons) {
        QFile Icon(QString(":/Img/") + Name);
        QVERIFY(Icon.open(QIODevice::ReadOnly));
        const QByteArray Header = Icon.read(26);
        // IHDR: bit depth at byte 24, colour type at byte 25 (6 = truecolour with alpha).
        QVERIFY2(Header.size() == 26 && Header[24] == 8 && Header[25] == 6, Name);
    }
}

// The view hands the decoded rows to OpenGL, which draws the first one at the bottom;
// the logo stands upright on screen only if the decoded image is upside down, that is
// with its small lines of text above the large lettering.
void TestBuiltinPictures::logoIsStoredUpsideDown()
{
    const QImage Logo(":/Img/ostrel.bmp");
    QVERIFY(!Logo.isNull());
    const QList<QPair<int, int>> Bands = InkBands(Logo);
    QVERIFY2(Bands.size() >= 2, "the logo should show lettering and a line of text");

    const auto Height = [](const QPair<int, int> &Band) { return Band.second - Band.first + 1; };
    for (int I = 0; I + 1 < Bands.size(); ++I)
        QVERIFY2(Height(Bands[I]) < Height(Bands.last()),
                 "the large lettering should come last in the decoded rows");
}

QTEST_GUILESS_MAIN(TestBuiltinPictures)
#include "tst_builtin_pictures.moc"
