#include "mainwindowharness.h"

#include "actingasuser.h"
#include "activelabel.h"
#include "picturefile.h"
#include "oglwidget.h"
#include "paramdialog.h"
#include "yuvreader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <iterator>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

namespace {

QByteArray Native(const QString &Path)
{
    return QFile::encodeName(Path);
}

QByteArray ReadAll(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

QStringList Entries(const QString &Folder)
{
    return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

bool IsFifo(const QString &Path)
{
    struct stat Info {};
    return stat(Native(Path).constData(), &Info) == 0 && S_ISFIFO(Info.st_mode);
}

// QTemporaryDir makes its folders for their owner alone; an ordinary user must reach the
// clips and the targets so that only the permissions a test sets on purpose refuse it.
bool OpenToAll(const QString &Folder)
{
    return QFile::setPermissions(Folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                             | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

bool ReachableByUser(const QString &Folder)
{
    ActingAsUser User;
    return access(Native(Folder).constData(), X_OK) == 0;
}

// Frees whoever blocks opening a named pipe, by opening both ends without blocking after a
// few seconds; Freed() then tells that it had to. Does nothing when dropped before that.
class PipeWatch
{
public:
    explicit PipeWatch(const QString &Path)
        : Name(Native(Path))
        , OldPipeHandler(std::signal(SIGPIPE, SIG_IGN))
        , Watcher([this] { Watch(); })
    {
    }
    ~PipeWatch()
    {
        {
            std::lock_guard<std::mutex> Lock(Mutex);
            Done = true;
        }
        Finished.notify_one();
        Watcher.join();
        std::signal(SIGPIPE, OldPipeHandler);
    }
    PipeWatch(const PipeWatch &) = delete;
    PipeWatch &operator=(const PipeWatch &) = delete;

    bool Freed() const { return WasFreed; }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> Lock(Mutex);
        if (Finished.wait_for(Lock, std::chrono::seconds(3), [this] { return Done; }))
            return;
        WasFreed = true;
        const int ReadEnd = open(Name.constData(), O_RDONLY | O_NONBLOCK);
        const int WriteEnd = open(Name.constData(), O_WRONLY | O_NONBLOCK);
        for (const int End : {WriteEnd, ReadEnd})
            if (End >= 0)
                close(End);
    }

    QByteArray Name;
    void (*OldPipeHandler)(int);
    std::mutex Mutex;
    std::condition_variable Finished;
    bool Done = false;
    std::atomic<bool> WasFreed{false};
    std::thread Watcher;
};

// A file system of 64 KiB mounted on a folder: smaller than one saved frame, so it fills up
// while the frame is written, as a full disk does.
class SmallDevice
{
public:
    explicit SmallDevice(const QString &Folder)
        : Where(Native(Folder))
    {
        Mounted = mount("tmpfs", Where.constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDevice()
    {
        if (Mounted)
            umount2(Where.constData(), MNT_DETACH);
    }
    SmallDevice(const SmallDevice &) = delete;
    SmallDevice &operator=(const SmallDevice &) = delete;

    bool Mounted = false;

private:
    QByteArray Where;
};

// What disagrees among the frame label, the slider, the frame source, the picture and the
// transport buttons; empty when they all tell the same story.
QString Disagreement(const TMainWindow &Window, const TestClip &Clip)
{
    const int Frame = Window.horizontalSlider->value();
    const QString Label = QString::number(Frame) + '/' + QString::number(Window.horizontalSlider->maximum());
    if (Window.FrameNumLabel->text() != Label)
        return "the label says " + Window.FrameNumLabel->text() + ", the slider " + Label;
    if (Window.Reader->GetCurrentFrame() != Frame)
        return QString("the frame source is at %1, the slider at %2").arg(Window.Reader->GetCurrentFrame()).arg(Frame);
    const PlaneMask Mask{Window.YCheckBox->isChecked(), Window.UCheckBox->isChecked(), Window.VCheckBox->isChecked()};
    if (FrameOnScreen(Window) != Clip.ExpectedRGB(Frame, Mask))
        return QString("the picture is not frame %1 with the planes checked").arg(Frame);
    const bool Playing = Window.PlayTimer->isActive();
    for (const QPushButton *Button : {Window.PlayButton, Window.NextButton, Window.PrevButton})
        if (Button->isEnabled() == Playing)
            return Button->objectName() + (Playing ? " is enabled while playing" : " is disabled while stopped");
    if (!Window.StopButton->isEnabled())
        return "StopButton is disabled";
    return {};
}

// A step that closes the main window under the modal widget, as the end of a session does,
// then lets Answer deal with the widget.
ModalScript::Step CloseWindowThen(TMainWindow &Window, ModalScript::Step Answer)
{
    return [&Window, Answer](QWidget *Modal) {
        QVERIFY(Window.close());
        QVERIFY(!Window.isVisible());
        Answer(Modal);
    };
}

ModalScript::Step CancelFileDialog()
{
    return [](QWidget *W) {
        auto *Dialog = qobject_cast<QFileDialog *>(W);
        QVERIFY2(Dialog, qPrintable("not a file dialog: " + W->windowTitle()));
        Dialog->reject();
    };
}

} // namespace

class TMainWindowBadInputTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void damagedSettingsFile_data();
    void damagedSettingsFile();
    void failedExport_data();
    void failedExport();
    void keyStormDuringPlayback();
    void closeWhilePlaying();
    void closeUnderModalWidget_data();
    void closeUnderModalWidget();

private:
    QTemporaryDir Dir;
};

void TMainWindowBadInputTest::initTestCase()
{
    QVERIFY(Dir.isValid());
    QVERIFY(OpenToAll(Dir.path()));
    // The settings rows write garbage into the store: never into the user's own.
    QVERIFY(!qEnvironmentVariable("XDG_CONFIG_HOME").isEmpty());
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QCOMPARE(mkfifo(Native(Dir.filePath("pipe.yuv")).constData(), 0644), 0);
}

void TMainWindowBadInputTest::init()
{
    // The stores of earlier windows live on and share this file within the process: what
    // they still mean to write goes out now, not in the middle of the next test.
    QCoreApplication::sendPostedEvents();
    QDir(StoredSettingsPath()).removeRecursively();
    QFile::remove(StoredSettingsPath());
    ClearStoredSettings();
}

void TMainWindowBadInputTest::damagedSettingsFile_data()
{
    QTest::addColumn<QString>("Kind");
    QTest::addColumn<QByteArray>("Content");
    // Width, height, frame rate and layout as the parameters dialog first shows them.
    QTest::addColumn<QStringList>("Presets");
    QTest::addColumn<bool>("OkRefused");

    const QStringList Defaults{"176", "144", "30", "YUV 420"};
    // A value that is not a whole int reads as 0: the first size, the lowest frame rate.
    const QStringList Zeros{"176", "144", "1", "YUV 420"};
    std::mt19937 Random(7);
    QByteArray Binary(4096, '\0');
    for (char &Byte : Binary)
        Byte = char(Random());
    const QByteArray Stored("[Params]\nWidth=1\nHeight=1\nFPS=25\nYUVFormat=0\nLastFilePath=/nowhere/x.yuv\n"
                            "\n[Help]\nHost=help.example\n");

    QTest::newRow("garbage text") << "file" << QByteArray("}{ not settings\n[[[\n=\n==\n[Params\nWidth==3\n\\\\\\\n")
                                  << Defaults << false;
    QTest::newRow("binary bytes") << "file" << Binary << Defaults << false;
    const char Nuls[] = "[Params]\nWidth=\0\0\1\nFPS=\0\n\0\0\0\0";
    QTest::newRow("NUL bytes") << "file" << QByteArray(Nuls, sizeof Nuls - 1) << Zeros << false;
    QTest::newRow("lists for every key")
        << "file" << QByteArray("[Params]\nWidth=1, 2\nHeight=3, 4\nFPS=25, 50\nYUVFormat=1, 2\nLastFilePath=/a, /b\n")
        << Zeros << false;
    // Read as 64-bit numbers and cut to int: 2^32 + 1 is index 1, 2^32 + 30 is 30 frames per
    // second, and the largest 64-bit number is index -1, no layout, which reads as YUV 420.
    QTest::newRow("numbers past int")
        << "file"
        << QByteArray("[Params]\nWidth=4294967297\nHeight=99999999999999999999\nFPS=4294967326\n"
                      "YUVFormat=9223372036854775807\nLastFilePath=4294967296\n")
        << QStringList{"320", "144", "30", ""} << false;
    QTest::newRow("negative numbers")
        << "file" << QByteArray("[Params]\nWidth=-1\nHeight=-2147483648\nFPS=-30\nYUVFormat=-1\n")
        << QStringList{"", "", "1", ""} << true;
    QTest::newRow("text for every key")
        << "file"
        << "[Params]\nWidth=wide\nHeight=tall\nFPS=29.97\nYUVFormat=nv12\nLastFilePath=" + QByteArray(100000, 'x') + "\n"
        << Zeros << false;
    QTest::newRow("Qt value blobs")
        << "file"
        << QByteArray("[Params]\nWidth=@Rect(1 2 3 4)\nHeight=@Size(5 6)\nFPS=@Point(7 8)\n"
                      "YUVFormat=\"@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x5QRect)\"\nLastFilePath=@ByteArray(\\0\\xff\\0)\n")
        << Zeros << false;
    // A stored list that claims 2^31 items: the reader asks for 64 GiB before it finds the
    // data missing; a refused allocation must leave the value unread, not end the program.
    QTest::newRow("a list of 2^31 values")
        << "file" << QByteArray("[Params]\nWidth=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n") << Defaults << false;
    QTest::newRow("last path a named pipe")
        << "file" << "[Params]\nLastFilePath=" + Native(Dir.filePath("pipe.yuv")) + "\n" << Defaults << false;
    QTest::newRow("a folder in its place") << "folder" << QByteArray() << Defaults << false;
    QTest::newRow("no right to read it") << "unreadable" << Stored << Defaults << false;
    QTest::newRow("no right to write it") << "unwritable" << Stored << QStringList{"320", "240", "25", "YUV 420"}
                                          << false;
}

// Whatever the store holds, the window starts, opens a clip through the real open dialog with
// presets it can use, never hands the frame source a zero size, and writes the store only
// where it may, leaving a file it cannot write as it was.
void TMainWindowBadInputTest::damagedSettingsFile()
{
    QFETCH(QString, Kind);
    QFETCH(QByteArray, Content);
    QFETCH(QStringList, Presets);
    QFETCH(bool, OkRefused);

    const QString Stored = StoredSettingsPath();
    const QString StoreFolder = QFileInfo(Stored).path();
    QVERIFY(QDir().mkpath(StoreFolder));
    if (Kind == "folder")
        QVERIFY(QDir().mkdir(Stored));
    else
        QVERIFY(WriteBytes(Stored, Content));
    // The user's own folder, with a file left by a run as root, or one made read-only.
    const bool AsUser = Kind == "unreadable" || Kind == "unwritable";
    if (AsUser) {
        QVERIFY(ActingAsUser::HandOver(Native(StoreFolder)));
        if (Kind == "unwritable")
            QVERIFY(ActingAsUser::HandOver(Native(Stored)));
        QVERIFY(QFile::setPermissions(Stored, Kind == "unwritable" ? QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther
                                                                   : QFile::Permissions()));
        if (!ReachableByUser(StoreFolder) || !ReachableByUser(Dir.path()))
            QSKIP("an ordinary user cannot reach the settings folder or the clips here");
    }
    const QStringList StoreEntries = Entries(StoreFolder);
    const QFile::Permissions StorePermissions = QFile::permissions(Stored);

    const int W = Presets.at(0).isEmpty() ? 176 : Presets.at(0).toInt();
    const int H = Presets.at(1).isEmpty() ? 144 : Presets.at(1).toInt();
    const TestClip Clip = WriteClip(Dir.filePath("settings.yuv"), W, H, YUV420, 3);

    std::optional<ActingAsUser> User;
    if (AsUser)
        User.emplace();
    TMainWindow Window;
    User.reset();
    QVERIFY(ShowAndWait(Window));
    QSignalSpy Params(Window.Reader, &TYUVReader::NewPictureParams);

    QStringList Shown;
    bool Refused = false;
    ModalScript Script;
    Script.Then([&Clip](QWidget *W) {
        auto *Dialog = qobject_cast<QFileDialog *>(W);
        QVERIFY2(Dialog, qPrintable("not the open dialog: " + W->windowTitle()));
        QVERIFY(ChooseFile(Dialog, Clip.Path));
        QMetaObject::invokeMethod(Dialog, "accept");
    });
    Script.Then([&Shown, &Refused](QWidget *W) {
        auto *Dialog = qobject_cast<TParamDialog *>(W);
        QVERIFY2(Dialog, qPrintable("not the parameters dialog: " + W->windowTitle()));
        Shown = QStringList{Dialog->WidthComboBox->currentText(), Dialog->HeightComboBox->currentText(),
                            QString::number(Dialog->FPSSpinBox->value()), Dialog->comboBox->currentText()};
        Dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
        Refused = Dialog->isVisible();
        if (!Refused)
            return;
        // The user then picks a size from the list.
        for (QComboBox *Combo : {Dialog->WidthComboBox, Dialog->HeightComboBox})
            if (Combo->currentText().isEmpty())
                Combo->setCurrentIndex(0);
        Dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    {
        const PipeWatch Watch(Dir.filePath("pipe.yuv"));
        if (AsUser)
            User.emplace();
        QTest::mouseClick(Window.OpenButton, Qt::LeftButton);
        User.reset();
        QVERIFY2(!Watch.Freed(), "the open command blocked on a named pipe");
    }

    QCOMPARE(Script.Unexpected, QStringList());
    QCOMPARE(Script.StepsRun, 2);
    QCOMPARE(Shown, Presets);
    QCOMPARE(Refused, OkRefused);
    QCOMPARE(Params.count(), 1);
    QCOMPARE(Params.at(0), QVariantList({W, H, 2}));
    QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(0));
    QTest::keyClick(&Window, Qt::Key_Right);
    QCOMPARE(Window.FrameNumLabel->text(), QString("1/2"));
    QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(1));

    QCOMPARE(Entries(StoreFolder), StoreEntries);
    if (Kind == "file") {
        const QVariantMap OnDisk = StoredSettingsOnDisk();
        QCOMPARE(OnDisk.value("Params/Width").toInt(), Window.ParamDialog->WidthComboBox->currentIndex());
        QCOMPARE(OnDisk.value("Params/Height").toInt(), Window.ParamDialog->HeightComboBox->currentIndex());
        QCOMPARE(OnDisk.value("Params/FPS").toInt(), Presets.at(2).toInt());
        QCOMPARE(OnDisk.value("Params/YUVFormat").toInt(), Window.ParamDialog->comboBox->currentIndex());
        QCOMPARE(OnDisk.value("Params/LastFilePath").toString(), Clip.Path);
    } else if (Kind == "folder") {
        QVERIFY(QFileInfo(Stored).isDir());
    } else {
        QCOMPARE(QFile::permissions(Stored), StorePermissions);
        QVERIFY(QFile::setPermissions(Stored, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(ReadAll(Stored), Content);
    }
}

void TMainWindowBadInputTest::failedExport_data()
{
    QTest::addColumn<QString>("Kind");
    QTest::addColumn<QString>("Message");

    const QString Open = "Unable to open file for saving: ";
    const QString Write = "Unable to write file: ";
    QTest::newRow("new name in a read-only folder") << "read-only folder" << Open;
    QTest::newRow("read-only file") << "read-only file" << Open;
    QTest::newRow("named pipe") << "pipe" << Open;
    QTest::newRow("device") << "device" << Open;
    QTest::newRow("folder part is a file") << "file as folder" << Open;
    QTest::newRow("full device, new name") << "full" << Write;
    QTest::newRow("full device, existing file") << "full, existing" << Write;
}

// The export refuses or fails with its message, leaves no partial or temporary file and an
// existing file as it was, and the window saves and steps normally afterwards.
void TMainWindowBadInputTest::failedExport()
{
    QFETCH(QString, Kind);
    QFETCH(QString, Message);

    QTemporaryDir Here;
    QVERIFY(Here.isValid());
    QVERIFY(OpenToAll(Here.path()));
    const QByteArray Old("an older picture");
    QString Folder = Here.path();
    QString Target = Here.filePath("frame.bmp");
    QString KeptFile;
    bool AsUser = false;
    std::optional<SmallDevice> Device;
    if (Kind == "read-only folder") {
        Folder = Here.filePath("closed");
        QVERIFY(QDir(Here.path()).mkdir("closed"));
        QVERIFY(ActingAsUser::HandOver(Native(Folder)));
        QVERIFY(QFile::setPermissions(Folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        Target = Folder + "/frame.bmp";
        AsUser = true;
    } else if (Kind == "read-only file") {
        KeptFile = Target;
        QVERIFY(WriteBytes(Target, Old));
        QVERIFY(ActingAsUser::HandOver(Native(Here.path())) && ActingAsUser::HandOver(Native(Target)));
        QVERIFY(QFile::setPermissions(Target, QFile::ReadOwner | QFile::ReadOther));
        AsUser = true;
    } else if (Kind == "pipe") {
        QCOMPARE(mkfifo(Native(Target).constData(), 0644), 0);
    } else if (Kind == "device") {
        Folder.clear();
        Target = "/dev/full";
    } else if (Kind == "file as folder") {
        KeptFile = Here.filePath("notes.txt");
        QVERIFY(WriteBytes(KeptFile, Old));
        Target = KeptFile + "/frame.bmp";
    } else {
        Folder = Here.filePath("small");
        QVERIFY(QDir(Here.path()).mkdir("small"));
        Device.emplace(Folder);
        if (!Device->Mounted)
            QSKIP("no right to mount a small file system here");
        Target = Folder + "/frame.bmp";
        if (Kind == "full, existing") {
            KeptFile = Target;
            QVERIFY(WriteBytes(Target, Old));
        }
    }
    if (AsUser && !ReachableByUser(Here.path()))
        QSKIP("an ordinary user cannot reach the temporary folder here");
    const QStringList Before = Entries(Folder);

    const TestClip Clip = WriteClip(Dir.filePath("export.yuv"), 176, 144, YUV420, 5);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 176, 144, YUV420, 30));
    Window.horizontalSlider->setValue(2);
    Window.SaveAnswer = Target;

    struct Message Shown;
    ModalScript Script;
    Script.Then(AcceptMessage(&Shown));
    {
        std::optional<PipeWatch> Watch;
        if (Kind == "pipe")
            Watch.emplace(Target);
        std::optional<ActingAsUser> User;
        if (AsUser)
            User.emplace();
        QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);
        User.reset();
        QVERIFY2(!Watch || !Watch->Freed(), "the export blocked on a named pipe");
    }

    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Script.Unexpected, QStringList());
    QCOMPARE(Shown.Title, QString("Error"));
    QCOMPARE(Shown.Text, Message + Target);
    if (!Folder.isEmpty())
        QCOMPARE(Entries(Folder), Before);
    if (!KeptFile.isEmpty())
        QCOMPARE(ReadAll(KeptFile), Old);
    if (Kind == "pipe")
        QVERIFY(IsFifo(Target));
    if (Kind == "device")
        QVERIFY(QFileInfo(Target).exists() && !QFileInfo(Target).isFile());

    // Still working: a save to a good place holds the frame, and the keys step on.
    Window.SaveAnswer = Here.filePath("good.bmp");
    QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);
    QCOMPARE(Script.Unexpected, QStringList());
    const QByteArray RGB = Clip.ExpectedRGB(2);
    QCOMPARE(ReadAll(Window.SaveAnswer), EncodeBMP(reinterpret_cast<const unsigned char *>(RGB.constData()), 176, 144));
    QTest::keyClick(&Window, Qt::Key_Right);
    QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(3));
}

// Hundreds of the window's keys, with and without modifiers and mixed with others it does
// not use, while the clock ticks in between: after every key the label, the slider, the
// frame source, the picture and the transport buttons agree.
void TMainWindowBadInputTest::keyStormDuringPlayback()
{
    const TestClip Clip = WriteClip(Dir.filePath("storm.yuv"), 64, 48, YUV420, 600);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 64, 48, YUV420, 250));
    QSignalSpy Ticks(Window.PlayTimer, &QTimer::timeout);
    QTest::mouseClick(Window.PlayButton, Qt::LeftButton);
    QVERIFY(Window.PlayTimer->isActive());

    const Qt::Key Keys[] = {Qt::Key_Left,  Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,   Qt::Key_PageUp,
                            Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,  Qt::Key_Space,  Qt::Key_Y,
                            Qt::Key_U,     Qt::Key_V,     Qt::Key_K,      Qt::Key_A,      Qt::Key_Escape,
                            Qt::Key_Return, Qt::Key_Tab,  Qt::Key_F1,     Qt::Key_Delete};
    const Qt::KeyboardModifiers Modifiers[] = {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier,
                                               Qt::ControlModifier, Qt::AltModifier, Qt::KeypadModifier};
    std::mt19937 Random(2024);
    int PlayingSeen = 0;
    int StoppedSeen = 0;
    for (int Press = 0; Press < 300; ++Press) {
        const Qt::Key Key = Keys[Random() % std::size(Keys)];
        const Qt::KeyboardModifiers Held = Modifiers[Random() % std::size(Modifiers)];
        QTest::keyClick(&Window, Key, Held);
        QString Wrong = Disagreement(Window, Clip);
        QVERIFY2(Wrong.isEmpty(), qPrintable(QString("key %1 (%2): %3").arg(Press).arg(int(Key), 0, 16).arg(Wrong)));
        if (Press % 5 == 4 && Window.PlayTimer->isActive()) {
            // Some ticks between the keys, each moving the frame on.
            const int Until = Ticks.count() + 1 + int(Random() % 3);
            QTRY_VERIFY(Ticks.count() >= Until || !Window.PlayTimer->isActive());
            Wrong = Disagreement(Window, Clip);
            QVERIFY2(Wrong.isEmpty(), qPrintable(QString("ticks after key %1: %2").arg(Press).arg(Wrong)));
        }
        ++(Window.PlayTimer->isActive() ? PlayingSeen : StoppedSeen);
    }
    QVERIFY(PlayingSeen > 30 && StoppedSeen > 30);
    QVERIFY(Ticks.count() > 30);
}

// Closing does not stop the clock, which outlives the window: its ticks reach the hidden
// window and then nothing, and the store keeps what the open command wrote.
void TMainWindowBadInputTest::closeWhilePlaying()
{
    const TestClip Clip = WriteClip(Dir.filePath("closing.yuv"), 64, 48, YUV420, 100);
    std::optional<TestWindow> Window(std::in_place);
    QVERIFY(ShowAndWait(*Window));
    QVERIFY(OpenAccepted(*Window, Clip.Path, 64, 48, YUV420, 200));
    const QByteArray Stored = ReadAll(StoredSettingsPath());
    QTest::mouseClick(Window->PlayButton, Qt::LeftButton);
    QTest::qWait(30);

    QVERIFY(Window->close());
    QVERIFY(!Window->isVisible());
    QTest::qWait(30);
    Window.reset();
    QTest::qWait(30);
    QCOMPARE(ReadAll(StoredSettingsPath()), Stored);
}

void TMainWindowBadInputTest::closeUnderModalWidget_data()
{
    QTest::addColumn<QString>("Modal");

    QTest::newRow("parameters dialog of the open command, cancelled") << "open, cancel";
    QTest::newRow("parameters dialog of the open command, accepted") << "open, accept";
    QTest::newRow("parameters dialog of the settings command") << "settings";
    QTest::newRow("go-to dialog during playback") << "goto";
    QTest::newRow("error box") << "error";
    QTest::newRow("warning box") << "warning";
    QTest::newRow("open file dialog") << "open dialog";
    QTest::newRow("save file dialog") << "save dialog";
}

// The window is closed while a modal widget it showed is up, the widget is then answered:
// the command that showed it ends as the answer says, the window is destroyed without a
// fault, and the store holds exactly what the open command writes, or what it held.
void TMainWindowBadInputTest::closeUnderModalWidget()
{
    QFETCH(QString, Modal);

    const TestClip Clip = WriteClip(Dir.filePath("modal.yuv"), 64, 48, YUV420, 100);
    const QString Tiny = Dir.filePath("tiny.yuv");
    QVERIFY(WriteBytes(Tiny, QByteArray(100, '\x10')));
    const QStringList DirBefore = Entries(Dir.path());
    std::optional<TMainWindow> Window(std::in_place);
    QVERIFY(ShowAndWait(*Window));
    if (Modal == "settings" || Modal == "goto" || Modal == "save dialog")
        QVERIFY(OpenAccepted(*Window, Clip.Path, 64, 48, YUV420, 100));
    const QByteArray StoredBefore = ReadAll(StoredSettingsPath());
    QSignalSpy Params(Window->Reader, &TYUVReader::NewPictureParams);

    struct Message Shown;
    ModalScript Script;
    if (Modal == "open, cancel") {
        Script.Then(CloseWindowThen(*Window, [](QWidget *W) {
            auto *Dialog = qobject_cast<TParamDialog *>(W);
            QVERIFY(Dialog);
            Dialog->WidthComboBox->setCurrentIndex(2);
            Dialog->FPSSpinBox->setValue(12);
            Dialog->reject();
        }));
        Window->OpenFile(Clip.Path);
    } else if (Modal == "open, accept") {
        Script.Then(CloseWindowThen(*Window, AcceptParams(64, 48, YUV420, 12)));
        Window->OpenFile(Clip.Path);
    } else if (Modal == "settings") {
        Script.Then(CloseWindowThen(*Window, CancelDialog()));
        QTest::mouseClick(Window->SettingsButton, Qt::LeftButton);
    } else if (Modal == "goto") {
        QTest::mouseClick(Window->PlayButton, Qt::LeftButton);
        Script.Then(CloseWindowThen(*Window, [](QWidget *W) {
            auto *Dialog = qobject_cast<QDialog *>(W);
            QVERIFY(Dialog);
            Dialog->accept();
        }));
        QTest::mouseClick(Window->FrameNumLabel, Qt::LeftButton);
    } else if (Modal == "error") {
        Script.Then(CloseWindowThen(*Window, AcceptMessage(&Shown)));
        Window->OpenFile(Dir.filePath("missing.yuv"));
        QCOMPARE(Shown.Title, QString("Error"));
        QCOMPARE(Shown.Text, QString("Error opening file."));
    } else if (Modal == "warning") {
        Script.Then(AcceptParams(176, 144, YUV420, 30));
        Script.Then(CloseWindowThen(*Window, AcceptMessage(&Shown)));
        Window->OpenFile(Tiny);
        QCOMPARE(Shown.Title, QString("Warning"));
    } else if (Modal == "open dialog") {
        Script.Then(CloseWindowThen(*Window, CancelFileDialog()));
        QTest::mouseClick(Window->OpenButton, Qt::LeftButton);
    } else {
        Script.Then(CloseWindowThen(*Window, CancelFileDialog()));
        QTest::mouseClick(Window->SaveToBMPButton, Qt::LeftButton);
    }

    QCOMPARE(Script.StepsRun, Modal == "warning" ? 2 : 1);
    QCOMPARE(Script.Unexpected, QStringList());
    QVERIFY(!Window->isVisible());
    QCOMPARE(Params.count(), Modal == "open, accept" || Modal == "warning" ? 1 : 0);
    QTest::qWait(30);
    Window.reset();
    QTest::qWait(30);

    if (Modal == "open, cancel" || Modal == "open, accept" || Modal == "warning") {
        const QVariantMap OnDisk = StoredSettingsOnDisk();
        if (Modal == "open, cancel")
            QCOMPARE(OnDisk.value("Params/Width").toInt(), 2);
        QCOMPARE(OnDisk.value("Params/FPS").toInt(), Modal == "warning" ? 30 : 12);
        QCOMPARE(OnDisk.value("Params/LastFilePath").toString(), Modal == "warning" ? Tiny : Clip.Path);
    } else {
        QCOMPARE(ReadAll(StoredSettingsPath()), StoredBefore);
    }
    QCOMPARE(Entries(Dir.path()), DirBefore);
}

QTEST_MAIN(TMainWindowBadInputTest)
#include "tst_mainwindow_badinput.moc"
