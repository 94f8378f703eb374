/*
 * Passes stated parameters straight to the window's OpenFile, as a parsed command line would
 * supply them, and checks what reaches the reader, the dialog and the stored settings. One test
 * uses an empty script, so that a dialog counts as unexpected; the other leaves the height out and
 * looks at the presets before accepting. Both start from the same stored frame rate and colours,
 * which shows where a value that was not given comes from.
 */
#include "mainwindowharness.h"

#include "colour/colourchoice.h"
#include "stated/filenameparams.h"
#include "paramdialog.h"
#include "yuvreader.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Opening a file with what the command line gives: at once when the size and the layout
// are known (from the options, the name or the header), through the dialog preset with
// them otherwise; the user's stored parameters are not rewritten by a command line.
class TMainWindowCommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void opensAtOnceWhenSizeAndLayoutAreKnown_data();
    void opensAtOnceWhenSizeAndLayoutAreKnown();
    void asksForWhatIsNotKnownPresetWithTheOptions();

private:
    QTemporaryDir Dir;
};

void TMainWindowCommandLineTest::init()
{
    ClearStoredSettings();
    // A stored rate of 12 differs from the 50 given in the dialog test, so a check can tell which
    // of the two was used.
    StoreSetting("Params/FPS", 12);
    StoreSetting("Params/Colours", int(BT709Full));
}

void TMainWindowCommandLineTest::opensAtOnceWhenSizeAndLayoutAreKnown_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<bool>("GiveSize");
    QTest::addColumn<bool>("GiveLayout");
    QTest::addColumn<bool>("Classic");
    QTest::newRow("options give both") << "clip.yuv" << true << true << false;
    QTest::newRow("name gives the size") << "clip_40x24.yuv" << false << true << false;
    // Nothing is given here: the size and the NV12 layout both have to be read from the name.
    QTest::newRow("name gives both") << "clip_40x24_nv12.yuv" << false << false << false;
    QTest::newRow("classic colours") << "clip.yuv" << true << true << true;
}

void TMainWindowCommandLineTest::opensAtOnceWhenSizeAndLayoutAreKnown()
{
    QFETCH(QString, Name);
    QFETCH(bool, GiveSize);
    QFETCH(bool, GiveLayout);
    QFETCH(bool, Classic);
    const TestClip Clip = WriteClip(Dir.filePath("planes.yuv"), 40, 24, YUV420, 3);
    // The same picture is written again as NV12, so the planar clip still supplies the expected
    // pixels.
    WriteClipAs(Clip, Dir.filePath(Name), NV12);
    const QVariantMap StoredBefore = StoredSettingsOnDisk();

    // Fields left unset count as not given, and the name has to fill them.
    StatedParams Given;
    if (GiveSize) {
        Given.Width = 40;
        Given.Height = 24;
    }
    if (GiveLayout)
        Given.Format = NV12;
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    ModalScript Script; // no dialog may come up
    Window.OpenFile(Dir.filePath(Name), Given, Classic);

    QCOMPARE(Script.Unexpected, QStringList());
    QCOMPARE(Window.Reader->GetWidth(), 40);
    QCOMPARE(Window.Reader->GetFormat(), int(NV12));
    // The classic flag wins over the stored BT.709 full; without it the stored choice applies.
    QCOMPARE(Window.Reader->GetColours(), Classic ? int(ClassicColours) : int(BT709Full));
    // The clip's expected pixels are those of the classic conversion, so only that row can be
    // compared with them.
    if (Classic)
        QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(0));
    // The stored frame rate plays; the settings stay as the user left them.
    QCOMPARE(Window.ParamDialog->FPSSpinBox->value(), 12);
    QCOMPARE(StoredSettingsOnDisk(), StoredBefore);
}

void TMainWindowCommandLineTest::asksForWhatIsNotKnownPresetWithTheOptions()
{
    const TestClip Clip = WriteClip(Dir.filePath("noname.yuv"), 40, 24, YUV420, 3);
    StatedParams Given;
    // The height is left out on purpose: with the width alone the size is not known, so the dialog
    // has to come up.
    Given.Width = 40;
    Given.FPS = 50;
    // Only the range is given. The stored BT.709 full keeps its matrix, so the field should read
    // BT.709 limited.
    Given.Range = ColourRange::Limited;
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    // Filled by the first step and checked after the opening. They start empty and at 0, so the
    // checks fail if that step never ran.
    QString ShownWidth, ShownColours;
    int ShownFPS = 0;
    ModalScript Script;
    // Only reads the fields and leaves the dialog open; the next step fills it in and accepts it.
    Script.Then([&](QWidget *Widget) {
        auto *Dialog = qobject_cast<TParamDialog *>(Widget);
        QVERIFY(Dialog);
        ShownWidth = Dialog->WidthComboBox->currentText();
        ShownFPS = Dialog->FPSSpinBox->value();
        ShownColours = Dialog->ColoursComboBox->currentText();
    });
    Script.Then(AcceptParams(40, 24, YUV420, 50));
    Window.OpenFile(Clip.Path, Given, false);

    QCOMPARE(Script.Unexpected, QStringList());
    QCOMPARE(ShownWidth, QString("40"));
    QCOMPARE(ShownFPS, 50);
    QCOMPARE(ShownColours, QString("BT.709 limited"));
    // The height was in neither the options nor the name, so 24 can only have come from the
    // accepted dialog.
    QCOMPARE(Window.Reader->GetHeight(), 24);
}

QTEST_MAIN(TMainWindowCommandLineTest)
#include "tst_mainwindow_commandline.moc"
