/*
 * Takes a 3840 x 2160 clip through a real window whose screen is smaller than the picture. Frames
 * on screen are compared with the conversion expected from the clip, the saved BMP is checked both
 * by its header fields and by decoding it, and actual size is checked pixel by pixel, before and
 * after panning. The clip is written once and shared, while each test opens it in a new window.
 * Resizing finishes through the event loop, so the layout is waited for before pixels are compared
 * at actual size.
 */
#include "mainwindowharness.h"

#include "activelabel.h"
#include "gotodialog.h"
#include "oglwidget.h"
#include "yuvreader.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// BMP headers are little-endian and their fields need not be aligned, which this read allows. The
// offset is not checked against the size, so the caller verifies the file's length first.
quint32 Field32(const QByteArray &File, int Offset)
{
    return qFromLittleEndian<quint32>(File.constData() + Offset);
}

quint16 Field16(const QByteArray &File, int Offset)
{
    return qFromLittleEndian<quint16>(File.constData() + Offset);
}

// A decoded picture as the view keeps one: R, G, B, bottom row first.
QByteArray BottomUpRGB(const QImage &Image)
{
    // mirrored() flips top to bottom by default, so reading the rows in order then gives the
    // bottom row first. Rows are copied one by one because QImage may pad each to a multiple of
    // four bytes.
    const QImage Rows = Image.convertToFormat(QImage::Format_RGB888).mirrored();
    QByteArray RGB;
    for (int y = 0; y < Rows.height(); ++y)
        RGB.append(reinterpret_cast<const char *>(Rows.constScanLine(y)), 3 * Rows.width());
    return RGB;
}

// Checks "Actual size" for a picture larger than the screen: true once the whole window,
// frame included, has taken the screen's available area and the layout has caught up.
bool FillsTheScreenAtActualSize(TMainWindow &Window)
{
    Window.ActualSizeCheckBox->setChecked(true);
    const QRect Available = Window.screen()->availableGeometry();
    // The window system may apply the new size later, so this polls while events run and returns
    // false if the time runs out.
    return QTest::qWaitFor([&] {
        return Window.frameGeometry() == Available && Window.centralwidget->size() == Window.size();
    });
}

} // namespace

// A 4K picture through the whole window: the parameters dialog, navigation, planes, export
// and actual size on a screen smaller than the picture (the test screen is 1280 x 1024).
class TMainWindowLargePictureTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void typedSizeOpens();
    void goToFrameAndSwitchPlanes();
    void savesTheFrameAsBMP();
    void actualSizeFitsTheScreenAndPans();
    void largeToSmallAndBack();

private:
    QTemporaryDir Dir;
    TestClip Big;
};

void TMainWindowLargePictureTest::initTestCase()
{
    QVERIFY(Dir.isValid());
    // One 4:2:0 frame takes 3840 * 2160 * 3 / 2 = 12,441,600 bytes, so the three come to about 37
    // MB; writing them once keeps the tests quick.
    Big = WriteClip(Dir.filePath("uhd.yuv"), 3840, 2160, YUV420, 3);
}

void TMainWindowLargePictureTest::init()
{
    ClearStoredSettings();
}

void TMainWindowLargePictureTest::typedSizeOpens()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QSignalSpy Params(Window.Reader, &TYUVReader::NewPictureParams);
    QSignalSpy Delivered(Window.Reader, &TYUVReader::NewFrameReady);

    ModalScript Script;
    Script.Then(TypeParams("3840", "2160"));
    Window.OpenFile(Big.Path);

    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Script.Unexpected, QStringList());
    QCOMPARE(Params.count(), 1);
    QCOMPARE(Params.at(0), QVariantList({3840, 2160, 2}));
    // How many deliveries the opening takes is left open; only the last one is checked.
    QVERIFY(!Delivered.isEmpty());
    QCOMPARE(Delivered.last().at(1), QVariant(0));
    QCOMPARE(Window.Screen->GetPicWidth(), 3840);
    QCOMPARE(Window.Screen->GetPicHeight(), 2160);
    QCOMPARE(Window.horizontalSlider->minimum(), 0);
    // Three frames are numbered 0 to 2.
    QCOMPARE(Window.horizontalSlider->maximum(), 2);
    QCOMPARE(Window.horizontalSlider->value(), 0);
    QCOMPARE(Window.FrameNumLabel->text(), QString("0/2"));
    QCOMPARE(FrameOnScreen(Window), Big.ExpectedRGB(0));
}

void TMainWindowLargePictureTest::goToFrameAndSwitchPlanes()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Big.Path, 3840, 2160, YUV420, 30));

    ModalScript Script;
    Script.Then([](QWidget *W) {
        auto *Dialog = qobject_cast<TGotoDialog *>(W);
        QVERIFY(Dialog);
        Dialog->spinBox->setValue(2);
        Dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    QTest::mouseClick(Window.FrameNumLabel, Qt::LeftButton);
    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Window.FrameNumLabel->text(), QString("2/2"));
    QCOMPARE(FrameOnScreen(Window), Big.ExpectedRGB(2));

    // Shift+V leaves only the V plane on, the third flag of the mask; Shift+K below brings all
    // three back.
    QTest::keyClick(&Window, Qt::Key_V, Qt::ShiftModifier);
    QCOMPARE(FrameOnScreen(Window), Big.ExpectedRGB(2, PlaneMask{false, false, true}));
    QTest::keyClick(&Window, Qt::Key_K, Qt::ShiftModifier);
    QCOMPARE(FrameOnScreen(Window), Big.ExpectedRGB(2));
}

void TMainWindowLargePictureTest::savesTheFrameAsBMP()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Big.Path, 3840, 2160, YUV420, 30));
    Window.horizontalSlider->setValue(1);
    // With U switched off, the saved file must match the picture as shown, not the full colours of
    // the frame.
    Window.UCheckBox->setChecked(false);

    // The answer must be in place before the click, which asks for the file name and saves.
    Window.SaveAnswer = Dir.filePath("uhd.bmp");
    QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);

    QFile Saved(Window.SaveAnswer);
    QVERIFY(Saved.open(QIODevice::ReadOnly));
    const QByteArray File = Saved.readAll();
    // A row takes 3840 * 3 = 11,520 bytes, already a multiple of four, so no row padding enters
    // the sum: 24,883,200 bytes of pixels.
    const quint32 Pixels = 3840 * 3 * 2160;
    // 54 bytes of headers (14 + 40) come before the pixels and 2 more bytes follow them,
    // 24,883,256 in all.
    QCOMPARE(File.size(), qsizetype(54 + Pixels + 2));
    QCOMPARE(Field32(File, 2), 54 + Pixels + 2);  // bfSize
    QCOMPARE(Field32(File, 18), 3840u);           // biWidth
    QCOMPARE(Field32(File, 22), 2160u);           // biHeight
    QCOMPARE(Field16(File, 28), quint16(24));     // biBitCount
    // The image size counts the two closing bytes but not the headers.
    QCOMPARE(Field32(File, 34), Pixels + 2);      // biSizeImage

    const QByteArray Shown = FrameOnScreen(Window);
    QCOMPARE(Shown, Big.ExpectedRGB(1, PlaneMask{true, false, true}));
    // Qt's own decoder is a second check: the fields above could all be right with the rows or
    // channels in the wrong order.
    const QImage Decoded = QImage::fromData(File, "BMP");
    QCOMPARE(Decoded.size(), QSize(3840, 2160));
    QCOMPARE(BottomUpRGB(Decoded), Shown);
}

void TMainWindowLargePictureTest::actualSizeFitsTheScreenAndPans()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Big.Path, 3840, 2160, YUV420, 30));
    QVERIFY(FillsTheScreenAtActualSize(Window));
    // The view must be smaller than the picture both ways, or there would be nothing to pan.
    QVERIFY(Window.Screen->width() < 3840 && Window.Screen->height() < 2160);

    const QByteArray Frame = FrameOnScreen(Window);
    QCOMPARE(ActualSizeMismatches(Window, Frame, 3840, 2160), 0);

    // Left and down brings the picture's right and upper parts into view.
    DragView(Window, QPoint(600, 400), QPoint(500, 450));
    // Going from (600, 400) to (500, 450) moves the view 600 - 500 = 100 pixels right and 450 -
    // 400 = 50 up in the picture, so the vertical offset counts upwards.
    QCOMPARE(ActualSizeMismatches(Window, Frame, 3840, 2160, QPoint(100, 50)), 0);
}

void TMainWindowLargePictureTest::largeToSmallAndBack()
{
    // Size, layout and frame count all differ from the large clip, so anything kept from it would
    // show.
    const TestClip Small = WriteClip(Dir.filePath("cif.yuv"), 352, 288, YUV422, 4);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Big.Path, 3840, 2160, YUV420, 30));
    QVERIFY(FillsTheScreenAtActualSize(Window));
    // Pans by 300 across and 200 up, more than half the small picture's 176 by 144.
    DragView(Window, QPoint(600, 400), QPoint(300, 600));

    // The pan at 4K lies far outside the small picture, which shows whole and centred.
    QVERIFY(OpenAccepted(Window, Small.Path, 352, 288, YUV422, 30));
    QCOMPARE(Window.FrameNumLabel->text(), QString("0/3"));
    QCOMPARE(FrameOnScreen(Window), Small.ExpectedRGB(0));
    // The window may still be resizing after the new file opens, and comparing pixels before the
    // layout settles would be unreliable.
    QTRY_COMPARE(Window.centralwidget->size(), Window.size());
    QCOMPARE(ActualSizeMismatches(Window, Small.ExpectedRGB(0), 352, 288), 0);

    QVERIFY(OpenAccepted(Window, Big.Path, 3840, 2160, YUV420, 30));
    QCOMPARE(Window.FrameNumLabel->text(), QString("0/2"));
    QCOMPARE(Window.Screen->GetPicWidth(), 3840);
    QCOMPARE(FrameOnScreen(Window), Big.ExpectedRGB(0));
    QTRY_COMPARE(Window.centralwidget->size(), Window.size());
    // No offset is passed, so the large picture must come back unpanned, without the earlier 300
    // by 200.
    QCOMPARE(ActualSizeMismatches(Window, Big.ExpectedRGB(0), 3840, 2160), 0);
}

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(TMainWindowLargePictureTest)
#include "tst_mainwindow_largepicture.moc"
