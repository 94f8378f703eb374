#include "mainwindowharness.h"

#include "activelabel.h"
#include "addressspacelimit.h"
#include "oglwidget.h"
#include "yuvreader.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Room for everything a small picture needs, but not for the buffers of a 16384 x 16384
// one (the view alone asks for a block of 805 MB).
constexpr rlim_t SmallMachine = rlim_t(512) << 20;

// What the window shows and would play.
QVariantMap StateOf(const TMainWindow &Window)
{
    return {
        {"parameters", QVariantList{Window.Reader->GetWidth(), Window.Reader->GetHeight(),
                                    Window.Reader->GetFormat(), Window.Reader->GetFrameCount()}},
        {"view picture", QSize(Window.Screen->GetPicWidth(), Window.Screen->GetPicHeight())},
        {"frame", FrameOnScreen(Window)},
        {"slider", QVariantList{Window.horizontalSlider->minimum(), Window.horizontalSlider->maximum(),
                                Window.horizontalSlider->value()}},
        {"label", Window.FrameNumLabel->text()},
        {"planes", QVariantList{Window.YCheckBox->isChecked(), Window.UCheckBox->isChecked(),
                                Window.VCheckBox->isChecked()}},
        {"interval", Window.PlayTimer->interval()},
    };
}

int StoredFPS()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Ostrel", "OstrelYUVPlayer")
        .value("Params/FPS")
        .toInt();
}

} // namespace

// A picture whose buffers this machine cannot give: one message, and the window goes on.
class TMainWindowMemoryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void pictureBeyondMemoryChangesNothing_data();
    void pictureBeyondMemoryChangesNothing();
    void saveWithTooLittleMemoryShowsMessage();

private:
    QTemporaryDir Dir;
    TestClip Shown;
    TestClip Next;
};

void TMainWindowMemoryTest::initTestCase()
{
    QVERIFY(Dir.isValid());
    Shown = WriteClip(Dir.filePath("shown.yuv"), 176, 144, YUV420, 20);
    Next = WriteClip(Dir.filePath("next.yuv"), 352, 288, YUV420, 3);
}

void TMainWindowMemoryTest::init()
{
    ClearStoredSettings();
}

void TMainWindowMemoryTest::pictureBeyondMemoryChangesNothing_data()
{
    QTest::addColumn<bool>("BySettings");
    QTest::newRow("opening a file") << false;
    QTest::newRow("settings command") << true;
}

void TMainWindowMemoryTest::pictureBeyondMemoryChangesNothing()
{
    QFETCH(bool, BySettings);

    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Shown.Path, 176, 144, YUV420, 30));
    Window.horizontalSlider->setValue(5);
    Window.VCheckBox->setChecked(false);
    const QVariantMap Before = StateOf(Window);
    QSignalSpy Params(Window.Reader, &TYUVReader::NewPictureParams);

    AddressSpaceLimit Limit(SmallMachine);
    QVERIFY(Limit.Applied);
    Message Error;
    {
        // Scoped, so that the open below answers its dialog with a script of its own.
        ModalScript Script;
        Script.Then(AcceptParams(16384, 16384, YUV444, 5)).Then(AcceptMessage(&Error));
        if (BySettings)
            QTest::mouseClick(Window.SettingsButton, Qt::LeftButton);
        else
            Window.OpenFile(Next.Path);
        QCOMPARE(Script.StepsRun, 2);
        QCOMPARE(Script.Unexpected, QStringList());
    }
    QCOMPARE(Error.Title, QString("Error"));
    QCOMPARE(Error.Text, QString::fromUtf8("Not enough memory for a 16384 \u00D7 16384 picture."));
    QCOMPARE(Params.count(), 0);
    QCOMPARE(StateOf(Window), Before);
    // The open command stores the dialog's values whatever becomes of them.
    QCOMPARE(StoredFPS(), BySettings ? 30 : 5);

    // Still on the small machine, a picture that fits opens.
    QVERIFY(OpenAccepted(Window, Next.Path, 352, 288, YUV420, 25));
    QCOMPARE(Window.FrameNumLabel->text(), QString("0/2"));
    QCOMPARE(FrameOnScreen(Window), Next.ExpectedRGB(0));
    QCOMPARE(Window.PlayTimer->interval(), 40);
}

// A frame on screen whose BMP file does not fit in what memory is left: the message, and
// nothing on disk changes, neither a new name nor a file already there.
void TMainWindowMemoryTest::saveWithTooLittleMemoryShowsMessage()
{
    const TestClip Large = WriteClip(Dir.filePath("8k.yuv"), 7680, 4320, YUV420, 1);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Large.Path, 7680, 4320, YUV420, 30));
    const QString Existing = Dir.filePath("existing.bmp");
    QVERIFY(WriteBytes(Existing, "kept"));

    for (const QString &Target : {Dir.filePath("new.bmp"), Existing}) {
        Window.SaveAnswer = Target;
        // The file alone takes 99.5 MB, more than the sanitizer's allocator may free up
        // from what the test let go before.
        AddressSpaceLimit Limit(rlim_t(16) << 20);
        QVERIFY(Limit.Applied);
        Message Error;
        ModalScript Script;
        Script.Then(AcceptMessage(&Error));
        QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);
        QCOMPARE(Script.StepsRun, 1);
        QCOMPARE(Error.Title, QString("Error"));
        QCOMPARE(Error.Text, QString("Insufficient memory for this operation."));
    }
    QVERIFY(!QFile::exists(Dir.filePath("new.bmp")));
    QFile Kept(Existing);
    QVERIFY(Kept.open(QIODevice::ReadOnly));
    QCOMPARE(Kept.readAll(), QByteArray("kept"));

    // With the memory back, the same command saves.
    QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);
    QCOMPARE(QFileInfo(Existing).size(), qint64(54 + 3 * 7680 * 4320 + 2));
}

QTEST_MAIN(TMainWindowMemoryTest)
#include "tst_mainwindow_memory.moc"
