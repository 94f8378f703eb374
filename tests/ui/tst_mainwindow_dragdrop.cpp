/*
 * Sends synthetic drag-enter and drop events to a real main window and checks what it opens or
 * leaves alone. Each test builds mime data, queues the expected parameters dialog in a
 * ModalScript, drops through DropOn, then compares the title and the drawn frame with a clip
 * written beforehand. The refusal test runs the same path with a picture already open and expects
 * nothing to change.
 */
#include "mainwindowharness.h"

#include "input/filepath.h"
#include "yuvreader.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cstdio>

namespace {

// What the window said to a drag that entered it and then dropped there.
struct DropOutcome
{
    bool EnterAccepted = false;
    bool DropAccepted = false;
};

// Data stays the caller's and must outlive both calls, since the events hold only the pointer.
// sendEvent delivers at once, so both events can live on the stack and be read afterwards. The
// drop is sent even when the enter was refused, so a refusal test gets both answers.
DropOutcome DropOn(TMainWindow &Window, QMimeData *Data)
{
    const QPoint At = Window.rect().center();
    QDragEnterEvent Enter(At, Qt::CopyAction, Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Window, &Enter);
    QDropEvent Drop(QPointF(At), Qt::CopyAction, Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Window, &Drop);
    return {Enter.isAccepted(), Drop.isAccepted()};
}

// The caller owns the result; the tests hold it in a QScopedPointer.
QMimeData *UrlsData(const QList<QUrl> &Urls)
{
    auto *Data = new QMimeData;
    Data->setUrls(Urls);
    return Data;
}

} // namespace

// Files dropped on the window: one local file opens as from the command line, the first
// of several, and anything else is refused without a word.
class TMainWindowDragDropTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void localFileOpensWithTheParametersDialog();
    void firstOfSeveralOpens();
    void nameThatIsNotUtf8Opens();
    void otherDropsAreRefusedQuietly_data();
    void otherDropsAreRefusedQuietly();

private:
    QTemporaryDir Dir;
    TestClip First;
    TestClip Second;
};

void TMainWindowDragDropTest::initTestCase()
{
    QVERIFY(Dir.isValid());
    // The two clips differ in size, layout and frame count, so opening the wrong one shows. The
    // space in this name also has to survive the trip through a URL.
    First = WriteClip(Dir.filePath("first clip.yuv"), 64, 48, YUV420, 4);
    Second = WriteClip(Dir.filePath("second.yuv"), 32, 16, YUV444, 2);
}

void TMainWindowDragDropTest::init()
{
    // Runs before every test and every data row, so parameters accepted in one do not carry over
    // to the next.
    ClearStoredSettings();
}

void TMainWindowDragDropTest::localFileOpensWithTheParametersDialog()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(Window.acceptDrops());
    ModalScript Script;
    Script.Then(AcceptParams(64, 48, YUV420, 25));
    QScopedPointer<QMimeData> Data(UrlsData({QUrl::fromLocalFile(First.Path)}));
    const DropOutcome Outcome = DropOn(Window, Data.get());
    QVERIFY(Outcome.EnterAccepted);
    QVERIFY(Outcome.DropAccepted);
    // Polls with the event loop running, so the dialog may also come after the drop has returned.
    QTRY_COMPARE(Script.StepsRun, 1);
    QCOMPARE(Script.Unexpected, QStringList());
    QCOMPARE(Window.windowTitle(), "Ostrel YUV Player - " + First.Path);
    QCOMPARE(Window.Reader->GetFrameCount(), 4);
    // 25 frames per second gives 1000 / 25 = 40 ms.
    QCOMPARE(Window.PlayTimer->interval(), 40);
    QCOMPARE(FrameOnScreen(Window), First.ExpectedRGB(0));
}

void TMainWindowDragDropTest::firstOfSeveralOpens()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    ModalScript Script;
    Script.Then(AcceptParams(32, 16, YUV444, 30));
    // Second is listed before First, so "first" means the order in the drop, not the order of
    // writing.
    QScopedPointer<QMimeData> Data(
        UrlsData({QUrl::fromLocalFile(Second.Path), QUrl::fromLocalFile(First.Path)}));
    QVERIFY(DropOn(Window, Data.get()).DropAccepted);
    QTRY_COMPARE(Script.StepsRun, 1);
    QCOMPARE(Window.windowTitle(), "Ostrel YUV Player - " + Second.Path);
    QCOMPARE(FrameOnScreen(Window), Second.ExpectedRGB(0));
}

// A file manager hands over such a name percent-encoded; its bytes must reach the file system.
void TMainWindowDragDropTest::nameThatIsNotUtf8Opens()
{
    const TestClip Clip = WriteClip(Dir.filePath("latin1.yuv"), 64, 48, YUV420, 2);
    // A lone E9 byte before the dot is not valid UTF-8, so the name is built as bytes and the
    // rename goes through std::rename instead of a QString.
    const QByteArray Name = QFile::encodeName(Dir.path()) + "/caf\xE9.yuv";
    QCOMPARE(std::rename(QFile::encodeName(Clip.Path).constData(), Name.constData()), 0);

    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    ModalScript Script;
    Script.Then(AcceptParams(64, 48, YUV420, 30));
    // Slashes are kept and E9 becomes %E9, so the URL ends in /caf%E9.yuv.
    QScopedPointer<QMimeData> Data(UrlsData({QUrl("file://" + QString::fromLatin1(Name.toPercentEncoding("/")))}));
    QVERIFY(DropOn(Window, Data.get()).DropAccepted);
    QTRY_COMPARE(Script.StepsRun, 1);
    QVERIFY(Window.Reader->IsOpen());
    QCOMPARE(Window.windowTitle(), "Ostrel YUV Player - " + ReadablePath(PathFromBytes(Name)));
    QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(0));
}

void TMainWindowDragDropTest::otherDropsAreRefusedQuietly_data()
{
    QTest::addColumn<QString>("Kind");
    QTest::newRow("web address") << "web";
    QTest::newRow("file on another host") << "remote";
    QTest::newRow("web address before a local file") << "web first";
    QTest::newRow("plain text naming a file") << "text";
    QTest::newRow("no addresses") << "empty";
}

void TMainWindowDragDropTest::otherDropsAreRefusedQuietly()
{
    QFETCH(QString, Kind);
    QScopedPointer<QMimeData> Data(new QMimeData);
    if (Kind == "web")
        Data->setUrls({QUrl("https://example.org/clip.yuv")});
    else if (Kind == "remote")
        Data->setUrls({QUrl("file://elsewhere.example.org/clips/clip.yuv")});
    else if (Kind == "web first")
        Data->setUrls({QUrl("https://example.org/clip.yuv"), QUrl::fromLocalFile(First.Path)});
    else if (Kind == "text")
        Data->setText(First.Path);
    else
        Data->setUrls({});

    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    // An open picture gives the refusal something to disturb.
    QVERIFY(OpenAccepted(Window, Second.Path, 32, 16, YUV444, 30));
    const QString Title = Window.windowTitle();
    // Created after the open, so it counts only what the drop causes.
    QSignalSpy Params(Window.Reader, &TYUVReader::NewPictureParams);
    // Has no steps: no dialog is expected.
    ModalScript Script;
    const DropOutcome Outcome = DropOn(Window, Data.get());
    QVERIFY(!Outcome.EnterAccepted);
    QVERIFY(!Outcome.DropAccepted);
    // Leaves time for a late dialog or open to show up before the checks.
    QTest::qWait(100);
    QCOMPARE(Script.Unexpected, QStringList());
    QCOMPARE(Params.count(), 0);
    QCOMPARE(Window.windowTitle(), Title);
    QCOMPARE(FrameOnScreen(Window), Second.ExpectedRGB(0));
}

QTEST_MAIN(TMainWindowDragDropTest)
#include "tst_mainwindow_dragdrop.moc"
