/*
 * Writes small clips whose planes are known, opens them in the real window and compares the pixels
 * on screen with the RGB those planes convert to. The dialog is modal, so each test queues its
 * answers in a ModalScript before it calls OpenFile, and afterwards checks that the steps ran and
 * nothing unexpected came up. A signal spy on the reader then tells whether new picture parameters
 * were announced, and which. The rows differ in where the parameters come from: picked in the
 * dialog, read from a Y4M header, or taken from the file name over stored settings.
 */
#include "mainwindowharness.h"

#include "paramdialog.h"
#include "yuvreader.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// The picture a frame of Clip shows in Layout: the clip's own, or its luma with neutral
// chroma when the layout has none.
QByteArray ExpectedInLayout(const TestClip &Clip, int n, int Layout)
{
    // Every other layout tested here is expected to look exactly like the planar clip it was
    // written from, so the clip's own RGB serves.
    if (Layout != YUV400)
        return Clip.ExpectedRGB(n);
    QByteArray Planes = Clip.FramePlanes(n);
    const int Luma = Clip.W * Clip.H;
    // Everything past the luma is chroma, U and V alike: a 64 x 48 clip in 4:2:0 has 3072 luma
    // bytes and then 1536 of chroma. Where char is signed, 128 is stored as a negative value, but
    // the bits read back as 128 through the unsigned pointers below.
    std::fill(Planes.begin() + Luma, Planes.end(), char(128));
    const auto *pY = reinterpret_cast<const unsigned char *>(Planes.constData());
    const unsigned char *pU = pY + Luma;
    // The plane size is asked for instead of taken as a quarter of the luma, since odd sizes do
    // not divide evenly: 63 x 47 is 2961 pixels.
    const unsigned char *pV = pU + ChromaPlaneSize(Clip.W, Clip.H, Clip.Format);
    // Sized in full beforehand, three bytes a pixel, because the conversion writes through a bare
    // pointer and cannot grow the array.
    QByteArray RGB(3 * Luma, '\0');
    ConvertYUVToRGB(pY, pU, pV, Clip.W, Clip.H, Clip.Format, PlaneMask(),
                    reinterpret_cast<unsigned char *>(RGB.data()));
    return RGB;
}

// A step that picks the layout by its text in the list, as the user reads it, sets the
// size and presses Ok.
ModalScript::Step AcceptLayoutNamed(int W, int H, const QString &LayoutName)
{
    // Captured by value: the step runs when the dialog appears, long after this function has
    // returned and its parameters are gone.
    return [=](QWidget *Widget) {
        auto *Dialog = qobject_cast<TParamDialog *>(Widget);
        QVERIFY2(Dialog, qPrintable("not the parameters dialog: " + Widget->windowTitle()));
        // findText gives -1 for a text that is not in the list. Passing that on would clear the
        // selection, so it fails here with the name that was looked for.
        const int Index = Dialog->comboBox->findText(LayoutName);
        QVERIFY2(Index >= 0, qPrintable("no layout named " + LayoutName));
        Dialog->comboBox->setCurrentIndex(Index);
        Dialog->WidthComboBox->setCurrentText(QString::number(W));
        Dialog->HeightComboBox->setCurrentText(QString::number(H));
        Dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
    };
}

// A step that checks what the parameters dialog came up with and presses Ok.
ModalScript::Step AcceptPreset(int W, int H, int FPS, const QString &LayoutName)
{
    // Sets nothing in the dialog, so the file then opens with the preset values themselves and the
    // checks after OpenFile cover them too.
    return [=](QWidget *Widget) {
        auto *Dialog = qobject_cast<TParamDialog *>(Widget);
        QVERIFY2(Dialog, qPrintable("not the parameters dialog: " + Widget->windowTitle()));
        QCOMPARE(Dialog->WidthComboBox->currentText(), QString::number(W));
        QCOMPARE(Dialog->HeightComboBox->currentText(), QString::number(H));
        QCOMPARE(Dialog->FPSSpinBox->value(), FPS);
        QCOMPARE(Dialog->comboBox->currentText(), LayoutName);
        Dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
    };
}

// Settings a previous run left, unlike anything the files of these tests state.
void StoreOtherParams()
{
    StoreSetting("Params/Width", 1);     // 320
    StoreSetting("Params/Height", 1);    // 240
    // Unlike the size, which is stored as a position in the list, the rate is stored as the number
    // itself. The row "nothing stated" below expects exactly these values back.
    StoreSetting("Params/FPS", 50);
    StoreSetting("Params/YUVFormat", 1); // YUV 422
}

// The lines take 6, 9, 21 and 6 bytes, so the frames lie at uneven distances. A reader that
// multiplied the frame number by one fixed step would show shifted pictures.
const QList<QByteArray> FrameLinesOfDifferentLengths = {"FRAME\n", "FRAME Ip\n", "FRAME XYSCSS=420JPEG\n",
                                                        "FRAME\n"};

} // namespace

// The layouts past 8-bit planar, Y4M files and parameters read from file names, through
// the window's real parameters dialog, frame source and view.
class TMainWindowLayoutsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void layoutShowsThePlanarPicture_data();
    void layoutShowsThePlanarPicture();
    void y4mHeaderPresetsTheDialog_data();
    void y4mHeaderPresetsTheDialog();
    void refusedY4MHeaderSaysWhyAndKeepsTheWindow_data();
    void refusedY4MHeaderSaysWhyAndKeepsTheWindow();
    void fileNamePresetsWhatItStates_data();
    void fileNamePresetsWhatItStates();

private:
    // Shared by all tests and removed with this object. Rows reuse names such as planar.yuv, so
    // each one writes its files anew before opening them.
    QTemporaryDir Dir;
};

void TMainWindowLayoutsTest::initTestCase()
{
    // When this fails, Qt Test runs none of the test functions, which could not write their clips
    // anyway.
    QVERIFY(Dir.isValid());
}

void TMainWindowLayoutsTest::init()
{
    // Runs before each data row as well as each function, so no row starts from settings that an
    // earlier one left.
    ClearStoredSettings();
}

void TMainWindowLayoutsTest::layoutShowsThePlanarPicture_data()
{
    QTest::addColumn<QString>("LayoutName");
    QTest::addColumn<int>("Layout");
    // Layout is what the opened file is written in; Planar is the 8-bit layout of the source clip,
    // from which the expected picture is worked out.
    QTest::addColumn<int>("Planar");
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");

    // The casts keep the streamed type equal to the int of the column, which Qt Test checks.
    QTest::newRow("YUV 420 10-bit") << "YUV 420 10-bit" << int(YUV420P10) << int(YUV420) << 64 << 48;
    QTest::newRow("YUV 420 10-bit, odd size") << "YUV 420 10-bit" << int(YUV420P10) << int(YUV420) << 63 << 47;
    QTest::newRow("YUV 422 10-bit") << "YUV 422 10-bit" << int(YUV422P10) << int(YUV422) << 64 << 48;
    QTest::newRow("YUV 444 10-bit") << "YUV 444 10-bit" << int(YUV444P10) << int(YUV444) << 64 << 48;
    QTest::newRow("NV12") << "NV12" << int(NV12) << int(YUV420) << 64 << 48;
    QTest::newRow("NV12, odd width") << "NV12" << int(NV12) << int(YUV420) << 65 << 48;
    QTest::newRow("NV21") << "NV21" << int(NV21) << int(YUV420) << 64 << 48;
    QTest::newRow("NV21, odd height") << "NV21" << int(NV21) << int(YUV420) << 64 << 47;
    QTest::newRow("YUYV") << "YUYV" << int(YUYV) << int(YUV422) << 64 << 48;
    QTest::newRow("UYVY") << "UYVY" << int(UYVY) << int(YUV422) << 64 << 48;
    // Mono has no planar twin, so its source is a 4:2:0 clip whose chroma ExpectedInLayout
    // replaces with neutral.
    QTest::newRow("YUV 400") << "YUV 400" << int(YUV400) << int(YUV420) << 64 << 48;
    QTest::newRow("YUV 400, odd size") << "YUV 400" << int(YUV400) << int(YUV420) << 63 << 47;
}

void TMainWindowLayoutsTest::layoutShowsThePlanarPicture()
{
    QFETCH(QString, LayoutName);
    QFETCH(int, Layout);
    QFETCH(int, Planar);
    QFETCH(int, W);
    QFETCH(int, H);

    // Only the source of the expected pixels; the window opens the second file, which holds the
    // same frames in the tested layout.
    const TestClip Clip = WriteClip(Dir.filePath("planar.yuv"), W, H, Planar, 3);
    const QString Path = Dir.filePath("clip.yuv");
    WriteClipAs(Clip, Path, Layout);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QSignalSpy Params(Window.Reader, &TYUVReader::NewPictureParams);

    ModalScript Script;
    Script.Then(AcceptLayoutNamed(W, H, LayoutName));
    Window.OpenFile(Path);
    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Script.Unexpected, QStringList());

    QCOMPARE(Window.Reader->GetFormat(), Layout);
    QCOMPARE(Params.count(), 1);
    // The third value is the last frame number, not the count: three frames give 2.
    QCOMPARE(Params.at(0), QVariantList({W, H, 2}));
    QCOMPARE(FrameOnScreen(Window), ExpectedInLayout(Clip, 0, Layout));
    // Frame 1 is reached by stepping and frame 2 by the slider, so both ways of moving are checked
    // in each layout.
    QTest::mouseClick(Window.NextButton, Qt::LeftButton);
    QCOMPARE(Window.horizontalSlider->value(), 1);
    QCOMPARE(FrameOnScreen(Window), ExpectedInLayout(Clip, 1, Layout));
    Window.horizontalSlider->setValue(2);
    QCOMPARE(FrameOnScreen(Window), ExpectedInLayout(Clip, 2, Layout));
}

void TMainWindowLayoutsTest::y4mHeaderPresetsTheDialog_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QByteArray>("Header");
    QTest::addColumn<int>("Layout");
    QTest::addColumn<int>("Planar");
    QTest::addColumn<int>("FPS");
    QTest::addColumn<QString>("LayoutName");

    // The name claims 1920 x 1080 but 64 x 48 is expected: the header wins over the name.
    QTest::newRow("4:2:0 named with another size")
        << "clip_1920x1080.y4m" << QByteArray("YUV4MPEG2 W64 H48 F25:1 Ip A1:1 C420jpeg\n") << int(YUV420)
        << int(YUV420) << 25 << "YUV 420";
    // The .yuv ending and nv12 in the name must not make this a raw file. The rate 30000:1001 is
    // about 29.97 and comes up as 30.
    QTest::newRow("4:2:2 named as a raw NV12 file")
        << "clip_1920x1080_nv12.yuv" << QByteArray("YUV4MPEG2 W64 H48 F30000:1001 C422\n") << int(YUV422)
        << int(YUV422) << 30 << "YUV 422";
    // The tags stand in an unusual order, with colour space before size, and the rate of 24 must
    // win over the 60 in the name.
    QTest::newRow("10-bit 4:2:0") << "take_352x288_60fps.y4m"
                                  << QByteArray("YUV4MPEG2 C420p10 XYSCSS=420P10 W64 H48 F24:1\n")
                                  << int(YUV420P10) << int(YUV420) << 24 << "YUV 420 10-bit";
    // With no F tag the expected rate is 25, not the 50 that StoreOtherParams left in the
    // settings.
    QTest::newRow("mono without a rate") << "gray.y4m" << QByteArray("YUV4MPEG2 W64 H48 Cmono\n") << int(YUV400)
                                         << int(YUV420) << 25 << "YUV 400";
}

void TMainWindowLayoutsTest::y4mHeaderPresetsTheDialog()
{
    QFETCH(QString, Name);
    QFETCH(QByteArray, Header);
    QFETCH(int, Layout);
    QFETCH(int, Planar);
    QFETCH(int, FPS);
    QFETCH(QString, LayoutName);

    StoreOtherParams();
    const TestClip Clip = WriteClip(Dir.filePath("planar.yuv"), 64, 48, Planar, 4);
    const QString Path = Dir.filePath(Name);
    QVERIFY(WriteBytes(Path, Y4MBytes(Clip, Layout, Header, FrameLinesOfDifferentLengths)));
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QSignalSpy Params(Window.Reader, &TYUVReader::NewPictureParams);

    ModalScript Script;
    Script.Then(AcceptPreset(64, 48, FPS, LayoutName));
    Window.OpenFile(Path);
    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Script.Unexpected, QStringList());

    QCOMPARE(Params.count(), 1);
    QCOMPARE(Params.at(0), QVariantList({64, 48, 3}));
    QCOMPARE(Window.horizontalSlider->maximum(), 3);
    // Whole milliseconds, rounded down: 24 frames per second give 41 and 30 give 33.
    QCOMPARE(Window.PlayTimer->interval(), 1000 / FPS);
    QCOMPARE(FrameOnScreen(Window), ExpectedInLayout(Clip, 0, Layout));
    QTest::mouseClick(Window.NextButton, Qt::LeftButton);
    QCOMPARE(FrameOnScreen(Window), ExpectedInLayout(Clip, 1, Layout));
    // Going on to the last frame takes in every length of FRAME line, as an offset error may show
    // only after the longer ones.
    Window.horizontalSlider->setValue(2);
    QCOMPARE(FrameOnScreen(Window), ExpectedInLayout(Clip, 2, Layout));
    Window.horizontalSlider->setValue(3);
    QCOMPARE(FrameOnScreen(Window), ExpectedInLayout(Clip, 3, Layout));
}

void TMainWindowLayoutsTest::refusedY4MHeaderSaysWhyAndKeepsTheWindow_data()
{
    QTest::addColumn<QByteArray>("Header");
    QTest::addColumn<QString>("Reason");

    QTest::newRow("colour space 410") << QByteArray("YUV4MPEG2 W64 H48 F25:1 C410\n")
                                      << "Cannot open this Y4M file: colour space 410 is not supported.";
    QTest::newRow("no width") << QByteArray("YUV4MPEG2 H48 F25:1 C420jpeg\n")
                              << "Cannot open this Y4M file: the header gives no width (W).";
    QTest::newRow("9-bit") << QByteArray("YUV4MPEG2 W64 H48 F25:1 C420p9\n")
                           << "Cannot open this Y4M file: colour space 420p9 is not supported.";
}

void TMainWindowLayoutsTest::refusedY4MHeaderSaysWhyAndKeepsTheWindow()
{
    QFETCH(QByteArray, Header);
    QFETCH(QString, Reason);

    const TestClip Shown = WriteClip(Dir.filePath("shown.yuv"), 64, 48, YUV420, 5);
    const TestClip Frames = WriteClip(Dir.filePath("frames.yuv"), 64, 48, YUV420, 2);
    // The name states the size on purpose: in the row without a width, 64 from the name must not
    // stand in for the missing W.
    const QString Bad = Dir.filePath("bad_64x48.y4m");
    // The frames themselves are whole 4:2:0 pictures, so the header is the only ground for
    // refusal.
    QVERIFY(WriteBytes(Bad, Y4MBytes(Frames, YUV420, Header, {"FRAME\n"})));
    const TestClip After = WriteClip(Dir.filePath("after.yuv"), 48, 32, YUV422, 3);

    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Shown.Path, 64, 48, YUV420, 30));
    // Away from frame 0, so that a view reset by the refused file would show as a different
    // picture.
    Window.horizontalSlider->setValue(3);
    const QString Title = Window.windowTitle();
    // Made after the first open, so the count of 0 below speaks of the refused file alone.
    QSignalSpy Params(Window.Reader, &TYUVReader::NewPictureParams);

    Message Said;
    {
        // Gone before the next file opens, or it would take that file's dialog as unexpected.
        ModalScript Script;
        // The message is the only step, so a parameters dialog shown before it would fail the
        // test.
        Script.Then(AcceptMessage(&Said));
        Window.OpenFile(Bad);
        QCOMPARE(Script.StepsRun, 1);
        QCOMPARE(Script.Unexpected, QStringList());
    }
    QCOMPARE(Said.Title, QString("Error"));
    QCOMPARE(Said.Text, Reason);
    QCOMPARE(Params.count(), 0);
    QCOMPARE(Window.windowTitle(), Title);
    QCOMPARE(FrameOnScreen(Window), Shown.ExpectedRGB(3));

    // Size and layout both differ from the clip on screen, which shows that the refusal did not
    // leave the window unable to take a new picture.
    QVERIFY(OpenAccepted(Window, After.Path, 48, 32, YUV422, 30));
    QCOMPARE(Window.windowTitle(), "Ostrel YUV Player - " + After.Path);
    QCOMPARE(FrameOnScreen(Window), After.ExpectedRGB(0));
    QTest::mouseClick(Window.NextButton, Qt::LeftButton);
    QCOMPARE(FrameOnScreen(Window), After.ExpectedRGB(1));
}

void TMainWindowLayoutsTest::fileNamePresetsWhatItStates_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("FPS");
    QTest::addColumn<int>("Layout");
    QTest::addColumn<int>("Planar");
    QTest::addColumn<QString>("LayoutName");

    // The stored settings are 320 x 240, 50 frames per second, YUV 422.
    QTest::newRow("all stated") << "Kimono1_64x48_24_10bit_420.yuv" << 64 << 48 << 24 << int(YUV420P10)
                                << int(YUV420) << "YUV 420 10-bit";
    QTest::newRow("nothing stated") << "out.yuv" << 320 << 240 << 50 << int(YUV422) << int(YUV422) << "YUV 422";
    // Here cif stands for 352 x 288. No rate is stated, so the stored 50 stays while size and
    // layout come from the name: each value is preset on its own.
    QTest::newRow("size and layout stated") << "foreman_cif_nv12.yuv" << 352 << 288 << 50 << int(NV12)
                                            << int(YUV420) << "NV12";
}

void TMainWindowLayoutsTest::fileNamePresetsWhatItStates()
{
    QFETCH(QString, Name);
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(int, FPS);
    QFETCH(int, Layout);
    QFETCH(int, Planar);
    QFETCH(QString, LayoutName);

    // Stored before the window exists, so that it finds them as it would find those of an earlier
    // run.
    StoreOtherParams();
    const TestClip Clip = WriteClip(Dir.filePath("planar.yuv"), W, H, Planar, 2);
    const QString Path = Dir.filePath(Name);
    WriteClipAs(Clip, Path, Layout);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QSignalSpy Params(Window.Reader, &TYUVReader::NewPictureParams);

    ModalScript Script;
    Script.Then(AcceptPreset(W, H, FPS, LayoutName));
    Window.OpenFile(Path);
    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Script.Unexpected, QStringList());

    QCOMPARE(Params.count(), 1);
    // Two frames of the expected size were written, so the last frame number is 1.
    QCOMPARE(Params.at(0), QVariantList({W, H, 1}));
    QCOMPARE(Window.Reader->GetFormat(), Layout);
    QCOMPARE(Window.PlayTimer->interval(), 1000 / FPS);
    QCOMPARE(FrameOnScreen(Window), ExpectedInLayout(Clip, 0, Layout));
}

QTEST_MAIN(TMainWindowLayoutsTest)
#include "tst_mainwindow_layouts.moc"
