#include <QtTest>

#include "viewtestsupport.h"

// Panning at actual size with the mouse, checked on the real widget's framebuffer.
class TestOGLWidgetDrag : public QObject
{
    Q_OBJECT

private slots:
    void dragStopsAtThePictureEdges();
    void pictureLowerThanViewDoesNotMove();
    void smallerPictureNeverShowsPastItsEnd();

private:
    // Pointer positions in view pixels; moves carry the held left button.
    void Press(QPoint Pos) { QTest::mousePress(View.get(), Qt::LeftButton, {}, Pos); }
    void Move(QPoint Pos) { QTest::mouseMove(View.get(), Pos); }
    void Release(QPoint Pos) { QTest::mouseRelease(View.get(), Qt::LeftButton, {}, Pos); }
    QString ShowsPartFrom(int OffsetX, int OffsetY, int X = 0, int Y = 0);
    // An 800 x 600 view at actual size showing a PicW x PicH test pattern.
    bool ShowAtActualSize(int PicW, int PicH);

    std::unique_ptr<TOGLWidget> View;
    QByteArray Frame;
    int W = 0;
    int H = 0;
};

QString TestOGLWidgetDrag::ShowsPartFrom(int OffsetX, int OffsetY, int X, int Y)
{
    return FirstMismatch(Grab(View.get()), ExpectedActualSize(QSize(800, 600), Frame, W, H, X, Y, OffsetX, OffsetY));
}

bool TestOGLWidgetDrag::ShowAtActualSize(int PicW, int PicH)
{
    W = PicW;
    H = PicH;
    Frame = PatternFrame(W, H);
    View = ShowView(QSize(800, 600));
    if (!View)
        return false;
    View->SetActualSize(Qt::Checked);
    return OpenPicture(View.get(), QSize(800, 600), W, H, Frame);
}

void TestOGLWidgetDrag::dragStopsAtThePictureEdges()
{
    QVERIFY(ShowAtActualSize(1920, 1080));
    QString wrong = ShowsPartFrom(0, 0);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // Left and down brings the picture's right and upper parts into view.
    Press(QPoint(700, 100));
    Move(QPoint(-300, 400));
    wrong = ShowsPartFrom(1000, 300);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // Too far left, though not too far down: the step is dropped on both axes.
    Move(QPoint(-500, 500));
    wrong = ShowsPartFrom(1000, 300);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // The dropped step is lost, so this one counts from (-500, 500): exactly to the
    // right edge and the top row.
    Move(QPoint(-620, 680));
    wrong = ShowsPartFrom(1120, 480);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(Grab(View.get()).pixel(799, 0), PatternColour(1919, 1079));

    // Not one pixel further, either way or both.
    Move(QPoint(-621, 680));
    Move(QPoint(-621, 681));
    Move(QPoint(-622, 682));
    wrong = ShowsPartFrom(1120, 480);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // Back inside, the picture follows again, from the last pointer position seen.
    Move(QPoint(-600, 660));
    Release(QPoint(-600, 660));
    wrong = ShowsPartFrom(1098, 458);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // A resize starts over at the bottom-left corner.
    QVERIFY(ResizeView(View.get(), QSize(801, 600)));
    QVERIFY(ResizeView(View.get(), QSize(800, 600)));
    wrong = ShowsPartFrom(0, 0);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestOGLWidgetDrag::pictureLowerThanViewDoesNotMove()
{
    QVERIFY(ShowAtActualSize(1920, 500));

    Press(QPoint(400, 300));
    Move(QPoint(300, 300));
    Move(QPoint(200, 310));
    Release(QPoint(200, 310));
    const QString wrong = ShowsPartFrom(0, 0);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestOGLWidgetDrag::smallerPictureNeverShowsPastItsEnd()
{
    QVERIFY(ShowAtActualSize(1920, 1080));
    Press(QPoint(700, 100));
    Move(QPoint(0, 500));
    Release(QPoint(0, 500));
    QString wrong = ShowsPartFrom(700, 400);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // New parameters with no resize after them: the pan no longer fits the lower picture
    // and starts over rather than showing rows the picture does not have.
    H = 540;
    Frame = PatternFrame(W, H);
    View->SetPicParams(W, H);
    View->DrawFrame(reinterpret_cast<unsigned char *>(Frame.data()));
    wrong = ShowsPartFrom(0, 0);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(TestOGLWidgetDrag)
#include "tst_oglwidget_drag.moc"
