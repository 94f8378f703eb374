#include "mainwindowharness.h"

#include "picturefile.h"
#include "filesizelimit.h"
#include "yuvreader.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>


namespace {

QByteArray ReadAll(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

QByteArray ExpectedBMP(const TestClip &Clip, int n, PlaneMask Mask)
{
    const QByteArray RGB = Clip.ExpectedRGB(n, Mask);
    return EncodeBMP(reinterpret_cast<const unsigned char *>(RGB.constData()), Clip.W, Clip.H);
}

} // namespace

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

private:
    QTemporaryDir Dir;
    TestClip Clip;
};

void TMainWindowSaveTest::initTestCase()
{
    QVERIFY(Dir.isValid());
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    Clip = WriteClip(Dir.filePath("clip.yuv"), 176, 144, YUV420, 20);
}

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
    QTest::mouseClick(Window.PlayButton, Qt::LeftButton);

    Window.SaveAnswer = Dir.filePath("saved.bmp");
    QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);

    QVERIFY(!Window.PlayTimer->isActive());
    QVERIFY(Window.PlayButton->isEnabled());
    QCOMPARE(Window.SaveProposals, QStringList({Dir.filePath("clip_Frame#12.bmp")}));
    const QByteArray Saved = ReadAll(Window.SaveAnswer);
    QCOMPARE(Saved, ExpectedBMP(Clip, 12, PlaneMask{true, false, true}));
    QCOMPARE(QImage(Window.SaveAnswer).size(), QSize(176, 144));

    // The same frame proposes the same name again.
    Window.SaveAnswer.clear();
    QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);
    QCOMPARE(Window.SaveProposals.last(), Dir.filePath("clip_Frame#12.bmp"));
}

void TMainWindowSaveTest::proposalAfterCancelledOpenHasNoFolder()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 176, 144, YUV420, 30));
    Window.horizontalSlider->setValue(12);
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
    const QStringList Before = QDir(Dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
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

    QTemporaryDir Here;
    QVERIFY(QDir(Here.path()).mkdir("a-folder.bmp"));
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 176, 144, YUV420, 30));
    Window.SaveAnswer = Here.filePath(Target);

    Message Shown;
    ModalScript Script;
    Script.Then(AcceptMessage(&Shown));
    QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);

    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Shown.Title, QString("Error"));
    QCOMPARE(Shown.Text, "Unable to open file for saving: " + Window.SaveAnswer);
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
        QVERIFY(Limit.Applied);
        QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);
    }

    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Shown.Title, QString("Error"));
    QCOMPARE(Shown.Text, "Unable to write file: " + Window.SaveAnswer);
    QCOMPARE(ReadAll(Window.SaveAnswer), Old);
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
        QCOMPARE(Dialog->nameFilters(), QStringList({"BMP files (*.bmp)"}));
        QCOMPARE(Dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(Dialog->selectedFiles(), QStringList({QDir(QFileInfo(Target).path()).filePath("clip_Frame#3.bmp")}));
        Dialog->selectFile(Target);
        QMetaObject::invokeMethod(Dialog, "accept");
    });
    QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);

    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Script.Unexpected, QStringList());
    QCOMPARE(ReadAll(Target), ExpectedBMP(Clip, 3, PlaneMask()));
}

QTEST_MAIN(TMainWindowSaveTest)
#include "tst_mainwindow_save.moc"
