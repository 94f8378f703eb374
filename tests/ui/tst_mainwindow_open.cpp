/*
 * Drives the player's main window through opening files and changing picture settings, and checks
 * what reaches the reader, the play timer, the slider, the title and the settings on disk. A
 * typical test writes a clip of known size and length, shows a window, queues its answers in a
 * ModalScript and then triggers the command, because the command runs its dialogs before it
 * returns. Afterwards it compares signals, controls and stored values, and often the pixels on
 * screen with the clip's expected RGB.
 */
#include "mainwindowharness.h"

#include "activelabel.h"
#include "input/filepath.h"
#include "oglwidget.h"
#include "paramdialog.h"
#include "yuvreader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <cstdio>

namespace {

// qobject_cast gives null for a widget of another class, so a step that meets an error box or a
// file dialog instead stops at its QVERIFY.
TParamDialog *AsParamDialog(QWidget *W)
{
    return qobject_cast<TParamDialog *>(W);
}

// Clicks the real button as a user would, so the dialog can refuse the size and stay open. A step
// that expects a refusal can look at isVisible() right after this returns.
void PressOk(TParamDialog *Dialog)
{
    Dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
}

} // namespace

// A slot ending in _data fills the table for the slot named without it, which Qt Test then runs
// once per row. A failed QVERIFY or QCOMPARE leaves the function it stands in: inside a script
// step that is the lambda, so the test function itself goes on.
class TMainWindowOpenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void firstOpenPresetsDefaultsAndShowsFrameZero();
    void repeatedOpensKeepTheWindowOnTheScreen();
    void storedParamsReachDiskAndPresetTheNextRun();
    void cancelledParamsAreStoredButNotApplied();
    void corruptStoredValuesNeverReachTheReaderAsZero_data();
    void corruptStoredValuesNeverReachTheReaderAsZero();
    void unopenablePathShowsErrorAndKeepsState_data();
    void unopenablePathShowsErrorAndKeepsState();
    void nonAsciiPathOpens();
    void latin1NameFromCommandLineOpens();
    void zeroOrEmptySizeIsRefused_data();
    void zeroOrEmptySizeIsRefused();
    void fileSmallerThanAFrameWarns();
    void openCommandStartsAtStoredPathAndStopsPlayback();
    void openCommandThroughTheFileDialog();
    void settingsCommandWithoutFileShowsNothing();
    void settingsCommandApplies_data();
    void settingsCommandApplies();
    void settingsCommandCancelledChangesNothing();
    void aNewPictureIsReadAndConvertedOnce_data();
    void aNewPictureIsReadAndConvertedOnce();

private:
    // Shared by the tests and removed with its contents when the test object goes. Tests that
    // write here use different file names, and a data-driven test writes its clip again for each
    // row.
    QTemporaryDir Dir;
};

void TMainWindowOpenTest::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the test functions, so none runs without a
    // directory to write to.
    QVERIFY(Dir.isValid());
    // Qt's own file dialog is a widget in this process, which openCommandThroughTheFileDialog
    // needs to read its filters and choose a file. A native dialog would be out of the script's
    // reach.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void TMainWindowOpenTest::init()
{
    // Runs before each test function and each data row. Size, frame rate, layout and last path
    // carry over between runs of the player, so leftovers from one test would change the presets
    // the next one checks.
    ClearStoredSettings();
}

void TMainWindowOpenTest::firstOpenPresetsDefaultsAndShowsFrameZero()
{
    const TestClip Clip = WriteClip(Dir.filePath("first.yuv"), 176, 144, YUV420, 100);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    const QSize Before = Window.size();
    // A spy records signals from its creation on, so it has to exist before the open.
    QSignalSpy Params(Window.Reader, &TYUVReader::NewPictureParams);

    ModalScript Script;
    Script.Then([](QWidget *W) {
        TParamDialog *Dialog = AsParamDialog(W);
        QVERIFY(Dialog);
        QCOMPARE(Dialog->WidthComboBox->currentText(), QString("176"));
        QCOMPARE(Dialog->HeightComboBox->currentText(), QString("144"));
        QCOMPARE(Dialog->FPSSpinBox->value(), 30);
        QCOMPARE(Dialog->comboBox->currentText(), QString("YUV 420"));
        PressOk(Dialog);
    });
    Window.OpenFile(Clip.Path);
    QCOMPARE(Script.StepsRun, 1);

    QCOMPARE(Params.count(), 1);
    // The third argument is the index of the last frame: 100 frames give 99, the number the
    // slider's maximum and the label use as well.
    QCOMPARE(Params.at(0), QVariantList({176, 144, 99}));
    QCOMPARE(Window.Reader->GetFormat(), int(YUV420));
    // 1000 ms / 30 frames per second is 33.3, cut to whole milliseconds.
    QCOMPARE(Window.PlayTimer->interval(), 33);
    QVERIFY(!Window.PlayTimer->isSingleShot());
    QVERIFY(!Window.PlayTimer->isActive());
    QCOMPARE(Window.windowTitle(), "Ostrel YUV Player - " + Clip.Path);
    QCOMPARE(Window.horizontalSlider->minimum(), 0);
    QCOMPARE(Window.horizontalSlider->maximum(), 99);
    // 19 is a fifth of the last index 99, rounded down.
    QCOMPARE(Window.horizontalSlider->pageStep(), 19);
    QCOMPARE(Window.horizontalSlider->value(), 0);
    QCOMPARE(Window.FrameNumLabel->text(), QString("0/99"));
    QVERIFY(Window.YCheckBox->isChecked() && Window.UCheckBox->isChecked() && Window.VCheckBox->isChecked());
    // The resize may arrive through the event loop after the open has returned, so this waits for
    // it before the screen is read.
    QTRY_COMPARE(Window.size(), Before + QSize(1, 1));
    QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(0));
}

// Each open grows the window by a pixel each way, which a long session of opens would carry
// past the screen, and the window's buffers with it: a side at the screen's edge shrinks
// by the pixel instead, and still changes, so the layout runs again.
void TMainWindowOpenTest::repeatedOpensKeepTheWindowOnTheScreen()
{
    const TestClip Clip = WriteClip(Dir.filePath("again.yuv"), 64, 48, YUV420, 2);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    // The largest client size that still fits: the usable screen area less the title bar and
    // borders, which frameGeometry() counts and size() does not.
    const QSize Room = Window.screen()->availableGeometry().size() - (Window.frameGeometry().size() - Window.size());
    Window.resize(Room.width() - 1, Room.height() - 3);
    QTRY_COMPARE(Window.size(), QSize(Room.width() - 1, Room.height() - 3));

    // The width starts one pixel short, reaches the edge at the first open and then alternates
    // between the edge and one pixel less. The height starts three short, so it grows for three
    // opens and gives a pixel back at the fourth.
    const QList<QSize> Expected = {{Room.width(), Room.height() - 2}, {Room.width() - 1, Room.height() - 1},
                                   {Room.width(), Room.height()}, {Room.width() - 1, Room.height() - 1}};
    for (const QSize &Size : Expected) {
        QVERIFY(OpenAccepted(Window, Clip.Path, 64, 48, YUV420, 30));
        QTRY_COMPARE(Window.size(), Size);
        QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(0));
    }
}

void TMainWindowOpenTest::storedParamsReachDiskAndPresetTheNextRun()
{
    const TestClip Clip = WriteClip(Dir.filePath("stored.yuv"), 176, 144, YUV420, 100);
    {
        // The block ends the first window's life before the second is made, so the second run
        // takes its presets from the store.
        TestWindow Window;
        QVERIFY(ShowAndWait(Window));
        QSignalSpy Params(Window.Reader, &TYUVReader::NewPictureParams);
        ModalScript Script;
        Script.Then([](QWidget *W) {
            TParamDialog *Dialog = AsParamDialog(W);
            QVERIFY(Dialog);
            // Index 1 in the three lists is 320, 240 and YUV 422, the texts the second run looks
            // for.
            Dialog->WidthComboBox->setCurrentIndex(1);
            Dialog->HeightComboBox->setCurrentIndex(1);
            Dialog->FPSSpinBox->setValue(25);
            Dialog->comboBox->setCurrentIndex(1);
            PressOk(Dialog);
        });
        Window.OpenFile(Clip.Path);
        QCOMPARE(Script.StepsRun, 1);
        QCOMPARE(Params.count(), 1);
        // The last frame index is left out because it depends on the new frame size: a 320x240
        // 4:2:2 frame takes 153600 bytes, so the 3801600 bytes written as 100 smaller frames hold
        // 24 whole ones.
        QCOMPARE(Params.at(0).mid(0, 2), QVariantList({320, 240}));
        QCOMPARE(Window.Reader->GetFormat(), int(YUV422));
        QCOMPARE(Window.PlayTimer->interval(), 40);

        // On disk at once, while the window and its store are still alive.
        const QVariantMap OnDisk = StoredSettingsOnDisk();
        // Size and layout are stored as positions in the lists, not as pixels: width 320 is stored
        // as 1. Reordering the lists would change the meaning of settings already stored.
        QCOMPARE(OnDisk.value("Params/Width").toInt(), 1);
        QCOMPARE(OnDisk.value("Params/Height").toInt(), 1);
        QCOMPARE(OnDisk.value("Params/FPS").toInt(), 25);
        QCOMPARE(OnDisk.value("Params/YUVFormat").toInt(), 1);
        QCOMPARE(OnDisk.value("Params/LastFilePath").toString(), Clip.Path);
    }

    TestWindow NextRun;
    QVERIFY(ShowAndWait(NextRun));
    ModalScript Script;
    Script.Then([](QWidget *W) {
        TParamDialog *Dialog = AsParamDialog(W);
        QVERIFY(Dialog);
        QCOMPARE(Dialog->WidthComboBox->currentText(), QString("320"));
        QCOMPARE(Dialog->HeightComboBox->currentText(), QString("240"));
        QCOMPARE(Dialog->FPSSpinBox->value(), 25);
        QCOMPARE(Dialog->comboBox->currentText(), QString("YUV 422"));
        Dialog->reject();
    });
    NextRun.OpenFile(Clip.Path);
    QCOMPARE(Script.StepsRun, 1);
}

void TMainWindowOpenTest::cancelledParamsAreStoredButNotApplied()
{
    const TestClip First = WriteClip(Dir.filePath("shown.yuv"), 176, 144, YUV420, 10);
    const TestClip Second = WriteClip(Dir.filePath("cancelled.yuv"), 352, 288, YUV420, 10);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, First.Path, 176, 144, YUV420, 30));
    Window.horizontalSlider->setValue(4);
    QSignalSpy Params(Window.Reader, &TYUVReader::NewPictureParams);

    ModalScript Script;
    Script.Then([](QWidget *W) {
        TParamDialog *Dialog = AsParamDialog(W);
        QVERIFY(Dialog);
        Dialog->WidthComboBox->setCurrentIndex(2);
        Dialog->FPSSpinBox->setValue(12);
        Dialog->reject();
    });
    Window.OpenFile(Second.Path);
    QCOMPARE(Script.StepsRun, 1);

    // After Cancel the title already names the second file, while the reader has announced no new
    // size, the timer keeps the 33 ms of 30 fps and the screen still shows frame 4 of the first
    // clip.
    QCOMPARE(Params.count(), 0);
    QCOMPARE(Window.windowTitle(), "Ostrel YUV Player - " + Second.Path);
    QCOMPARE(Window.PlayTimer->interval(), 33);
    QCOMPARE(FrameOnScreen(Window), First.ExpectedRGB(4));
    const QVariantMap OnDisk = StoredSettingsOnDisk();
    // The dialog's values are stored even on Cancel: 12 fps is on disk although the timer still
    // has the interval for 30.
    QCOMPARE(OnDisk.value("Params/Width").toInt(), 2);
    QCOMPARE(OnDisk.value("Params/FPS").toInt(), 12);
    QCOMPARE(OnDisk.value("Params/LastFilePath").toString(), Second.Path);
}

void TMainWindowOpenTest::corruptStoredValuesNeverReachTheReaderAsZero_data()
{
    QTest::addColumn<QString>("Key");
    QTest::addColumn<QVariant>("Value");
    QTest::addColumn<bool>("FirstOkRefused");
    QTest::addColumn<int>("Interval");

    // An index outside the list leaves no entry selected, so the first OK is refused. The second
    // step then picks entry 0, which is 176 for the width and 144 for the height.
    QTest::newRow("width index past the list") << "Params/Width" << QVariant(99) << true << 33;
    QTest::newRow("negative height index") << "Params/Height" << QVariant(-4) << true << 33;
    // Text that is no number converts to 0, which is a valid list position, so the width becomes
    // 176 and the first OK passes.
    QTest::newRow("width index as text") << "Params/Width" << QVariant("wide") << false << 33;
    // A layout index past the end ends up as YUV 420 without a refusal.
    QTest::newRow("layout index past the list") << "Params/YUVFormat" << QVariant(YUVFormatCount) << false << 33;
    // A rate of 0 is raised to the spin box's lower limit, and 1 frame per second gives 1000 ms.
    // The 5000 in the next row is held at the upper limit, which gives 1 ms; 1000 / 5000 would
    // have been cut to 0.
    QTest::newRow("frame rate as text") << "Params/FPS" << QVariant("fast") << false << 1000;
    QTest::newRow("frame rate too high") << "Params/FPS" << QVariant(5000) << false << 1;
}

void TMainWindowOpenTest::corruptStoredValuesNeverReachTheReaderAsZero()
{
    QFETCH(QString, Key);
    QFETCH(QVariant, Value);
    QFETCH(bool, FirstOkRefused);
    QFETCH(int, Interval);

    StoreSetting(Key, Value);
    const TestClip Clip = WriteClip(Dir.filePath("corrupt.yuv"), 176, 144, YUV420, 10);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QSignalSpy Params(Window.Reader, &TYUVReader::NewPictureParams);

    bool Refused = false;
    ModalScript Script;
    Script.Then([&Refused](QWidget *W) {
        TParamDialog *Dialog = AsParamDialog(W);
        QVERIFY(Dialog);
        // With a bad size index the dialog stays up and meets the second step. With a usable value
        // it closes here and the second step is left unrun, hence the 2 or 1 expected of StepsRun.
        PressOk(Dialog);
        Refused = Dialog->isVisible();
    });
    // The user then picks a size from the emptied list.
    Script.Then([](QWidget *W) {
        TParamDialog *Dialog = AsParamDialog(W);
        QVERIFY(Dialog);
        // The box with the bad index stands at -1 and the other keeps its preset, so both refused
        // rows end at 176x144.
        for (QComboBox *Combo : {Dialog->WidthComboBox, Dialog->HeightComboBox})
            if (Combo->currentIndex() < 0)
                Combo->setCurrentIndex(0);
        PressOk(Dialog);
    });
    Window.OpenFile(Clip.Path);

    QCOMPARE(Refused, FirstOkRefused);
    QCOMPARE(Script.StepsRun, FirstOkRefused ? 2 : 1);
    QCOMPARE(Params.count(), 1);
    QCOMPARE(Params.at(0), QVariantList({176, 144, 9}));
    QCOMPARE(Window.Reader->GetFormat(), int(YUV420));
    QCOMPARE(Window.PlayTimer->interval(), Interval);
}

void TMainWindowOpenTest::unopenablePathShowsErrorAndKeepsState_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Kind");

    QTest::newRow("missing file") << "missing.yuv" << "none";
    QTest::newRow("directory") << "folder.yuv" << "directory";
    // Opening a pipe for reading normally waits until another process opens it for writing. None
    // does here, so a plain blocking open would hang the test instead of showing the error.
    QTest::newRow("named pipe") << "pipe.yuv" << "fifo";
}

void TMainWindowOpenTest::unopenablePathShowsErrorAndKeepsState()
{
    QFETCH(QString, Name);
    QFETCH(QString, Kind);

    // A directory of its own for each row, so the folder and the pipe do not meet files of other
    // tests.
    QTemporaryDir Here;
    const QString Bad = Here.filePath(Name);
    if (Kind == "directory")
        QVERIFY(QDir(Here.path()).mkdir(Name));
    if (Kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(Bad).constData(), 0600), 0);

    const TestClip Good = WriteClip(Here.filePath("good.yuv"), 176, 144, YUV420, 10);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Good.Path, 176, 144, YUV420, 30));
    // Moves off frame 0, so that a kept picture can be told from one that was reset.
    Window.horizontalSlider->setValue(5);
    const QString Title = Window.windowTitle();

    Message Shown;
    ModalScript Script;
    Script.Then(AcceptMessage(&Shown));
    Window.OpenFile(Bad);

    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Script.Unexpected, QStringList());
    QCOMPARE(Shown.Title, QString("Error"));
    QCOMPARE(Shown.Text, QString("Error opening file."));
    QCOMPARE(Window.windowTitle(), Title);
    // After the failed open the reader holds no file, yet frame 5 of the good clip is still on
    // screen, and the title and the stored path keep naming that clip.
    QVERIFY(!Window.Reader->IsOpen());
    QCOMPARE(FrameOnScreen(Window), Good.ExpectedRGB(5));
    QCOMPARE(StoredSettingsOnDisk().value("Params/LastFilePath").toString(), Good.Path);
}

void TMainWindowOpenTest::nonAsciiPathOpens()
{
    // Umlauts and Japanese characters in one name: a conversion to Latin-1 anywhere on the way
    // would lose part of it and the file would not be found.
    const TestClip Clip = WriteClip(Dir.filePath(QString::fromUtf8("clip-äöü-日本.yuv")), 176, 144, YUV420, 3);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 176, 144, YUV420, 30));
    QVERIFY(Window.Reader->IsOpen());
    QCOMPARE(Window.windowTitle(), "Ostrel YUV Player - " + Clip.Path);
    QCOMPARE(Window.FrameNumLabel->text(), QString("0/2"));
    QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(0));
}

// A name that is not valid UTF-8 (here the Latin-1 byte E9) as the command line hands it
// over: its bytes must reach the file system, and the title shows it readably.
void TMainWindowOpenTest::latin1NameFromCommandLineOpens()
{
    const TestClip Clip = WriteClip(Dir.filePath("latin1-source.yuv"), 176, 144, YUV420, 3);
    // Built as bytes, because E9 followed by a dot cannot be decoded as UTF-8. The escape in the
    // literal ends at the dot, which is no hex digit.
    const QByteArray Name = QFile::encodeName(Dir.path()) + "/caf\xE9.yuv";
    // From here on nothing exists under Clip.Path; Clip is kept for its expected picture.
    QCOMPARE(std::rename(QFile::encodeName(Clip.Path).constData(), Name.constData()), 0);
    const QString Path = PathFromBytes(Name);

    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Path, 176, 144, YUV420, 30));
    QVERIFY(Window.Reader->IsOpen());
    // The byte that cannot be decoded shows as U+FFFD, the replacement character, while the path
    // handed to the reader still leads to the file.
    QCOMPARE(Window.windowTitle(), "Ostrel YUV Player - " + Dir.path() + "/caf\uFFFD.yuv");
    QCOMPARE(Window.FrameNumLabel->text(), QString("0/2"));
    QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(0));
}

void TMainWindowOpenTest::zeroOrEmptySizeIsRefused_data()
{
    QTest::addColumn<QString>("Width");
    QTest::addColumn<QString>("Height");

    QTest::newRow("empty width") << "" << "144";
    QTest::newRow("zero width") << "0" << "144";
    QTest::newRow("zero height") << "176" << "0";
}

void TMainWindowOpenTest::zeroOrEmptySizeIsRefused()
{
    QFETCH(QString, Width);
    QFETCH(QString, Height);

    const TestClip Clip = WriteClip(Dir.filePath("sizes.yuv"), 176, 144, YUV420, 4);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QSignalSpy Params(Window.Reader, &TYUVReader::NewPictureParams);

    ModalScript Script;
    Script.Then([&](QWidget *W) {
        TParamDialog *Dialog = AsParamDialog(W);
        QVERIFY(Dialog);
        Dialog->WidthComboBox->setCurrentText(Width);
        Dialog->HeightComboBox->setCurrentText(Height);
        PressOk(Dialog);
        // Checked while the dialog is still open: it is visible, so OK was refused, and the count
        // of 0 shows that the bad size did not reach the reader. The same dialog then accepts
        // 176x144, so a refusal leaves it usable.
        QVERIFY(Dialog->isVisible());
        QCOMPARE(Params.count(), 0);
        Dialog->WidthComboBox->setCurrentText("176");
        Dialog->HeightComboBox->setCurrentText("144");
        PressOk(Dialog);
    });
    Window.OpenFile(Clip.Path);

    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Params.count(), 1);
    QCOMPARE(Params.at(0), QVariantList({176, 144, 3}));
}

void TMainWindowOpenTest::fileSmallerThanAFrameWarns()
{
    const QString Path = Dir.filePath("tiny.yuv");
    // 100 bytes against the 176 x 144 x 3 / 2 = 38016 of one 4:2:0 frame, so the file holds no
    // whole frame.
    QVERIFY(WriteBytes(Path, QByteArray(100, '\x50')));
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));

    Message Shown;
    ModalScript Script;
    // Two dialogs come in this order: the parameters, and after their OK the warning.
    Script.Then(AcceptParams(176, 144, YUV420, 30)).Then(AcceptMessage(&Shown));
    Window.OpenFile(Path);

    QCOMPARE(Script.StepsRun, 2);
    QCOMPARE(Shown.Title, QString("Warning"));
    QCOMPARE(Shown.Text, QString("File too small. Frame count is 0."));
    // With 0 frames the last index is 0 - 1 = -1. The minimum is -1 as well, so the slider has a
    // single position, and the label shows the same index as 0/-1.
    QCOMPARE(Window.horizontalSlider->minimum(), -1);
    QCOMPARE(Window.horizontalSlider->maximum(), -1);
    QCOMPARE(Window.horizontalSlider->pageStep(), 0);
    QCOMPARE(Window.FrameNumLabel->text(), QString("0/-1"));
}

void TMainWindowOpenTest::openCommandStartsAtStoredPathAndStopsPlayback()
{
    const TestClip Clip = WriteClip(Dir.filePath("command.yuv"), 176, 144, YUV420, 10);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));

    // TestWindow answers the question for a file from OpenAnswer and notes the start path in
    // OpenStarts, so no file dialog opens here. An empty answer stands for Cancel.
    Window.OpenAnswer = Clip.Path;
    ModalScript Script;
    // At 1 frame per second the ten frames last far longer than the clicks below, so playback does
    // not reach the end by itself.
    Script.Then(AcceptParams(176, 144, YUV420, 1));
    QTest::mouseClick(Window.OpenButton, Qt::LeftButton);
    QCOMPARE(Script.StepsRun, 1);
    // The start path is empty because init() cleared the stored one. The second open starts at the
    // clip opened here.
    QCOMPARE(Window.OpenStarts, QStringList({""}));
    QCOMPARE(Window.windowTitle(), "Ostrel YUV Player - " + Clip.Path);

    QTest::mouseClick(Window.PlayButton, Qt::LeftButton);
    QVERIFY(Window.PlayTimer->isActive());

    // Cancelled: playback has stopped, the file stays open, and no path is remembered.
    Window.OpenAnswer.clear();
    QTest::mouseClick(Window.OpenButton, Qt::LeftButton);
    QCOMPARE(Window.OpenStarts, QStringList({"", Clip.Path}));
    QVERIFY(!Window.PlayTimer->isActive());
    QVERIFY(Window.PlayButton->isEnabled() && Window.NextButton->isEnabled() && Window.PrevButton->isEnabled());
    QVERIFY(Window.Reader->IsOpen());
    QVERIFY(Window.FilePath.isEmpty());
    QCOMPARE(Window.windowTitle(), "Ostrel YUV Player - " + Clip.Path);
    QCOMPARE(Script.Unexpected, QStringList());
}

void TMainWindowOpenTest::openCommandThroughTheFileDialog()
{
    const TestClip Clip = WriteClip(Dir.filePath("chosen.yuv"), 176, 144, YUV420, 5);
    // A plain TMainWindow instead of TestWindow, so that the window's real file dialog runs.
    TMainWindow Window;
    QVERIFY(ShowAndWait(Window));

    ModalScript Script;
    Script.Then([&Clip](QWidget *W) {
        auto *Dialog = qobject_cast<QFileDialog *>(W);
        QVERIFY(Dialog);
        QCOMPARE(Dialog->windowTitle(), QString("Select .yuv file"));
        QCOMPARE(Dialog->nameFilters(), QStringList({"YUV files (*.yuv)", "Y4M files (*.y4m)", "All files (*)"}));
        QCOMPARE(Dialog->fileMode(), QFileDialog::ExistingFile);
        QVERIFY(ChooseFile(Dialog, Clip.Path));
        // accept() is protected in QFileDialog, but as a slot it can be called by name through the
        // meta-object.
        QMetaObject::invokeMethod(Dialog, "accept");
    });
    Script.Then(AcceptParams(176, 144, YUV420, 30));
    QTest::mouseClick(Window.OpenButton, Qt::LeftButton);
    QCOMPARE(Script.StepsRun, 2);
    QCOMPARE(Window.windowTitle(), "Ostrel YUV Player - " + Clip.Path);

    // The next open starts on the file last opened.
    Script.Then([&Clip](QWidget *W) {
        auto *Dialog = qobject_cast<QFileDialog *>(W);
        QVERIFY(Dialog);
        QCOMPARE(Dialog->directory().absolutePath(), QFileInfo(Clip.Path).absolutePath());
        QCOMPARE(Dialog->selectedFiles(), QStringList({Clip.Path}));
        Dialog->reject();
    });
    QTest::mouseClick(Window.OpenButton, Qt::LeftButton);
    // The script goes on counting across both opens: two steps for the first, and the reject makes
    // three.
    QCOMPARE(Script.StepsRun, 3);
    QCOMPARE(Script.Unexpected, QStringList());
}

void TMainWindowOpenTest::settingsCommandWithoutFileShowsNothing()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QSignalSpy Params(Window.Reader, &TYUVReader::NewPictureParams);
    // A script with no steps: a dialog that came up would be listed in Unexpected.
    ModalScript Script;
    QTest::mouseClick(Window.SettingsButton, Qt::LeftButton);
    QCOMPARE(Script.Unexpected, QStringList());
    QCOMPARE(Params.count(), 0);
    // 0 is the interval of a QTimer that has not been given one, and the plane boxes of a fresh
    // window are unchecked, so both still have their starting state.
    QCOMPARE(Window.PlayTimer->interval(), 0);
    QVERIFY(!Window.YCheckBox->isChecked());
}

void TMainWindowOpenTest::settingsCommandApplies_data()
{
    QTest::addColumn<int>("Layout");
    QTest::addColumn<int>("FPS");
    QTest::addColumn<QString>("Width");
    QTest::addColumn<QString>("Height");
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("Interval");

    // Intervals are cut to whole milliseconds: 1000 / 7 = 142.86 gives 142.
    QTest::newRow("YUV 444 at 7 fps") << 2 << 7 << "176" << "144" << 176 << 144 << 142;
    QTest::newRow("YUV 422 at 1 fps") << 1 << 1 << "176" << "144" << 176 << 144 << 1000;
    QTest::newRow("YUV 420 at 1000 fps") << 0 << 1000 << "176" << "144" << 176 << 144 << 1;
    // The text is read as decimal, so 0720 is 720 and not an octal number. A 720x576 4:2:0 frame
    // takes 622080 bytes and the clip has 760320, so one whole frame fits and no warning
    // interrupts the script.
    QTest::newRow("typed with a leading zero") << 0 << 30 << "0720" << "576" << 720 << 576 << 33;
}

void TMainWindowOpenTest::settingsCommandApplies()
{
    QFETCH(int, Layout);
    QFETCH(int, FPS);
    QFETCH(QString, Width);
    QFETCH(QString, Height);
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(int, Interval);

    const TestClip Clip = WriteClip(Dir.filePath("settings.yuv"), 176, 144, YUV420, 20);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 176, 144, YUV420, 1));
    // A plane box, the slider and playback are moved off their defaults first, so the checks after
    // the command show that it resets them.
    Window.UCheckBox->setChecked(false);
    Window.horizontalSlider->setValue(6);
    QTest::mouseClick(Window.PlayButton, Qt::LeftButton);
    QSignalSpy Params(Window.Reader, &TYUVReader::NewPictureParams);
    const QVariantMap StoredBefore = StoredSettingsOnDisk();

    ModalScript Script;
    Script.Then([&](QWidget *Widget) {
        TParamDialog *Dialog = AsParamDialog(Widget);
        QVERIFY(Dialog);
        // Playback has to stop before the dialog is up, not just after OK.
        QVERIFY(!Window.PlayTimer->isActive());
        Dialog->comboBox->setCurrentIndex(Layout);
        Dialog->FPSSpinBox->setValue(FPS);
        Dialog->WidthComboBox->setCurrentText(Width);
        Dialog->HeightComboBox->setCurrentText(Height);
        PressOk(Dialog);
    });
    QTest::mouseClick(Window.SettingsButton, Qt::LeftButton);

    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Params.count(), 1);
    QCOMPARE(Params.at(0).mid(0, 2), QVariantList({W, H}));
    // Layout served as the list position above and is compared with the reader's format here, so
    // the order of the list must match the layout values.
    QCOMPARE(Window.Reader->GetFormat(), Layout);
    QCOMPARE(Window.PlayTimer->interval(), Interval);
    QVERIFY(!Window.PlayTimer->isSingleShot());
    QVERIFY(!Window.PlayTimer->isActive());
    QVERIFY(Window.PlayButton->isEnabled());
    QVERIFY(Window.YCheckBox->isChecked() && Window.UCheckBox->isChecked() && Window.VCheckBox->isChecked());
    QCOMPARE(Window.horizontalSlider->value(), 0);
    // The settings command applies to this run only.
    QCOMPARE(StoredSettingsOnDisk(), StoredBefore);
}

void TMainWindowOpenTest::settingsCommandCancelledChangesNothing()
{
    const TestClip Clip = WriteClip(Dir.filePath("kept.yuv"), 176, 144, YUV420, 20);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 176, 144, YUV420, 30));
    // The box and the slider are moved to values that a reset would undo, which makes an unwanted
    // reset visible after Cancel.
    Window.VCheckBox->setChecked(false);
    Window.horizontalSlider->setValue(3);
    QSignalSpy Params(Window.Reader, &TYUVReader::NewPictureParams);

    ModalScript Script;
    Script.Then([](QWidget *W) {
        TParamDialog *Dialog = AsParamDialog(W);
        QVERIFY(Dialog);
        Dialog->WidthComboBox->setCurrentText("320");
        Dialog->FPSSpinBox->setValue(5);
        Dialog->reject();
    });
    QTest::mouseClick(Window.SettingsButton, Qt::LeftButton);
    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Params.count(), 0);
    // Still the interval of the 30 fps given at the open; the rejected 5 fps would have made it
    // 200.
    QCOMPARE(Window.PlayTimer->interval(), 33);
    QVERIFY(!Window.VCheckBox->isChecked());
    QCOMPARE(Window.horizontalSlider->value(), 3);

    // The dialog is not refilled: it shows what was typed before Cancel.
    Script.Then([](QWidget *W) {
        TParamDialog *Dialog = AsParamDialog(W);
        QVERIFY(Dialog);
        QCOMPARE(Dialog->WidthComboBox->currentText(), QString("320"));
        QCOMPARE(Dialog->FPSSpinBox->value(), 5);
        Dialog->reject();
    });
    QTest::mouseClick(Window.SettingsButton, Qt::LeftButton);
    QCOMPARE(Script.StepsRun, 2);
}

// The plane boxes the window checks for a new picture (unchecked in a fresh window) take
// the picture's state, not a read and conversion each: the picture is read and converted
// once, whatever planes were shown before. A plane box then costs one of each. (Frames
// the slider asks for as its range moves are served: tst_yuvreader_sliderfeedback.)
void TMainWindowOpenTest::aNewPictureIsReadAndConvertedOnce_data()
{
    QTest::addColumn<bool>("BySettings");
    QTest::addColumn<bool>("Fresh");
    QTest::addColumn<bool>("PlanesOffBefore");
    QTest::newRow("first file of a fresh window") << false << true << false;
    // Two choices give four rows. The fresh window has just the row above, since the settings
    // command shows no dialog without a file.
    for (const bool BySettings : {false, true})
        for (const bool PlanesOff : {false, true})
            QTest::addRow("%s, %s", BySettings ? "settings accepted" : "file opened",
                          PlanesOff ? "planes off before" : "all planes before")
                << BySettings << false << PlanesOff;
}

void TMainWindowOpenTest::aNewPictureIsReadAndConvertedOnce()
{
    QFETCH(bool, BySettings);
    QFETCH(bool, Fresh);
    QFETCH(bool, PlanesOffBefore);

    const TestClip Long = WriteClip(Dir.filePath("long.yuv"), 176, 144, YUV420, 20);
    const TestClip Short = WriteClip(Dir.filePath("short.yuv"), 176, 144, YUV420, 3);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    if (!Fresh)
        QVERIFY(OpenAccepted(Window, Long.Path, 176, 144, YUV420, 30));
    if (PlanesOffBefore) {
        Window.YCheckBox->setChecked(false);
        Window.UCheckBox->setChecked(false);
        Window.VCheckBox->setChecked(false);
    }

    // The counters run on, so the test compares differences. This snapshot comes after the boxes
    // were cleared, which keeps the work those clicks cost out of the count.
    const TYUVReader::FrameWork Before = Window.Reader->WorkDone();
    // The settings command shows the long clip again, while a file open replaces its 20 frames by
    // the 3 of the short one and so changes the slider's range too.
    const TestClip &Shown = BySettings ? Long : Short;
    if (BySettings) {
        ModalScript Script;
        Script.Then(AcceptParams(176, 144, YUV420, 30));
        QTest::mouseClick(Window.SettingsButton, Qt::LeftButton);
        QCOMPARE(Script.StepsRun, 1);
    } else {
        QVERIFY(OpenAccepted(Window, Short.Path, 176, 144, YUV420, 30));
    }
    const TYUVReader::FrameWork Opened = Window.Reader->WorkDone();
    QCOMPARE(Opened.Reads - Before.Reads, 1);
    QCOMPARE(Opened.Conversions - Before.Conversions, 1);
    QVERIFY(Window.YCheckBox->isChecked() && Window.UCheckBox->isChecked() && Window.VCheckBox->isChecked());
    QCOMPARE(Window.horizontalSlider->value(), 0);
    QCOMPARE(FrameOnScreen(Window), Shown.ExpectedRGB(0));

    Window.UCheckBox->setChecked(false);
    const TYUVReader::FrameWork Toggled = Window.Reader->WorkDone();
    QCOMPARE(Toggled.Reads - Opened.Reads, 1);
    QCOMPARE(Toggled.Conversions - Opened.Conversions, 1);
    // The mask goes Y, U, V; the middle false is the plane just switched off.
    QCOMPARE(FrameOnScreen(Window), Shown.ExpectedRGB(0, PlaneMask{true, false, true}));
}

// Supplies main() with the QApplication that widgets need. The .moc include that follows is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TMainWindowOpenTest)
#include "tst_mainwindow_open.moc"
