/*
 * Opens a generated clip beside references made from the same frames, some changed, cut, delayed
 * or laid out otherwise, and checks the numbers, the panel's text, the title and the pixels on
 * screen. Most tests start with OpenPair, then move with keys or the slider and ask
 * Window->Compared() for the state of the comparison. What is expected is worked out from the
 * clip's own frames and from small rules written here. The numbers of a single frame are there as
 * soon as a step returns, whereas those of the whole file come later, so the tests wait for their
 * text.
 */
#include "mainwindowharness.h"

#include "comparisonpanel.h"
#include "compare/comparisonview.h"
#include "stated/filenameparams.h"
#include "convert/frameconvert.h"
#include "activelabel.h"
#include "gotodialog.h"
#include "oglwidget.h"
#include "yuvreader.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cmath>

// The file shown beside its reference: opened as the command line opens it, both stepping
// together, the numbers of the frame shown and of the whole file, the difference and split
// pictures pixel by pixel, and pairs that cannot be compared.
class TMainWindowCompareTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void namesTheOneSampleChanged_data();
    void namesTheOneSampleChanged();
    void differencePictureIsGreyWhereEqualAndAmplifiedWhereNot();
    void splitShowsTheFileLeftAndTheReferenceRightOfTheLine();
    void refusedPairsLeaveTheFileShown_data();
    void refusedPairsLeaveTheFileShown();
    void aShorterReferenceReadsAsMissingPastItsEnd();
    void stepsWithTheReferenceShiftedByTheOffset();
    void aReferenceThatCannotBeReadIsSaidBelow();
    void droppedWithShiftTheFileBecomesTheReference();
    void askedForByCtrlRItIsReadWithItsOwnHeader();
    void aNewPictureOfTheFileKeepsOrClosesTheReference();

private:
    // Opens Path as the command line does, its size and layout given, then Reference.
    bool OpenPair(const QString &Path, int Layout, const QString &Reference);
    // Looked up under the view by its object name. The label has to exist without a reference too,
    // since tests then ask whether it is hidden.
    QLabel *Panel() const { return Window->Screen->findChild<QLabel *>(QStringLiteral("ComparisonPanel")); }

    QTemporaryDir Dir;
    TestClip Clip;
    std::unique_ptr<TestWindow> Window;
};

namespace {

// A frame of 8-bit 4:2:0 is 960 bytes of luma and twice 240 of chroma, 1440 in all; at 10 bits it
// takes 2880.
const int W = 40, H = 24, Frames = 50;

// Frames 0 to Count - 1 one after another, without headers, in the given layout.
QByteArray Frames0To(const TestClip &Clip, int Layout, int Count)
{
    QByteArray Bytes;
    for (int n = 0; n < Count; ++n)
        Bytes += EncodeFrame(Clip, n, Layout);
    return Bytes;
}

// The test's own rule of the difference picture: the middle of the range plus the gain
// times the difference, held below the top.
QByteArray ExpectedDifference(const QByteArray &A, const QByteArray &B, int Gain)
{
    // Covers all the planes alike, and 128 is neutral for chroma as well, so equal frames give
    // plain grey.
    QByteArray Out(A.size(), '\0');
    // At gain 16 a difference of 3 gives 128 + 48 = 176, and from 8 on the sum is held at 255. The
    // casts to uchar matter where char is signed: a byte of 200 would otherwise count as -56. The
    // sign of the difference is dropped.
    for (int i = 0; i < A.size(); ++i)
        Out[i] = char(128 + std::min(127, Gain * std::abs(int(uchar(A[i])) - int(uchar(B[i])))));
    return Out;
}

// Converts with the program's own ConvertFrameToRGB, so a comparison with the screen tests the
// samples and not the colour arithmetic.
QByteArray RGBOf(const QByteArray &Frame, int Layout)
{
    QByteArray RGB(3 * W * H, '\0');
    ConvertFrameToRGB(MakeFrameLayout(W, H, Layout), reinterpret_cast<const unsigned char *>(Frame.constData()),
                      PlaneMask(), ClassicColours, reinterpret_cast<unsigned char *>(RGB.data()));
    return RGB;
}

} // namespace

void TMainWindowCompareTest::initTestCase()
{
    QVERIFY(Dir.isValid());
    // Shared by all the tests, so none may change it; those that need other bytes write files of
    // their own.
    Clip = WriteClip(Dir.filePath("file.yuv"), W, H, YUV420, Frames);
}

void TMainWindowCompareTest::init()
{
    ClearStoredSettings();
    Window = std::make_unique<TestWindow>();
    QVERIFY(ShowAndWait(*Window));
}

void TMainWindowCompareTest::cleanup()
{
    Window.reset();
}

// True only if both openings went without a dialog and a comparison is there. The file comes
// first, because a raw reference that states no size of its own takes the file's parameters.
bool TMainWindowCompareTest::OpenPair(const QString &Path, int Layout, const QString &Reference)
{
    StatedParams Given;
    Given.Width = W;
    Given.Height = H;
    Given.Format = Layout;
    ModalScript Script;
    Window->OpenFile(Path, Given, false);
    Window->OpenReference(Reference);
    return Script.Unexpected.isEmpty() && Window->Compared();
}

void TMainWindowCompareTest::namesTheOneSampleChanged_data()
{
    QTest::addColumn<int>("Layout");
    QTest::addColumn<int>("Plane");
    QTest::addColumn<int>("Offset"); // of the changed sample in frame 37, in bytes
    QTest::addColumn<QString>("Where");
    QTest::addColumn<int>("PlaneSize");
    // The offset counts bytes from the start of a frame. 3 * 40 + 5 = 125 is luma column 5 of row
    // 3. In the 10-bit row, V starts after 960 + 240 samples, its rows are 20 wide, and 2 * (1200
    // + 40 + 7) = 2494 is column 7 of row 2.
    QTest::newRow("8-bit luma") << int(YUV420) << 0 << (3 * W + 5) << "(5, 3)" << W * H;
    // Below 4: narrowed to 8 bits, the two would read the same.
    QTest::newRow("10-bit V") << int(YUV420P10) << 2 << 2 * (W * H + W * H / 4 + 2 * (W / 2) + 7) << "(7, 2)" << W * H / 4;
}

void TMainWindowCompareTest::namesTheOneSampleChanged()
{
    QFETCH(int, Layout);
    QFETCH(int, Plane);
    QFETCH(int, Offset);
    QFETCH(QString, Where);
    QFETCH(int, PlaneSize);
    const QString File = Dir.filePath("one.yuv"), Reference = Dir.filePath("one_ref.yuv");
    QByteArray Bytes = Frames0To(Clip, Layout, Frames);
    // Written before the change below, so that the same buffer serves for both files.
    QVERIFY(WriteBytes(File, Bytes));
    const int FrameBytes = Bytes.size() / Frames;
    // One more in the low byte, which comes first in a 10-bit sample, is a difference of 1. A byte
    // of 255 would wrap to 0, so the offsets have to point at smaller ones.
    Bytes[37 * FrameBytes + Offset] = char(Bytes[37 * FrameBytes + Offset] + 1);
    QVERIFY(WriteBytes(Reference, Bytes));
    QVERIFY(OpenPair(File, Layout, Reference));

    // Every way of moving reads the same frame of both.
    Window->horizontalSlider->setValue(36);
    // Frame 36 is the neighbour before the change, so the next step lands exactly on it.
    QVERIFY(Window->Compared()->Measured()->Identical());
    QTest::keyClick(Window.get(), Qt::Key_Right);
    const ComparisonView *C = Window->Compared();
    QCOMPARE(C->Frame(), 37);
    QVERIFY(C->Measured());
    // Refers into the comparison's current result, so it is used only until the next step; after
    // that the window is asked again.
    const FrameComparison &M = *C->Measured();
    QVERIFY(!M.Identical());
    for (int p = 0; p < 3; ++p)
        QCOMPARE(M.Plane[p].Differing, p == Plane ? 1 : 0);
    // A single squared difference of 1 spread over the plane: 1/960 for the luma row, 1/240 for
    // the V row.
    QCOMPARE(M.Plane[Plane].MSE(), 1.0 / PlaneSize);
    QCOMPARE(M.Plane[Plane].MaxDifference, 1);
    QVERIFY(Panel()->isVisible());
    QVERIFY2(Panel()->text().startsWith("frame 37: differs"), qPrintable(Panel()->text()));
    QVERIFY2(Panel()->text().contains(Where), qPrintable(Panel()->text()));
    QTest::keyClick(Window.get(), Qt::Key_Right);
    QVERIFY(Window->Compared()->Measured()->Identical());
    QVERIFY(Panel()->text().startsWith("frame 38: identical"));
    QTest::keyClick(Window.get(), Qt::Key_Down); // 10 back
    QCOMPARE(Window->Compared()->Frame(), 28);
    // Set up before the click: the dialog runs its own loop inside it, and the step has to be
    // waiting to fill it in and close it.
    ModalScript Script;
    Script.Then([](QWidget *W) {
        auto *Dialog = qobject_cast<TGotoDialog *>(W);
        QVERIFY(Dialog);
        Dialog->spinBox->setValue(37);
        Dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    QTest::mouseClick(Window->FrameNumLabel, Qt::LeftButton);
    // Shows that the dialog did open; without it the frame number alone would have to tell.
    QCOMPARE(Script.StepsRun, 1);
    // The number typed is the frame's index as the slider counts it, from 0.
    QCOMPARE(Window->Compared()->Frame(), 37);
    QVERIFY(!Window->Compared()->Measured()->Identical());

    // The whole file, in the background.
    QVERIFY(QTest::qWaitFor([this] { return Panel()->text().contains("the first differing is 37"); }, 10000));
    // 50 frames with one changed: 49 identical.
    QVERIFY(Panel()->text().contains(QStringLiteral("whole file, %1 frames: %2 identical").arg(Frames).arg(Frames - 1)));

    // Frames played go without the luma's SSIM; the frame playback stops on has it.
    QVERIFY(!std::isnan(Window->Compared()->Measured()->LumaSSIM));
    // Starts at frame 46, which leaves 47, 48 and 49 to be played.
    Window->horizontalSlider->setValue(Frames - 4);
    int WithoutSSIM = 0;
    // Looks at the result at the moment each frame is announced. All three come without the SSIM,
    // the last one too, which gets it once playback has stopped.
    const auto Connection = connect(Window->Reader, &TYUVReader::NewFrameReady, this, [this, &WithoutSSIM] {
        WithoutSSIM += std::isnan(Window->Compared()->Measured()->LumaSSIM);
    });
    QTest::keyClick(Window.get(), Qt::Key_Space);
    // Playback ends by itself at the last frame, which is when the timer stops.
    QVERIFY(QTest::qWaitFor([this] { return !Window->PlayTimer->isActive(); }, 5000));
    // The slot refers to a local variable and must not outlive its use.
    disconnect(Connection);
    QCOMPARE(WithoutSSIM, 3);
    QCOMPARE(Window->Compared()->Frame(), Frames - 1);
    QVERIFY(!std::isnan(Window->Compared()->Measured()->LumaSSIM));

    // The key hides the numbers; the picture stays what it was.
    QTest::keyClick(Window.get(), Qt::Key_N);
    QVERIFY(!Panel()->isVisible());
}

void TMainWindowCompareTest::differencePictureIsGreyWhereEqualAndAmplifiedWhereNot()
{
    const QString Reference = Dir.filePath("ramp_ref.yuv");
    // Differences of every size across a row, up to beyond what the gain can show.
    QByteArray Bytes = Frames0To(Clip, YUV420, 2);
    // Changes row 1 of frame 0 alone: odd columns go up by x and even ones down, so both signs
    // occur and differences grow towards 39 unless the clamp cuts them. Clamping keeps a sum from
    // wrapping round to a small value.
    for (int x = 0; x < W; ++x)
        Bytes[W + x] = char(std::clamp(int(uchar(Bytes[W + x])) + (x % 2 ? x : -x), 0, 255));
    QVERIFY(WriteBytes(Reference, Bytes));
    QVERIFY(OpenPair(Clip.Path, YUV420, Reference));
    // Opening a reference shows the difference without being asked.
    QCOMPARE(Window->Compared()->Shown(), ComparedPicture::Difference);
    // One step up in gain, to the 16 that the expected picture uses.
    QTest::keyClick(Window.get(), Qt::Key_BracketRight);
    QCOMPARE(Window->Compared()->Gain(), 16);

    const QByteArray Frame0 = Clip.FramePlanes(0);
    const QByteArray Shown = FrameOnScreen(*Window);
    QCOMPARE(Shown, RGBOf(ExpectedDifference(Frame0, Bytes.left(Frame0.size()), 16), YUV420));
    // Bottom row first: a row other than the changed one is neutral grey.
    for (int i = 0; i < 3 * W; ++i)
        QCOMPARE(uchar(Shown[i]), uchar(128));
    // Row 1 from the top, column 3: 128 + 16 * 3, which the readout reads too.
    QCOMPARE(uchar(Shown[3 * ((H - 2) * W + 3)]), uchar(176));
    // SamplesAt counts rows from the top while the picture read back starts at the bottom, so row
    // 1 here is row 22 there.
    QCOMPARE(Window->Reader->SamplesAt(3, 1)->Y, 176);
    // The luma plane alone shows the luma's difference alone.
    QTest::keyClick(Window.get(), Qt::Key_Y, Qt::ControlModifier);
    // Chroma was equal at this pixel and so neutral already; leaving it out must not alter the
    // grey.
    QCOMPARE(uchar(FrameOnScreen(*Window)[3 * ((H - 2) * W + 3)]), uchar(176));
    QTest::keyClick(Window.get(), Qt::Key_K, Qt::ControlModifier);

    // The next frame is equal throughout.
    QTest::keyClick(Window.get(), Qt::Key_Right);
    // Only frame 0 of the reference was changed, so frame 1 is 128 in every byte.
    QCOMPARE(FrameOnScreen(*Window), QByteArray(3 * W * H, char(128)));
}

void TMainWindowCompareTest::splitShowsTheFileLeftAndTheReferenceRightOfTheLine()
{
    const QString Reference = Dir.filePath("other_ref.yuv");
    // The reference's frame n is the file's frame n + 5.
    QByteArray Bytes;
    // The shift of 5 makes the two sides differ at every step, so a pixel taken from the wrong
    // side shows up.
    for (int n = 0; n < Frames; ++n)
        Bytes += Clip.FramePlanes(n + 5);
    QVERIFY(WriteBytes(Reference, Bytes));
    QVERIFY(OpenPair(Clip.Path, YUV420, Reference));
    Window->horizontalSlider->setValue(3);

    QTest::keyClick(Window.get(), Qt::Key_R);
    // At frame 3 the reference holds the clip's frame 8. R shows the reference alone, and F the
    // file alone.
    QCOMPARE(FrameOnScreen(*Window), Clip.ExpectedRGB(8));
    QTest::keyClick(Window.get(), Qt::Key_F);
    QCOMPARE(FrameOnScreen(*Window), Clip.ExpectedRGB(3));

    // Asks for the split anew on each call, so it serves after a drag as well. Columns below the
    // split come from the file; the split column and those right of it come from the reference.
    const auto CheckColumns = [this](int n) {
        const int Split = Window->Compared()->Split();
        const QByteArray Shown = FrameOnScreen(*Window), Left = Clip.ExpectedRGB(n), Right = Clip.ExpectedRGB(n + 5);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                // Three bytes a pixel. Rows run in the same order in all three pictures, so it
                // does not matter here that they start at the bottom.
                const int i = 3 * (y * W + x);
                QVERIFY2(Shown.mid(i, 3) == (x < Split ? Left : Right).mid(i, 3),
                         qPrintable(QString("(%1, %2), split at %3").arg(x).arg(y).arg(Split)));
            }
        }
    };
    QTest::keyClick(Window.get(), Qt::Key_S);
    // The line starts in the middle, at column 20.
    QCOMPARE(Window->Compared()->Split(), W / 2);
    CheckColumns(3);

    // Dragged by its handle, the line moves to the pixel edge nearest the pointer.
    QWidget *Handle = Window->Screen->findChild<QWidget *>(QStringLiteral("SplitHandle"));
    // The handle has to be shown before it can be pressed.
    QVERIFY(QTest::qWaitFor([Handle] { return Handle->isVisible(); }));
    const QPoint Grip(Handle->width() / 2, 2);
    QTest::mousePress(Handle, Qt::LeftButton, {}, Grip);
    // A quarter of the view to the left, measured from where the handle was gripped.
    QTest::mouseMove(Handle, Grip - QPoint(Window->Screen->width() / 4, 0));
    QTest::mouseRelease(Handle, Qt::LeftButton, {}, Grip - QPoint(Window->Screen->width() / 4, 0));
    const int Split = Window->Compared()->Split();
    // Where the line ends depends on the size of the view, so the check is only that it went left
    // of 20 and stayed inside the picture.
    QVERIFY2(Split > 0 && Split < W / 2, qPrintable(QString::number(Split)));
    CheckColumns(3);
    // The readout reads the side the pixel is on.
    const QByteArray Ref8 = Clip.FramePlanes(8), File3 = Clip.FramePlanes(3);
    // The two pixels on either side of the line: column Split is the reference's and Split - 1 the
    // file's. In row 0 the luma byte's index is the column itself.
    QCOMPARE(Window->Reader->SamplesAt(Split, 0)->Y, int(uchar(Ref8[Split])));
    QCOMPARE(Window->Reader->SamplesAt(Split - 1, 0)->Y, int(uchar(File3[Split - 1])));
    QTest::keyClick(Window.get(), Qt::Key_Right);
    // The split stays where it was dragged while both sides step on, to the clip's frames 4 and 9.
    CheckColumns(4);
}

// Why is a part of the message expected. An empty name stands for a reference that is never
// written.
void TMainWindowCompareTest::refusedPairsLeaveTheFileShown_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Why");
    QTest::newRow("another size") << "ref_32x24.yuv" << "The two pictures differ in size.";
    QTest::newRow("10-bit") << "ref_10bit.yuv" << "differ in depth";
    QTest::newRow("luma alone") << "ref_gray.yuv" << "luma alone";
    QTest::newRow("4:4:4") << "ref_444.yuv" << "chroma planes differ";
    QTest::newRow("missing") << "" << "cannot be read";
}

void TMainWindowCompareTest::refusedPairsLeaveTheFileShown()
{
    QFETCH(QString, Name);
    QFETCH(QString, Why);
    const QString Reference = Dir.filePath(Name.isEmpty() ? QStringLiteral("none.yuv") : Name);
    // The bytes are the same in each row, and only the name tells what they are. 7680 bytes hold a
    // whole frame of any of these layouts, the largest taking 2880, so the refusal is not for want
    // of data.
    if (!Name.isEmpty())
        QVERIFY(WriteBytes(Reference, QByteArray(W * H * 8, '\x40')));
    StatedParams Given;
    Given.Width = W;
    Given.Height = H;
    Given.Format = YUV420;
    Window->OpenFile(Clip.Path, Given, false);
    // Not frame 0, so a refusal that sent the file back to its start would be noticed.
    Window->horizontalSlider->setValue(2);
    const QString Title = Window->windowTitle();

    Message Said;
    ModalScript Script;
    // Queued before the opening, which does not return until its message has been answered.
    Script.Then(AcceptMessage(&Said));
    Window->OpenReference(Reference);
    QCOMPARE(Script.StepsRun, 1);
    QVERIFY2(Said.Text.contains(Why), qPrintable(Said.Text));
    QVERIFY(!Window->Compared());
    // The title, the frame shown and the hidden panel together show that nothing of the attempt is
    // left.
    QCOMPARE(Window->windowTitle(), Title);
    QCOMPARE(FrameOnScreen(*Window), Clip.ExpectedRGB(2));
    QVERIFY(!Panel()->isVisible());
    // The keys of the comparison do nothing without one.
    QTest::keyClick(Window.get(), Qt::Key_D);
    QCOMPARE(FrameOnScreen(*Window), Clip.ExpectedRGB(2));
}

void TMainWindowCompareTest::aShorterReferenceReadsAsMissingPastItsEnd()
{
    const QString Reference = Dir.filePath("short_ref.yuv");
    // Frames 0 to 9, so 9 is the last with a partner.
    QVERIFY(WriteBytes(Reference, Frames0To(Clip, YUV420, 10)));
    QVERIFY(OpenPair(Clip.Path, YUV420, Reference));
    Window->horizontalSlider->setValue(12);
    QVERIFY(Window->Compared()->ReferenceMissing());
    // A missing partner leaves no numbers at all, not numbers of zero.
    QVERIFY(!Window->Compared()->Measured());
    QVERIFY2(Window->windowTitle().endsWith("(the reference has no frame 12)"), qPrintable(Window->windowTitle()));
    QVERIFY(Panel()->text().startsWith("frame 12: the reference has no such frame (it has 10)"));
    Window->horizontalSlider->setValue(9);
    QVERIFY(Window->Compared()->Measured()->Identical());
    QVERIFY(!Window->windowTitle().contains("no frame"));

    // Cut short while open, once the whole-file comparison has read it (cut while that runs,
    // it says the reading failed): its frames past the cut read as missing, those before as
    // before.
    QVERIFY(QTest::qWaitFor([this] { return Panel()->text().contains("whole file, "); }, 10000));
    // 5 * 1440 + 7 = 7207 bytes: frames 0 to 4 are whole, and the 7 bytes of a sixth must not
    // count as a frame.
    QVERIFY(QFile::resize(Reference, qint64(Clip.FramePlanes(0).size()) * 5 + 7));
    // Crosses the cut in both directions: 5 is the frame begun but not whole, 4 the last whole
    // one, and 12 was already past the end before the cut.
    for (const int n : {7, 5, 4, 12, 0}) {
        Window->horizontalSlider->setValue(n);
        QCOMPARE(Window->Compared()->ReferenceMissing(), n >= 5);
    }
    QTest::keyClick(Window.get(), Qt::Key_End);
    QVERIFY(Window->Compared()->ReferenceMissing());
    // Playback reads both to the end.
    Window->horizontalSlider->setValue(Frames - 6);
    QTest::keyClick(Window.get(), Qt::Key_Space);
    QVERIFY(QTest::qWaitFor([this] { return !Window->PlayTimer->isActive(); }, 5000));
    // Playback goes on to the file's last frame though the reference ended long before.
    QCOMPARE(Window->Compared()->Frame(), Frames - 1);
    QVERIFY(Window->windowTitle().endsWith(QStringLiteral("(the reference has no frame %1)").arg(Frames - 1)));
    QVERIFY(QTest::qWaitFor([this] { return Panel()->text().contains("whole file, "); }, 10000));
}

// The reference starts with three other frames: A finds the offset 3, the file's frame i
// shows with the reference's i + 3 as the view steps, the whole file is compared so, and
// the comma and the period shift the offset by one.
void TMainWindowCompareTest::stepsWithTheReferenceShiftedByTheOffset()
{
    const QString Reference = Dir.filePath("delayed_ref.yuv");
    QByteArray Delayed;
    // Three frames unlike the file's first ones, so that only an offset of 3 lines the two up. The
    // reference has 53 frames in all.
    for (const int n : {49, 30, 20})
        Delayed += EncodeFrame(Clip, n, YUV420);
    QVERIFY(WriteBytes(Reference, Delayed + Frames0To(Clip, YUV420, Frames)));
    QVERIFY(OpenPair(Clip.Path, YUV420, Reference));
    // Unshifted, the file's frame 0 stands against the clip's frame 49.
    QVERIFY(!Window->Compared()->Measured()->Identical());

    QTest::keyClick(Window.get(), Qt::Key_A);
    QCOMPARE(Window->Compared()->Offset(), 3);
    QVERIFY2(Window->windowTitle().endsWith(", the reference shifted by 3 frame(s)"), qPrintable(Window->windowTitle()));
    QVERIFY(Window->Compared()->Measured()->Identical());
    QVERIFY2(Panel()->text().startsWith("frame 0 (the reference's 3): identical"), qPrintable(Panel()->text()));
    QTest::keyClick(Window.get(), Qt::Key_Right);
    QTest::keyClick(Window.get(), Qt::Key_Up);
    // Right goes to 1 and Up ten further, to 11, which pairs with the reference's 14.
    QCOMPARE(Window->Compared()->Frame(), 11);
    QVERIFY(Window->Compared()->Measured()->Identical());
    QTest::keyClick(Window.get(), Qt::Key_End);
    // Frame 49 pairs with 52, the reference's last, so at offset 3 every frame of the file has a
    // partner.
    QVERIFY(Window->Compared()->Measured()->Identical());
    QTest::keyClick(Window.get(), Qt::Key_R);
    // The reference alone, at its frame 52, is the clip's frame 49.
    QCOMPARE(FrameOnScreen(*Window), Clip.ExpectedRGB(Frames - 1));
    QVERIFY(QTest::qWaitFor([this] { return Panel()->text().contains("whole file, 50 frames: identical"); }, 10000));

    // One more: the file's last frame has no partner, and no pair is identical; back past 0,
    // the first has none.
    QTest::keyClick(Window.get(), Qt::Key_Period);
    QCOMPARE(Window->Compared()->Offset(), 4);
    // 49 + 4 = 53, one past the reference's last index of 52. That leaves the file's frames 0 to
    // 48 with partners, the 49 counted below.
    QVERIFY(Window->Compared()->ReferenceMissing());
    QVERIFY2(Window->windowTitle().endsWith("(the reference has no frame 53)"), qPrintable(Window->windowTitle()));
    QVERIFY2(Panel()->text().startsWith("frame 49 (the reference's 53): the reference has no such frame (it has 53)"),
             qPrintable(Panel()->text()));
    QVERIFY(QTest::qWaitFor([this] { return Panel()->text().contains("whole file, 49 frames: 0 identical"); }, 10000));
    for (int Step = 0; Step < 4; ++Step)
        QTest::keyClick(Window.get(), Qt::Key_Comma);
    // Four steps back from 4; at 0 the title no longer speaks of a shift.
    QCOMPARE(Window->Compared()->Offset(), 0);
    QVERIFY(!Window->windowTitle().contains("shifted"));
    QTest::keyClick(Window.get(), Qt::Key_Comma);
    // At offset -1 the file's frame 0 would need the reference's frame -1.
    Window->horizontalSlider->setValue(0);
    QVERIFY(Window->Compared()->ReferenceMissing());
    QVERIFY2(Window->windowTitle().endsWith("(the reference has no frame -1)"), qPrintable(Window->windowTitle()));
}

// It opens as a regular file with no frames, and the whole-file comparison's read of it
// fails: the process's memory, whose first page is never mapped.
void TMainWindowCompareTest::aReferenceThatCannotBeReadIsSaidBelow()
{
    // Opening still succeeds without a dialog: the failure comes up in the background and is told
    // in the panel. The path exists on Linux only.
    QVERIFY(OpenPair(Clip.Path, YUV420, QStringLiteral("/proc/self/mem")));
    const QString Said = QStringLiteral("whole file: Reading /proc/self/mem failed after 0 frame(s).");
    QVERIFY2(QTest::qWaitFor([&] { return Panel()->text().endsWith(Said); }, 10000), qPrintable(Panel()->text()));
}

void TMainWindowCompareTest::droppedWithShiftTheFileBecomesTheReference()
{
    StatedParams Given;
    Given.Width = W;
    Given.Height = H;
    Given.Format = YUV420;
    Window->OpenFile(Clip.Path, Given, false);
    const QString Reference = Dir.filePath("dropped_ref.yuv");
    QVERIFY(WriteBytes(Reference, Frames0To(Clip, YUV420, Frames)));
    // The drag events only point to the data and do not own it, so it is kept until both have been
    // delivered and deleted at the end.
    auto *Data = new QMimeData;
    Data->setUrls({QUrl::fromLocalFile(Reference)});
    const QPoint At = Window->rect().center();
    // The enter event goes first, as in a real drag, and Shift is held in both; it is what makes
    // the dropped file a reference.
    QDragEnterEvent Enter(At, Qt::CopyAction, Data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(Window.get(), &Enter);
    QDropEvent Drop(QPointF(At), Qt::CopyAction, Data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(Window.get(), &Drop);
    QVERIFY(Drop.isAccepted());
    // The drop may be accepted before the file is opened, so the comparison is waited for.
    QVERIFY(QTest::qWaitFor([this] { return Window->Compared() != nullptr; }));
    QCOMPARE(Window->Compared()->Reference.Path(), Reference);
    QVERIFY(Window->Compared()->Measured()->Identical());
    QCOMPARE(FrameOnScreen(*Window), QByteArray(3 * W * H, char(128)));
    delete Data;
}

void TMainWindowCompareTest::askedForByCtrlRItIsReadWithItsOwnHeader()
{
    // An NV12 file against a planar Y4M reference of the same samples.
    const QString File = Dir.filePath("pairs.yuv"), Reference = Dir.filePath("planar.y4m");
    // NV12 interleaves U and V where the reference keeps them in planes of their own, so the bytes
    // of the two files differ though the samples agree.
    WriteClipAs(Clip, File, NV12);
    QVERIFY(WriteBytes(Reference, Y4MBytes(Clip, YUV420, "YUV4MPEG2 W40 H24 F25:1 C420jpeg\n", {"FRAME\n"})));
    StatedParams Given;
    Given.Width = W;
    Given.Height = H;
    Given.Format = NV12;
    Window->OpenFile(File, Given, false);
    // The answer to the file dialog, set before the key that asks for it.
    Window->OpenAnswer = Reference;
    QTest::keyClick(Window.get(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(Window->Compared());
    // The layout comes from the reference's header and not from the NV12 given for the file.
    QCOMPARE(Window->Compared()->Reference.Layout().Format, int(YUV420));
    for (int n = 0; n < 3; ++n) {
        QVERIFY(Window->Compared()->Measured()->Identical());
        QCOMPARE(FrameOnScreen(*Window), QByteArray(3 * W * H, char(128)));
        QTest::keyClick(Window.get(), Qt::Key_Right);
    }
    QTest::keyClick(Window.get(), Qt::Key_R);
    // The loop stepped three times from frame 0, so frame 3 is showing.
    QCOMPARE(FrameOnScreen(*Window), Clip.ExpectedRGB(3));
}

void TMainWindowCompareTest::aNewPictureOfTheFileKeepsOrClosesTheReference()
{
    // One reference follows the file's parameters, the other states its size by its name.
    const QString Follows = Dir.filePath("follows.yuv"), Stated = Dir.filePath("stated_40x24.yuv");
    QVERIFY(WriteBytes(Follows, Frames0To(Clip, YUV420, Frames)));
    QVERIFY(WriteBytes(Stated, Frames0To(Clip, YUV420, Frames)));
    // Answers the parameters dialog with a new width and tells whether exactly that one dialog
    // came up.
    const auto Reparameter = [this](int NewW) {
        ModalScript Script;
        Script.Then(AcceptParams(NewW, H, YUV420, 25));
        QTest::mouseClick(Window->SettingsButton, Qt::LeftButton);
        return Script.StepsRun == 1;
    };

    QVERIFY(OpenPair(Clip.Path, YUV420, Follows));
    QVERIFY(Reparameter(20));
    QVERIFY(Window->Compared());
    // At width 20 a frame takes 720 bytes and the same data reads as twice as many frames. Both
    // files are cut up alike, so they stay identical.
    QCOMPARE(Window->Compared()->Reference.Layout().Width, 20);
    QVERIFY(Window->Compared()->Measured()->Identical());
    QVERIFY(QTest::qWaitFor([this] { return Panel()->text().contains("identical"); }));

    // Opens the file anew at width 40, which undoes the change to 20 made above.
    QVERIFY(OpenPair(Clip.Path, YUV420, Stated));
    Message Said;
    ModalScript Script;
    // Two dialogs in a row: the parameters, then the message that the reference was closed. Its
    // name holds it to 40 while the file goes to 20.
    Script.Then(AcceptParams(20, H, YUV420, 25)).Then(AcceptMessage(&Said));
    QTest::mouseClick(Window->SettingsButton, Qt::LeftButton);
    QCOMPARE(Script.StepsRun, 2);
    QVERIFY2(Said.Text.contains("stated_40x24.yuv was closed: The two pictures differ in size."), qPrintable(Said.Text));
    QVERIFY(!Window->Compared());
    QVERIFY(!Panel()->isVisible());
    QVERIFY(!Window->windowTitle().contains("compared"));
    QTest::keyClick(Window.get(), Qt::Key_Right);
    // With the reference gone the file still steps: from its first frame to frame 1.
    QCOMPARE(Window->Reader->GetCurrentFrame(), 1);
}

// The moc output has to follow the class, which is declared in this source file.
QTEST_MAIN(TMainWindowCompareTest)
#include "tst_mainwindow_compare.moc"
