/*
 * Checks that a label reports a click when the button is released, with the pointer's global
 * position, provided the press began on the label. A table gives the points and the expected
 * outcome; one test plays each row through the native window and watches the Clicked signal with a
 * spy.
 */
#include "activelabel.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

class TActiveLabelTest : public QObject
{
    Q_OBJECT

private slots:
    void releaseAfterPressOnLabelEmitsGlobalPosition_data();
    void releaseAfterPressOnLabelEmitsGlobalPosition();
};

void TActiveLabelTest::releaseAfterPressOnLabelEmitsGlobalPosition_data()
{
    QTest::addColumn<Qt::MouseButton>("Button");
    QTest::addColumn<QPoint>("PressAt");
    QTest::addColumn<QPoint>("ReleaseAt");
    QTest::addColumn<bool>("Emits");

    // Window coordinates; the label covers (50, 30) to (149, 69).
    QTest::newRow("left on the label") << Qt::LeftButton << QPoint(60, 40) << QPoint(70, 45) << true;
    QTest::newRow("right on the label") << Qt::RightButton << QPoint(60, 40) << QPoint(60, 40) << true;
    QTest::newRow("middle on the label") << Qt::MiddleButton << QPoint(140, 60) << QPoint(141, 61) << true;
    // The widget that took the press keeps the mouse until the release, so the label hears of a
    // release outside it.
    QTest::newRow("pressed on it, released off it") << Qt::LeftButton << QPoint(60, 40) << QPoint(5, 90) << true;
    // The parent took this press and gets the release too, although the pointer ends on the label.
    QTest::newRow("pressed off it, released on it") << Qt::LeftButton << QPoint(5, 90) << QPoint(60, 40) << false;
}

void TActiveLabelTest::releaseAfterPressOnLabelEmitsGlobalPosition()
{
    QFETCH(Qt::MouseButton, Button);
    QFETCH(QPoint, PressAt);
    QFETCH(QPoint, ReleaseAt);
    QFETCH(bool, Emits);

    QWidget Window;
    Window.resize(200, 100);
    Window.move(300, 200); // keeps global and window coordinates apart
    TActiveLabel Label(&Window);
    Label.setGeometry(50, 30, 100, 40);
    Label.setText("0/99");
    Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window));
    QSignalSpy Clicked(&Label, &TActiveLabel::Clicked);

    // Through the window, so the toolkit routes the release to the widget that got the press.
    QWindow *Handle = Window.windowHandle();
    QTest::mousePress(Handle, Button, {}, PressAt);
    QTest::mouseMove(Handle, ReleaseAt);
    QTest::mouseRelease(Handle, Button, {}, ReleaseAt);

    if (!Emits) {
        QCOMPARE(Clicked.count(), 0);
        return;
    }
    QCOMPARE(Clicked.count(), 1);
    // With the window's contents at (300, 200), a release at (70, 45) must report (370, 245), not
    // the label's own (20, 15).
    const QPoint Global = Window.mapToGlobal(ReleaseAt);
    QCOMPARE(Clicked.first().at(0).toInt(), Global.x());
    QCOMPARE(Clicked.first().at(1).toInt(), Global.y());
}

QTEST_MAIN(TActiveLabelTest)
#include "tst_activelabel.moc"
