// The glyphs written from the atlas are the pixels Qt's painter draws for the same text
// at the same pen position and clip, at every text size the view uses.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "glyphatlas.h"
#include "pixelvalues.h"

#include <vector>

class TGlyphAtlasTest : public QObject
{
    Q_OBJECT

private slots:
    void writesWhatThePainterDraws_data();
    void writesWhatThePainterDraws();
};

void TGlyphAtlasTest::writesWhatThePainterDraws_data()
{
    QTest::addColumn<int>("PixelSize");
    QTest::addColumn<QRect>("Clip");
    const QRect Whole(0, 0, 400, 120);
    // The smallest and largest sizes, and those of cells of 64 and 256 screen pixels.
    for (const int Size : {ValueTextSize(48), ValueTextSize(64), ValueTextSize(256), 48}) {
        QTest::addRow("%d px", Size) << Size << Whole;
        QTest::addRow("%d px, clipped", Size) << Size << QRect(13, 7, 61, Size);
    }
}

void TGlyphAtlasTest::writesWhatThePainterDraws()
{
    QFETCH(int, PixelSize);
    QFETCH(QRect, Clip);
    const GlyphAtlas &Glyphs = GlyphAtlas::OfSize(PixelSize);
    QFont Font;
    Font.setStyleStrategy(QFont::NoAntialias);
    Font.setPixelSize(PixelSize);

    for (const QString &Text : {QStringLiteral("Y 0"), QStringLiteral("U 1023"), QStringLiteral("V 255"),
                                QStringLiteral("Y 65535"), QStringLiteral("R 9 G 47 B 186")}) {
        QImage Painted(400, 120, QImage::Format_RGB888);
        Painted.fill(QColor(128, 128, 128));
        {
            QPainter Painter(&Painted);
            Painter.setFont(Font);
            Painter.setPen(Qt::white);
            Painter.setClipRect(Clip);
            Painter.drawText(QPoint(3, 2 + Glyphs.Ascent()), Text);
        }
        QCOMPARE(Glyphs.Width(Text), QFontMetrics(Font).horizontalAdvance(Text));

        // The atlas writes into rows stored bottom first, as the view's screen part is.
        std::vector<unsigned char> Written(size_t(400) * 120 * 3, 128);
        Glyphs.Write(Text, 3, 2 + Glyphs.Ascent(), 255,
                     {Written.data(), 400, 120, Clip.left(), Clip.top(), Clip.right() + 1, Clip.bottom() + 1});
        int Set = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 400; ++x) {
                const unsigned char *p = Written.data() + (size_t(119 - y) * 400 + x) * 3;
                const QColor Expected = Painted.pixelColor(x, y);
                Set += p[0] == 255;
                if (p[0] != Expected.red() || p[1] != Expected.green() || p[2] != Expected.blue())
                    QFAIL(qPrintable(QStringLiteral("\"%1\" differs at (%2, %3)").arg(Text).arg(x).arg(y)));
            }
        QVERIFY2(Set > 0, qPrintable(Text));
    }
}

QTEST_MAIN(TGlyphAtlasTest)
#include "tst_glyphatlas.moc"
