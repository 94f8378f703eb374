/*
 * Pins down the main window as it stands right after construction, before a file is opened: its
 * texts and sizes, the place of its controls, its layout, focus rules, slot list, start picture
 * and order of destruction. Each test builds and shows its own TMainWindow, so nothing carries
 * over between tests or data rows. Several expectations are exact pixel values or exact sequences,
 * so an intended change to the window's construction has to be made here as well.
 */
#include "mainwindow.h"
#include "mainwindowharness.h"

#include "activelabel.h"
#include "gotodialog.h"
#include "oglwidget.h"
#include "paramdialog.h"
#include "yuvreader.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

class TMainWindowConstructionTest : public QObject
{
    Q_OBJECT

private slots:
    void startState();
    void childPlacement_data();
    void childPlacement();
    void layoutRows();
    void everyWidgetRefusesFocus();
    void slotsInDeclaredOrder();
    void logoCentredOnBlack();
    void destroysViewBeforeFrameSource();
};

void TMainWindowConstructionTest::startState()
{
    TMainWindow Window;
    QVERIFY(ShowAndWait(Window));

    QCOMPARE(Window.objectName(), QString("MainWindow"));
    QCOMPARE(Window.windowTitle(), QString("Ostrel YUV Player"));
    QVERIFY(!Window.windowIcon().isNull());
    QCOMPARE(Window.size(), QSize(710, 600));
    // The frame geometry includes the title bar and borders, and the available area leaves out
    // panels and docks, so the window is centred as the user sees it.
    QCOMPARE(Window.frameGeometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
    // QMainWindow creates a menu bar or status bar when menuBar() or statusBar() is called. The
    // test therefore uses menuWidget() and a child search, which do not bring into being what they
    // look for.
    QVERIFY(!Window.menuWidget());
    QVERIFY(!Window.findChild<QStatusBar *>());

    QCOMPARE(Window.FrameNumLabel->text(), QString("0/0"));
    QCOMPARE(Window.FrameNumLabel->alignment(), Qt::AlignCenter);
    QCOMPARE(Window.FrameNumLabel->frameShape(), QFrame::NoFrame);
    QCOMPARE(Window.ActualSizeCheckBox->text(), QString("Actual size"));
    QCOMPARE(Window.YCheckBox->text(), QString("Y"));
    QCOMPARE(Window.UCheckBox->text(), QString("U"));
    QCOMPARE(Window.VCheckBox->text(), QString("V"));
    for (QCheckBox *Box : Window.findChildren<QCheckBox *>())
        QVERIFY2(!Box->isChecked(), qPrintable(Box->objectName()));
    for (QPushButton *Button : Window.findChildren<QPushButton *>(Qt::FindDirectChildrenOnly)) {
        QVERIFY2(Button->text().isEmpty(), qPrintable(Button->objectName()));
        QVERIFY2(!Button->icon().isNull(), qPrintable(Button->objectName()));
    }
    for (QWidget *Child : Window.centralwidget->findChildren<QWidget *>())
        QVERIFY2(Child->isEnabled(), qPrintable(Child->objectName()));

    QCOMPARE(Window.horizontalSlider->minimum(), 0);
    // Without a file the slider still spans 0 to 99, although the label reads 0/0.
    QCOMPARE(Window.horizontalSlider->maximum(), 99);
    QCOMPARE(Window.horizontalSlider->pageStep(), 10);
    QCOMPARE(Window.horizontalSlider->value(), 0);
    QVERIFY(!Window.PlayTimer->isActive());
    QCOMPARE(Window.PlayTimer->interval(), 0);
    // Qt's default coarse timer may stray from its interval by 5 percent, 2 ms on a 40 ms frame,
    // which a precise timer avoids.
    QCOMPARE(Window.PlayTimer->timerType(), Qt::PreciseTimer);
    QVERIFY(!Window.Reader->IsOpen());
    QVERIFY(Window.FilePath.isEmpty());
    // Being children of the window, both dialogs are deleted along with it.
    QCOMPARE(Window.ParamDialog->parent(), &Window);
    QCOMPARE(Window.GotoDialog->parent(), &Window);
}

void TMainWindowConstructionTest::childPlacement_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Parent");
    // Position within the parent widget, then width and height, not coordinates in the window.
    QTest::addColumn<QRect>("Geometry");
    QTest::addColumn<QString>("Icon");

    // The seven buttons form one run: each starts where the one before ends plus a gap, 7 pixels
    // after the first and 6 after the others. The last ends at 586 + 92 = 678, so changing one
    // width shifts the numbers of the rows below it.
    QTest::newRow("Open") << "OpenButton" << "ButtonsWidget" << QRect(0, 0, 91, 30) << ":/Img/MediaOpen.png";
    QTest::newRow("Play") << "PlayButton" << "ButtonsWidget" << QRect(98, 0, 92, 30) << ":/Img/MediaPlay.png";
    QTest::newRow("Stop") << "StopButton" << "ButtonsWidget" << QRect(196, 0, 92, 30) << ":/Img/MediaStop.png";
    QTest::newRow("Prev") << "PrevButton" << "ButtonsWidget" << QRect(294, 0, 91, 30) << ":/Img/MediaPrev.png";
    QTest::newRow("Next") << "NextButton" << "ButtonsWidget" << QRect(391, 0, 92, 30) << ":/Img/MediaNext.png";
    QTest::newRow("Start") << "StartButton" << "ButtonsWidget" << QRect(489, 0, 91, 30) << ":/Img/MediaStart.png";
    QTest::newRow("End") << "EndButton" << "ButtonsWidget" << QRect(586, 0, 92, 30) << ":/Img/MediaEnd.png";
    QTest::newRow("Actual size") << "ActualSizeCheckBox" << "CheckBoxWidget" << QRect(0, 0, 100, 30) << "";
    QTest::newRow("Frame label") << "FrameNumLabel" << "CheckBoxWidget" << QRect(245, 0, 100, 30) << "";
    QTest::newRow("Y") << "YCheckBox" << "CheckBoxWidget" << QRect(450, 4, 40, 26) << "";
    QTest::newRow("U") << "UCheckBox" << "CheckBoxWidget" << QRect(490, 4, 40, 26) << "";
    QTest::newRow("V") << "VCheckBox" << "CheckBoxWidget" << QRect(530, 4, 40, 26) << "";
    QTest::newRow("Settings") << "SettingsButton" << "CheckBoxWidget" << QRect(580, 0, 30, 32) << ":/Img/Tools.png";
    QTest::newRow("Save") << "SaveToBMPButton" << "CheckBoxWidget" << QRect(615, 0, 30, 32) << ":/Img/SaveBmp.png";
    QTest::newRow("Help") << "HelpButton" << "CheckBoxWidget" << QRect(650, 0, 30, 32) << ":/Img/Help.png";
}

void TMainWindowConstructionTest::childPlacement()
{
    QFETCH(QString, Name);
    QFETCH(QString, Parent);
    QFETCH(QRect, Geometry);
    QFETCH(QString, Icon);

    TMainWindow Window;
    QVERIFY(ShowAndWait(Window));
    auto *Child = Window.findChild<QWidget *>(Name);
    QVERIFY(Child);
    QCOMPARE(Child->parentWidget()->objectName(), Parent);
    QCOMPARE(Child->geometry(), Geometry);
    if (!Icon.isEmpty()) {
        const QImage Expected = QIcon(Icon).pixmap(24, 24).toImage();
        // A mistyped resource path would give a null image, and two null images compare equal, so
        // the expected one is checked first.
        QVERIFY(!Expected.isNull());
        // QIcon has no equality operator, so both icons are rendered at 24x24 and compared as
        // images. The cast is unchecked, which means a row that gives an icon must name a push
        // button.
        QCOMPARE(static_cast<QPushButton *>(Child)->icon().pixmap(24, 24).toImage(), Expected);
    }
}

void TMainWindowConstructionTest::layoutRows()
{
    TMainWindow Window;
    QVERIFY(ShowAndWait(Window));

    QCOMPARE(Window.centralWidget(), Window.centralwidget);
    QCOMPARE(Window.verticalLayout->spacing(), 2);
    QCOMPARE(Window.verticalLayout->itemAt(0)->widget(), Window.Screen);
    QCOMPARE(Window.verticalLayout->itemAt(1)->layout(), Window.gridLayout);
    QCOMPARE(Window.gridLayout->verticalSpacing(), 1);
    QCOMPARE(Window.gridLayout->itemAtPosition(0, 0)->widget(), Window.CheckBoxWidget);
    QCOMPARE(Window.gridLayout->itemAtPosition(1, 0)->widget(), Window.horizontalSlider);
    // Row 2 of the grid is left empty, so the buttons are in row 3 and not directly after the
    // slider's row.
    QVERIFY(!Window.gridLayout->itemAtPosition(2, 0));
    QCOMPARE(Window.gridLayout->itemAtPosition(3, 0)->widget(), Window.ButtonsWidget);

    QCOMPARE(Window.Screen->objectName(), QString("Screen"));
    QCOMPARE(Window.Screen->minimumHeight(), 380);
    QCOMPARE(Window.Screen->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(Window.Screen->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(Window.Screen->sizePolicy().horizontalStretch(), 1);
    QCOMPARE(Window.CheckBoxWidget->minimumSize(), QSize(690, 32));
    QCOMPARE(Window.ButtonsWidget->minimumSize(), QSize(0, 30));
    QCOMPARE(Window.horizontalSlider->orientation(), Qt::Horizontal);
    QCOMPARE(Window.horizontalSlider->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(Window.horizontalSlider->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(Window.horizontalSlider->maximumSize(), QSize(680, QWIDGETSIZE_MAX));

    // From the top: the view, the check-box row, the slider, the button row.
    const int ViewBottom = Window.Screen->geometry().bottom();
    QVERIFY(ViewBottom < Window.CheckBoxWidget->geometry().top());
    QVERIFY(Window.CheckBoxWidget->geometry().bottom() < Window.horizontalSlider->geometry().top());
    QVERIFY(Window.horizontalSlider->geometry().bottom() < Window.ButtonsWidget->geometry().top());

    // Widening the window widens the view, while the slider stops at 680.
    Window.resize(1100, 700);
    // The layout follows the resize only once events are processed, so the widths are polled
    // before the view's size is read.
    QTRY_COMPARE(Window.centralwidget->width(), 1100);
    QTRY_COMPARE(Window.horizontalSlider->width(), 680);
    QVERIFY(Window.Screen->width() > 1000);
    // The window grew by 100 in height and the view started with at least 380, so more than 480
    // means the view took the extra height.
    QVERIFY(Window.Screen->height() > 480);
}

void TMainWindowConstructionTest::everyWidgetRefusesFocus()
{
    TMainWindow Window;
    QVERIFY(ShowAndWait(Window));
    QList<QWidget *> Widgets = Window.centralwidget->findChildren<QWidget *>();
    // findChildren returns descendants only, so the central widget itself is added by hand.
    Widgets << Window.centralwidget;
    for (QWidget *W : Widgets)
        QVERIFY2(W->focusPolicy() == Qt::NoFocus, qPrintable(W->objectName()));

    // Clicking a control leaves the keys with the window.
    QTest::mouseClick(Window.YCheckBox, Qt::LeftButton);
    QVERIFY(Window.YCheckBox->isChecked());
    QVERIFY(!Window.YCheckBox->hasFocus());
}

void TMainWindowConstructionTest::slotsInDeclaredOrder()
{
    const QStringList Expected = {
        "OpenButtonClicked_SLOT()", "SettingsButtonClicked_SLOT()", "PlayButtonClicked_SLOT()",
        "StopButtonClicked_SLOT()", "ActualSizeCheckBoxChecked_SLOT(int)", "NewPictureParams_SLOT(int,int,int)",
        "UpdateFrameNumLabel_SLOT(int)", "ErrorOccured_SLOT(QString)", "ShowWarning_SLOT(QString)",
        "HelpButtonClicked_SLOT()", "SaveToBMPButtonClicked_SLOT()", "FrameNumberClicked_SLOT(int,int)"};
    const QMetaObject &Meta = TMainWindow::staticMetaObject;
    QStringList Actual;
    // Starting at methodOffset leaves out the methods inherited from QMainWindow and its bases.
    // What remains must be slots, so a signal or invokable method added to the class fails here
    // too.
    for (int i = Meta.methodOffset(); i < Meta.methodCount(); ++i) {
        QCOMPARE(Meta.method(i).methodType(), QMetaMethod::Slot);
        // Signatures come normalised, without spaces and with a const reference written as the
        // plain type, and the expected strings have to be spelled the same way.
        Actual << QString::fromLatin1(Meta.method(i).methodSignature());
    }
    QCOMPARE(Actual, Expected);
}

void TMainWindowConstructionTest::logoCentredOnBlack()
{
    TMainWindow Window;
    QVERIFY(ShowAndWait(Window));
    const QImage Logo = QImage(":/Img/ostrel.bmp").convertToFormat(QImage::Format_RGB32);
    QVERIFY(!Logo.isNull());
    // The grabbed image is in device pixels, so the check below scales the widget's size by the
    // pixel ratio. Both images are turned into RGB32, whose alpha is always opaque, so whole pixel
    // values can be compared with qRgb.
    const QImage Shown = Window.Screen->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    const int VW = Shown.width();
    const int VH = Shown.height();
    QCOMPARE(Shown.size(), Window.Screen->size() * Window.Screen->devicePixelRatio());

    // The logo's rows go to GL as decoded, so the first of them lands at the bottom.
    const int X0 = (VW - Logo.width()) / 2;
    // Measured from the bottom edge and rounded down, so with an odd remainder the extra row is
    // above the logo: a view 381 high and a logo of 100 leave 140 below and 141 above.
    const int Bottom = (VH - Logo.height()) / 2;
    const QRect LogoArea(X0, VH - Bottom - Logo.height(), Logo.width(), Logo.height());
    int Mismatches = 0;
    int Lit = 0;
    for (int y = 0; y < VH; ++y) {
        for (int x = 0; x < VW; ++x) {
            const QRgb Expected = LogoArea.contains(x, y)
                                      ? Logo.pixel(x - X0, VH - 1 - Bottom - y)
                                      : qRgb(0, 0, 0);
            // Mismatches are counted, not checked one by one, so a failure tells how much of the
            // picture is wrong.
            Mismatches += Shown.pixel(x, y) != Expected;
            Lit += Shown.pixel(x, y) != qRgb(0, 0, 0);
        }
    }
    QCOMPARE(Mismatches, 0);
    // Guards against a match of black with black: enough pixels must really be lit for the
    // comparison to mean something.
    QVERIFY(Lit > 1000);
}

void TMainWindowConstructionTest::destroysViewBeforeFrameSource()
{
    // Declared outside the block, because the handlers write to it while the window is being
    // destroyed at the closing brace.
    QStringList Destroyed;
    {
        TMainWindow Window;
        connect(Window.Screen, &QObject::destroyed, this, [&] { Destroyed << "Screen"; });
        connect(Window.Reader, &QObject::destroyed, this, [&] { Destroyed << "Reader"; });
        connect(Window.centralwidget, &QObject::destroyed, this, [&] { Destroyed << "centralwidget"; });
    }
    // The whole sequence is compared, so the view must go first, the reader next and the central
    // widget last, each exactly once.
    QCOMPARE(Destroyed, QStringList({"Screen", "Reader", "centralwidget"}));
}

QTEST_MAIN(TMainWindowConstructionTest)
#include "tst_mainwindow_construction.moc"
