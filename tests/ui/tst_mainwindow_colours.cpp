/*
 * Opens small generated clips in a real main window and answers its modal parameters dialog by
 * script, then compares three places that must agree: the dialog's colour field, the reader's
 * colours and the settings on disk. A script's steps are queued before the action that brings the
 * dialog up, because opening a file or clicking the settings button runs them before it returns.
 * Stored settings are the state that could leak from one test to the next, so they are cleared
 * before each.
 */
#include "mainwindowharness.h"

#include "colour/colourchoice.h"
#include "oglwidget.h"
#include "paramdialog.h"
#include "yuvreader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Compared with the list's item text, so it has to match it exactly. It is a different item from
// "BT.601 full", which one of the rows below expects.
const QString ClassicName = "BT.601 full (classic)";

// Gives null for a widget of another class, so callers check the result before using it.
TParamDialog *AsParamDialog(QWidget *W)
{
    return qobject_cast<TParamDialog *>(W);
}

void PressOk(TParamDialog *Dialog)
{
    QTest::mouseClick(Dialog->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// Moves the colour list's choice by Steps items with the arrow keys, as the user would.
void StepColours(TParamDialog *Dialog, int Steps)
{
    // The sign gives the direction and 0 sends no key: -3 presses Key_Up three times, 3 presses
    // Key_Down three times.
    for (int i = 0; i < qAbs(Steps); ++i)
        QTest::keyClick(Dialog->ColoursComboBox, Steps > 0 ? Qt::Key_Down : Qt::Key_Up);
}

// A step that checks the colours the dialog shows, moves the choice by Steps items, sets
// the size and presses Ok.
ModalScript::Step AcceptColours(const QString &Shown, int Steps, int W, int H)
{
    // Captured by value because the step runs after AcceptColours has returned, when the
    // references it was given may be gone. A failed check inside returns from this lambda only:
    // the failure is recorded, but the calling test goes on, which is why the tests also check the
    // script and the reader afterwards.
    return [=](QWidget *Widget) {
        TParamDialog *Dialog = AsParamDialog(Widget);
        QVERIFY2(Dialog, qPrintable("not the parameters dialog: " + Widget->windowTitle()));
        QVERIFY(Dialog->ColoursComboBox->isVisible());
        // Checked before any key is sent, so it sees the preset itself and the steps count from a
        // known item.
        QCOMPARE(Dialog->ColoursComboBox->currentText(), Shown);
        StepColours(Dialog, Steps);
        Dialog->WidthComboBox->setCurrentText(QString::number(W));
        Dialog->HeightComboBox->setCurrentText(QString::number(H));
        PressOk(Dialog);
    };
}

} // namespace

// The colour choice through the window's real parameters dialog: stored with the other
// parameters, preset from what a file states, applied to the frame source and the picture.
class TMainWindowColoursTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void chosenColoursAreStoredAndPresetTheNextRun();
    void storedColoursPresetTheDialog_data();
    void storedColoursPresetTheDialog();
    void fileStatesColours_data();
    void fileStatesColours();
    void settingsCommandAppliesColoursForThisRun();
    void standardColoursChangeThePictureAndClassicGivesItBack();

private:
    // Shared by all the tests and removed with the object. Data rows that use the same file name
    // write the file again.
    QTemporaryDir Dir;
};

void TMainWindowColoursTest::initTestCase()
{
    QVERIFY(Dir.isValid());
}

// Qt Test runs this before each test function and again before each data row, so a row without a
// stored value really starts with no key.
void TMainWindowColoursTest::init()
{
    ClearStoredSettings();
}

void TMainWindowColoursTest::chosenColoursAreStoredAndPresetTheNextRun()
{
    const TestClip Clip = WriteClip(Dir.filePath("chosen.yuv"), 64, 48, YUV420, 2);
    {
        // The block ends this window's life before the next one is made, so the second window has
        // to get the choice from the stored settings.
        TestWindow Window;
        QVERIFY(ShowAndWait(Window));
        // Attached before the file is opened, so that it counts each announcement the opening
        // makes.
        QSignalSpy Params(Window.Reader, &TYUVReader::NewPictureParams);
        ModalScript Script;
        // Three items down from the classic choice is BT.709 limited, the value checked below in
        // the reader and on disk.
        Script.Then(AcceptColours(ClassicName, 3, 64, 48));
        Window.OpenFile(Clip.Path);
        QCOMPARE(Script.StepsRun, 1);
        QCOMPARE(Script.Unexpected, QStringList());

        // One signal for the whole opening: size and colours must not be announced separately.
        QCOMPARE(Params.count(), 1);
        QCOMPARE(Window.Reader->GetColours(), int(BT709Limited));
        QCOMPARE(StoredSettingsOnDisk().value("Params/Colours").toInt(), int(BT709Limited));
    }

    TestWindow NextRun;
    QVERIFY(ShowAndWait(NextRun));
    ModalScript Script;
    Script.Then([](QWidget *W) {
        TParamDialog *Dialog = AsParamDialog(W);
        QVERIFY(Dialog);
        QCOMPARE(Dialog->ColoursComboBox->currentText(), QString("BT.709 limited"));
        // Cancelled, the choice is still stored from the field, but not applied.
        StepColours(Dialog, 2);
        Dialog->reject();
    });
    NextRun.OpenFile(Clip.Path);
    QCOMPARE(Script.StepsRun, 1);
    // This window has opened nothing, so its reader still has the classic colours. The disk value
    // has moved on: two items down from BT.709 limited is BT.2020 limited.
    QCOMPARE(NextRun.Reader->GetColours(), int(ClassicColours));
    QCOMPARE(StoredSettingsOnDisk().value("Params/Colours").toInt(), int(BT2020Limited));
}

void TMainWindowColoursTest::storedColoursPresetTheDialog_data()
{
    QTest::addColumn<QVariant>("Stored"); // not valid: no key, as settings from before the list
    QTest::addColumn<QString>("Shown");
    QTest::addColumn<int>("Colours");

    QTest::newRow("no key") << QVariant() << ClassicName << int(ClassicColours);
    QTest::newRow("a standard choice") << QVariant(int(BT2020Full)) << "BT.2020 full" << int(BT2020Full);
    // Together with the next two rows this covers values that name no choice: too large, negative
    // and not a number. Each must show the classic choice instead of an empty field or a wrong
    // item.
    QTest::newRow("past the list") << QVariant(ColourChoiceCount) << ClassicName << int(ClassicColours);
    QTest::newRow("negative") << QVariant(-1) << ClassicName << int(ClassicColours);
    QTest::newRow("text") << QVariant("bt709") << ClassicName << int(ClassicColours);
}

void TMainWindowColoursTest::storedColoursPresetTheDialog()
{
    QFETCH(QVariant, Stored);
    QFETCH(QString, Shown);
    QFETCH(int, Colours);

    // An invalid variant stands for a missing key, so nothing is written and the settings stay as
    // init() left them.
    if (Stored.isValid())
        StoreSetting("Params/Colours", Stored);
    const TestClip Clip = WriteClip(Dir.filePath("stored.yuv"), 64, 48, YUV420, 2);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));

    ModalScript Script;
    // With 0 steps the preset is accepted as it stands, so the reader's colours below come from
    // the preset alone.
    Script.Then(AcceptColours(Shown, 0, 64, 48));
    Window.OpenFile(Clip.Path);
    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Script.Unexpected, QStringList());

    QCOMPARE(Window.Reader->GetColours(), Colours);
    // A damaged value is replaced by the choice that was shown.
    QCOMPARE(StoredSettingsOnDisk().value("Params/Colours"), QVariant(QString::number(Colours)));
}

void TMainWindowColoursTest::fileStatesColours_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QByteArray>("Header"); // empty for a raw file
    QTest::addColumn<QVariant>("Stored");
    QTest::addColumn<QString>("Shown");
    QTest::addColumn<int>("Colours");

    const QVariant NoKey;
    // In a raw file's name bt709 gives the matrix and tv the limited range, so nothing stored is
    // needed.
    QTest::newRow("name states both parts") << "clip_64x48_bt709_tv.yuv" << QByteArray() << NoKey
                                            << "BT.709 limited" << int(BT709Limited);
    // Only the range is stated. The stored BT.709 full gives the matrix, and tv turns its range to
    // limited.
    QTest::newRow("name states the range, the stored matrix stays")
        << "clip_64x48_tv.yuv" << QByteArray() << QVariant(int(BT709Full)) << "BT.709 limited" << int(BT709Limited);
    // A bare 2020 is not taken for bt2020, so the stored BT.601 limited must come through
    // unchanged.
    QTest::newRow("a year in the name states nothing")
        << "concert_2020_64x48.yuv" << QByteArray() << QVariant(int(BT601Limited)) << "BT.601 limited"
        << int(BT601Limited);
    QTest::newRow("Y4M with a full range") << "clip.y4m"
                                           << QByteArray("YUV4MPEG2 W64 H48 F25:1 C420jpeg XCOLORRANGE=FULL\n")
                                           << NoKey << "BT.601 full" << int(BT601Full);
    // For Y4M the name is not consulted: bt2020 and pc would give BT.2020 full, yet the stored
    // choice is shown.
    QTest::newRow("Y4M without a range keeps the stored choice")
        << "clip_bt2020_pc.y4m" << QByteArray("YUV4MPEG2 W64 H48 F25:1 C420jpeg\n") << QVariant(int(BT709Limited))
        << "BT.709 limited" << int(BT709Limited);
    // A range in the header settles the matrix too. Both the name and the stored value say
    // BT.2020, and the result is still BT.601, unlike a raw name that states only its range.
    QTest::newRow("Y4M header over the name") << "clip_bt2020_pc.y4m"
                                              << QByteArray("YUV4MPEG2 W64 H48 C420 XCOLORRANGE=LIMITED\n")
                                              << QVariant(int(BT2020Full)) << "BT.601 limited" << int(BT601Limited);
}

void TMainWindowColoursTest::fileStatesColours()
{
    QFETCH(QString, Name);
    QFETCH(QByteArray, Header);
    QFETCH(QVariant, Stored);
    QFETCH(QString, Shown);
    QFETCH(int, Colours);

    if (Stored.isValid())
        StoreSetting("Params/Colours", Stored);
    const QString Path = Dir.filePath(Name);
    // The source clip gets a name that states nothing. The file under test is then written from
    // it, either raw or with the row's header and a FRAME line.
    const TestClip Clip = WriteClip(Dir.filePath("planar.yuv"), 64, 48, YUV420, 2);
    if (Header.isEmpty())
        WriteClipAs(Clip, Path, YUV420);
    else
        QVERIFY(WriteBytes(Path, Y4MBytes(Clip, YUV420, Header, {"FRAME\n"})));
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QSignalSpy Params(Window.Reader, &TYUVReader::NewPictureParams);

    ModalScript Script;
    Script.Then(AcceptColours(Shown, 0, 64, 48));
    Window.OpenFile(Path);
    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Script.Unexpected, QStringList());

    QCOMPARE(Params.count(), 1);
    QCOMPARE(Window.Reader->GetColours(), Colours);
}

void TMainWindowColoursTest::settingsCommandAppliesColoursForThisRun()
{
    const TestClip Clip = WriteClip(Dir.filePath("settings.yuv"), 64, 48, YUV420, 2);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 64, 48, YUV420, 30));
    // Taken after the accepted opening, which may itself store parameters, so the comparison below
    // covers the settings command alone.
    const QVariantMap StoredBefore = StoredSettingsOnDisk();

    ModalScript Script;
    Script.Then(AcceptColours(ClassicName, 1, 64, 48));
    QTest::mouseClick(Window.SettingsButton, Qt::LeftButton);
    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Window.Reader->GetColours(), int(BT601Limited));
    QCOMPARE(StoredSettingsOnDisk(), StoredBefore);

    // Cancelled, a change of the field applies nothing.
    Script.Then([](QWidget *W) {
        TParamDialog *Dialog = AsParamDialog(W);
        QVERIFY(Dialog);
        // The field is preset from the colours now in use, which the previous step applied without
        // storing them.
        QCOMPARE(Dialog->ColoursComboBox->currentText(), QString("BT.601 limited"));
        StepColours(Dialog, 5);
        Dialog->reject();
    });
    QTest::mouseClick(Window.SettingsButton, Qt::LeftButton);
    // The count runs on over both dialogs of this script, hence 2.
    QCOMPARE(Script.StepsRun, 2);
    QCOMPARE(Window.Reader->GetColours(), int(BT601Limited));
}

// The test clip's chroma lies far from neutral, where the classic and the standard
// conversions differ.
void TMainWindowColoursTest::standardColoursChangeThePictureAndClassicGivesItBack()
{
    const TestClip Clip = WriteClip(Dir.filePath("picture.yuv"), 64, 48, YUV420, 2);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 64, 48, YUV420, 30));
    Window.ActualSizeCheckBox->setChecked(true);
    // The layout settles through events, so this waits until the central widget fills the window
    // before pixels are compared.
    QTRY_COMPARE(Window.centralwidget->size(), Window.size());
    const QByteArray Classic = Clip.ExpectedRGB(0);
    // The starting point: if the classic picture did not match here, the comparisons after the
    // change would prove nothing.
    QCOMPARE(ActualSizeMismatches(Window, Classic, 64, 48), 0);

    ModalScript Script;
    Script.Then(AcceptColours(ClassicName, 3, 64, 48));
    QTest::mouseClick(Window.SettingsButton, Qt::LeftButton);
    QCOMPARE(Script.StepsRun, 1);
    // There is no independent reference for the standard colours. The frame is read back, must
    // differ from the classic one, and must be what the window shows pixel for pixel.
    const QByteArray Standard = FrameOnScreen(Window);
    QVERIFY(Standard != Classic);
    QCOMPARE(ActualSizeMismatches(Window, Standard, 64, 48), 0);

    // Three items up undoes the three down, and the frame must then equal the first one byte for
    // byte, with no trace of the conversion in between.
    Script.Then(AcceptColours("BT.709 limited", -3, 64, 48));
    QTest::mouseClick(Window.SettingsButton, Qt::LeftButton);
    QCOMPARE(Script.StepsRun, 2);
    QCOMPARE(FrameOnScreen(Window), Classic);
    QCOMPARE(ActualSizeMismatches(Window, Classic, 64, 48), 0);
}

// The test class is declared in a source file, so the moc output is included after it; without
// that its meta-object code would be missing.
QTEST_MAIN(TMainWindowColoursTest)
#include "tst_mainwindow_colours.moc"
