/*
 * Feeds window frames to FitOnScreen with one fixed available area and compares the rectangle that
 * comes back: a frame too large is cut to the area's size, and one that sticks out is moved just
 * far enough to lie inside.
 */
#include "screenfit.h"

#include <QTest>

// Where the window goes when actual size asks for more than the screen has.
class TScreenFitTest : public QObject
{
    Q_OBJECT

private slots:
    void staysWithinTheAvailableArea_data();
    void staysWithinTheAvailableArea();
};

void TScreenFitTest::staysWithinTheAvailableArea_data()
{
    QTest::addColumn<QRect>("Frame");
    QTest::addColumn<QRect>("Fitted");

    // The available area of a 1920 x 1080 screen with a 40-pixel panel on the left.
    QTest::newRow("inside, untouched") << QRect(100, 50, 800, 600) << QRect(100, 50, 800, 600);
    QTest::newRow("filling it exactly") << QRect(40, 0, 1880, 1080) << QRect(40, 0, 1880, 1080);
    // The area's right side is at 40 + 1880 = 1920, so a frame 800 wide can start no further right
    // than 1920 - 800 = 1120.
    QTest::newRow("crossing the right edge moves left") << QRect(1500, 50, 800, 600) << QRect(1120, 50, 800, 600);
    QTest::newRow("crossing the bottom moves up") << QRect(100, 700, 800, 600) << QRect(100, 480, 800, 600);
    QTest::newRow("under the panel moves right") << QRect(0, 50, 800, 600) << QRect(40, 50, 800, 600);
    QTest::newRow("above the top moves down") << QRect(100, -30, 800, 600) << QRect(100, 0, 800, 600);
    QTest::newRow("too wide shrinks to the width") << QRect(600, 50, 3850, 600) << QRect(40, 50, 1880, 600);
    QTest::newRow("too tall shrinks to the height") << QRect(100, 200, 800, 2200) << QRect(100, 0, 800, 1080);
    QTest::newRow("too large both ways") << QRect(300, 200, 3850, 2300) << QRect(40, 0, 1880, 1080);
}

void TScreenFitTest::staysWithinTheAvailableArea()
{
    QFETCH(QRect, Frame);
    QFETCH(QRect, Fitted);

    QCOMPARE(FitOnScreen(Frame, QRect(40, 0, 1880, 1080)), Fitted);
}

// Rectangle arithmetic needs no application object.
QTEST_APPLESS_MAIN(TScreenFitTest)
#include "tst_screenfit.moc"
