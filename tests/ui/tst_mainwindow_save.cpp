/*
 * Clicks the save button and presses Ctrl+C in a main window, then compares the written file or
 * the clipboard with pictures computed from a generated clip. The clip and one temporary folder
 * are made once and shared, so a file saved by one test is still there for the next. Most tests
 * use TestWindow, which takes the file name from SaveAnswer and records the names the window
 * proposes in SaveProposals. Two use the real TMainWindow and drive its file dialog through a
 * ModalScript, which must hold its steps before the click that opens the dialog.
 */
#include "mainwindowharness.h"

#include "picturefile.h"
#include "filesizelimit.h"
#include "yuvreader.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>


namespace {

// A file that can't be opened reads as empty, so a missing file fails a comparison with expected
// content just as a wrong one does.
QByteArray ReadAll(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Mask picks the planes that take part in the picture, so a test can expect what is on screen with
// a plane switched off.
QByteArray ExpectedBMP(const TestClip &Clip, int n, PlaneMask Mask)
{
    const QByteArray RGB = Clip.ExpectedRGB(n, Mask);
    return EncodeBMP(reinterpret_cast<const unsigned char *>(RGB.constData()), Clip.W, Clip.H);
}

// Frame n of Clip upright, as an image shows it.
QImage ExpectedImage(const TestClip &Clip, int n)
{
    QImage Image(Clip.W, Clip.H, QImage::Format_RGB32);
    const QByteArray RGB = Clip.ExpectedRGB(n);
    for (int y = 0; y < Clip.H; ++y)
        for (int x = 0; x < Clip.W; ++x) {
            // ExpectedRGB holds the bottom row first, while QImage counts from the top. In a
            // 176x144 picture y = 0 reads row 143, which starts at byte 3 * 143 * 176 = 75504.
            const char *p = RGB.constData() + 3 * ((Clip.H - 1 - y) * Clip.W + x);
            Image.setPixel(x, y, qRgb(uchar(p[0]), uchar(p[1]), uchar(p[2])));
        }
    return Image;
}

} // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data feeds its
// rows to the slot of the same name without that ending.
class TMainWindowSaveTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void savesTheFrameOnScreenWithItsPlanes();
    void proposalAfterCancelledOpenHasNoFolder();
    void cancelledSaveWritesNothing();
    void noFileMeansNoDialog();
    void unopenableTargetShowsError_data();
    void unopenableTargetShowsError();
    void failedWriteShowsErrorAndKeepsOldFile();
    void saveThroughTheFileDialog();
    void typeFollowsTheNameElseTheFilter_data();
    void typeFollowsTheNameElseTheFilter();
    void filterChosenInTheDialogGivesTheType();
    void ctrlCCopiesThePicture();

private:
    QTemporaryDir Dir;
    TestClip Clip;
};

void TMainWindowSaveTest::initTestCase()
{
    // Later tests build their paths from this folder, so a failure here has to stop the run before
    // any of them starts.
    QVERIFY(Dir.isValid());
    // The tests that reach the file dialog look for a QFileDialog widget, and a native dialog
    // would give them no widget to drive.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    Clip = WriteClip(Dir.filePath("clip.yuv"), 176, 144, YUV420, 20);
}

// Runs before each test and each data row, so settings stored by one window don't reach the next.
void TMainWindowSaveTest::init()
{
    ClearStoredSettings();
}

void TMainWindowSaveTest::savesTheFrameOnScreenWithItsPlanes()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 176, 144, YUV420, 1));
    Window.horizontalSlider->setValue(12);
    Window.UCheckBox->setChecked(false);
    // Playback is started so that the save has something to stop. The checks below expect the
    // timer to be idle and frame 12 still to be the one saved.
    QTest::mouseClick(Window.PlayButton, Qt::LeftButton);

    Window.SaveAnswer = Dir.filePath("saved.bmp");
    QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);

    QVERIFY(!Window.PlayTimer->isActive());
    QVERIFY(Window.PlayButton->isEnabled());
    QCOMPARE(Window.SaveProposals, QStringList({Dir.filePath("clip_Frame#12.bmp")}));
    const QByteArray Saved = ReadAll(Window.SaveAnswer);
    // The middle flag is false because U was switched off above; the saved picture follows the
    // check boxes.
    QCOMPARE(Saved, ExpectedBMP(Clip, 12, PlaneMask{true, false, true}));
    // Qt's own reader opens the file here, a check on the header that doesn't go through
    // EncodeBMP.
    QCOMPARE(QImage(Window.SaveAnswer).size(), QSize(176, 144));

    // The same frame proposes the same name again.
    Window.SaveAnswer.clear();
    QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);
    QCOMPARE(Window.SaveProposals.last(), Dir.filePath("clip_Frame#12.bmp"));
}

// Cancelling a second open drops the clip's name and folder from the proposal, but the slider
// still moves and its frame number still goes into the name.
void TMainWindowSaveTest::proposalAfterCancelledOpenHasNoFolder()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 176, 144, YUV420, 30));
    Window.horizontalSlider->setValue(12);
    // No file is given for this open, so it ends as a cancelled one.
    QTest::mouseClick(Window.OpenButton, Qt::LeftButton);

    QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);
    QCOMPARE(Window.SaveProposals, QStringList({"_Frame#12.bmp"}));

    Window.horizontalSlider->setValue(0);
    QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);
    QCOMPARE(Window.SaveProposals.last(), QString("_Frame#0.bmp"));
}

void TMainWindowSaveTest::cancelledSaveWritesNothing()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 176, 144, YUV420, 30));
    // The folder may already hold files from earlier tests, so the listing is taken before and
    // after instead of being compared with a fixed list.
    const QStringList Before = QDir(Dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    // No step is queued, so a message box after the cancelled save would count as unexpected.
    ModalScript Script;
    QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);
    QCOMPARE(Window.SaveProposals.size(), 1);
    QCOMPARE(Script.Unexpected, QStringList());
    QCOMPARE(QDir(Dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), Before);
}

void TMainWindowSaveTest::noFileMeansNoDialog()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    // An answer is ready on purpose: if the window did ask for a name, a file would appear and the
    // last check would catch it.
    Window.SaveAnswer = Dir.filePath("never.bmp");
    ModalScript Script;
    QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);
    QVERIFY(Window.SaveProposals.isEmpty());
    QCOMPARE(Script.Unexpected, QStringList());
    QVERIFY(!QFile::exists(Window.SaveAnswer));
}

void TMainWindowSaveTest::unopenableTargetShowsError_data()
{
    QTest::addColumn<QString>("Target");

    QTest::newRow("folder that does not exist") << "no-such-folder/frame.bmp";
    QTest::newRow("path that is a folder") << "a-folder.bmp";
}

void TMainWindowSaveTest::unopenableTargetShowsError()
{
    QFETCH(QString, Target);

    // A fresh folder for each row keeps the directory named like a picture out of the shared one,
    // whose contents other tests compare.
    QTemporaryDir Here;
    QVERIFY(QDir(Here.path()).mkdir("a-folder.bmp"));
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 176, 144, YUV420, 30));
    Window.SaveAnswer = Here.filePath(Target);

    Message Shown;
    ModalScript Script;
    // The step is queued first because the message is opened and closed within the click; the
    // results are read right after it returns.
    Script.Then(AcceptMessage(&Shown));
    QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);

    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Shown.Title, QString("Error"));
    QCOMPARE(Shown.Text, "Unable to open file for saving: " + Window.SaveAnswer);
    // The failed save must not have replaced the folder with a file.
    QVERIFY(QFileInfo(Here.filePath("a-folder.bmp")).isDir());
}

void TMainWindowSaveTest::failedWriteShowsErrorAndKeepsOldFile()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 176, 144, YUV420, 30));
    Window.SaveAnswer = Dir.filePath("full-disk.bmp");
    const QByteArray Old("what was there before");
    QVERIFY(WriteBytes(Window.SaveAnswer, Old));

    Message Shown;
    ModalScript Script;
    Script.Then(AcceptMessage(&Shown));
    {
        // Smaller than the 76088 bytes of the file: the write fails as on a full disk.
        FileSizeLimit Limit(4096);
        // If the limit isn't in force the save would succeed, and the checks below would fail for
        // the wrong reason.
        QVERIFY(Limit.Applied);
        QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);
    }

    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Shown.Title, QString("Error"));
    QCOMPARE(Shown.Text, "Unable to write file: " + Window.SaveAnswer);
    // The old content must survive whole, so the target can't be truncated before the new data is
    // known to be written.
    QCOMPARE(ReadAll(Window.SaveAnswer), Old);
    // The pattern also matches a temporary file named after the target, so a leftover from the
    // failed write would show up as a second entry.
    const QStringList Left = QDir(Dir.path()).entryList({"full-disk*"}, QDir::Files);
    QCOMPARE(Left, QStringList({"full-disk.bmp"}));
}

void TMainWindowSaveTest::saveThroughTheFileDialog()
{
    TMainWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 176, 144, YUV420, 30));
    Window.horizontalSlider->setValue(3);
    const QString Target = Dir.filePath("chosen.bmp");

    ModalScript Script;
    Script.Then([&Target](QWidget *W) {
        auto *Dialog = qobject_cast<QFileDialog *>(W);
        QVERIFY(Dialog);
        QCOMPARE(Dialog->windowTitle(), QString("Select .bmp file"));
        QCOMPARE(Dialog->nameFilters(), QStringList({"BMP files (*.bmp)", "PNG files (*.png)"}));
        QCOMPARE(Dialog->selectedNameFilter(), QString("BMP files (*.bmp)"));
        QCOMPARE(Dialog->acceptMode(), QFileDialog::AcceptSave);
        // The proposal is expected in the clip's folder, which is also the target's folder here.
        QCOMPARE(Dialog->selectedFiles(), QStringList({QDir(QFileInfo(Target).path()).filePath("clip_Frame#3.bmp")}));
        QVERIFY(ChooseFile(Dialog, Target));
        // QFileDialog::accept is protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(Dialog, "accept");
    });
    QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);

    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Script.Unexpected, QStringList());
    QCOMPARE(ReadAll(Target), ExpectedBMP(Clip, 3, PlaneMask()));
}

// A .png or .bmp ending decides the type in either case of letters, whatever the filter. Otherwise
// the filter decides and its ending is appended, not swapped: "f.jpg" becomes "f.jpg.png". A file
// that already exists under the bare name keeps that name.
void TMainWindowSaveTest::typeFollowsTheNameElseTheFilter_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("pngFilter");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("png");

    QTest::newRow(".png under the BMP filter") << "a.png" << false << "a.png" << true;
    QTest::newRow(".PNG under the BMP filter") << "b.PNG" << false << "b.PNG" << true;
    QTest::newRow(".bmp under the PNG filter") << "c.bmp" << true << "c.bmp" << false;
    QTest::newRow("no ending, PNG filter") << "d" << true << "d.png" << true;
    QTest::newRow("no ending, BMP filter") << "e" << false << "e.bmp" << false;
    QTest::newRow("another ending, PNG filter") << "f.jpg" << true << "f.jpg.png" << true;
    QTest::newRow("an existing file with no ending is replaced") << "existing" << true << "existing" << true;
}

void TMainWindowSaveTest::typeFollowsTheNameElseTheFilter()
{
    QFETCH(QString, answer);
    QFETCH(bool, pngFilter);
    QFETCH(QString, saved);
    QFETCH(bool, png);

    // Written anew for each row, though only the last one needs it there.
    QVERIFY(WriteBytes(Dir.filePath("existing"), "an older picture"));
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 176, 144, YUV420, 30));
    Window.horizontalSlider->setValue(5);
    Window.SaveAnswer = Dir.filePath(answer);
    Window.SaveFilter = pngFilter ? PictureType::PNG : PictureType::BMP;
    QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);

    const QString Path = Dir.filePath(saved);
    if (png) {
        // The first eight bytes are the PNG signature, which tells a real PNG from a BMP saved
        // under a .png name.
        QCOMPARE(ReadAll(Path).left(8), QByteArray("\x89PNG\r\n\x1a\n"));
        // QImage equality also depends on the pixel format, so the decoded picture is brought to
        // the format of the expected one.
        QCOMPARE(QImage(Path, "PNG").convertToFormat(QImage::Format_RGB32), ExpectedImage(Clip, 5));
    } else {
        QCOMPARE(ReadAll(Path), ExpectedBMP(Clip, 5, PlaneMask()));
    }
    // Where an ending was added, nothing may be left under the name as it was typed.
    if (saved != answer)
        QVERIFY(!QFile::exists(Window.SaveAnswer));
}

void TMainWindowSaveTest::filterChosenInTheDialogGivesTheType()
{
    TMainWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 176, 144, YUV420, 30));
    // The name has no ending, so the filter picked in the dialog is what decides the type.
    const QString Target = Dir.filePath("through-filter");

    ModalScript Script;
    Script.Then([&Target](QWidget *W) {
        auto *Dialog = qobject_cast<QFileDialog *>(W);
        QVERIFY(Dialog);
        Dialog->selectNameFilter("PNG files (*.png)");
        QVERIFY(ChooseFile(Dialog, Target));
        QMetaObject::invokeMethod(Dialog, "accept");
    });
    QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);

    QCOMPARE(Script.StepsRun, 1);
    // The slider wasn't moved, so frame 0 is expected.
    QCOMPARE(QImage(Target + ".png", "PNG").convertToFormat(QImage::Format_RGB32), ExpectedImage(Clip, 0));
}

void TMainWindowSaveTest::ctrlCCopiesThePicture()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    // With no clip open, the shortcut must not put a picture on the clipboard.
    QTest::keyClick(&Window, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QGuiApplication::clipboard()->image().isNull());

    QVERIFY(OpenAccepted(Window, Clip.Path, 176, 144, YUV420, 30));
    Window.horizontalSlider->setValue(7);
    // Zoomed in, the clipboard still gets the whole picture at its own size.
    QTest::keyClick(&Window, Qt::Key_Plus);
    QTest::keyClick(&Window, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), ExpectedImage(Clip, 7));
}

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TMainWindowSaveTest)
#include "tst_mainwindow_save.moc"
