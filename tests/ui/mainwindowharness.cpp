/*
 * Makes raw clips whose pixels can be computed again, answers the dialogs that block the window,
 * and reads back what the view and the settings file hold. FramePlanes is the one source of sample
 * values: the clip writers, EncodeFrame and ExpectedRGB start from it, so a file and its expected
 * picture stay in step. A ModalScript must exist, with its steps queued, before the call that
 * blocks, because its timer fires inside that call's event loop. The step builders return closures
 * that run there later.
 */
#include "mainwindowharness.h"

#include "oglwidget.h"
#include "paramdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <algorithm>

// Each sample is a ramp kept to its low 8 bits: in frame 1, luma row 2, column 5 is 6 + 5 + 17 =
// 28. The shifts per frame are odd, so the pictures repeat only after 256 frames.
QByteArray TestClip::FramePlanes(int n) const
{
    const int C = ChromaPlaneSize(W, H, Format);
    QByteArray Planes(W * H + 2 * C, '\0');
    char *p = Planes.data();
    for (int Row = 0; Row < H; ++Row)
        for (int Col = 0; Col < W; ++Col)
            *p++ = char((3 * Row + Col + 17 * n) & 0xFF);
    for (int k = 0; k < C; ++k)
        *p++ = char((64 + 5 * k + 11 * n) & 0xFF);
    for (int k = 0; k < C; ++k)
        *p++ = char((192 - 3 * k + 7 * n) & 0xFF);
    return Planes;
}

// Uses the same converter as the player, so comparing with the view tests reading, frame choice
// and drawing, not the colour arithmetic.
QByteArray TestClip::ExpectedRGB(int n, PlaneMask Mask) const
{
    const QByteArray Planes = FramePlanes(n);
    const auto *pY = reinterpret_cast<const unsigned char *>(Planes.constData());
    const unsigned char *pU = pY + W * H;
    const unsigned char *pV = pU + ChromaPlaneSize(W, H, Format);
    QByteArray RGB(3 * W * H, '\0');
    ConvertYUVToRGB(pY, pU, pV, W, H, Format, Mask, reinterpret_cast<unsigned char *>(RGB.data()));
    return RGB;
}

bool WriteBytes(const QString &Path, const QByteArray &Bytes)
{
    QFile File(Path);
    return File.open(QIODevice::WriteOnly | QIODevice::Truncate) && File.write(Bytes) == Bytes.size();
}

TestClip WriteClip(const QString &Path, int W, int H, int Format, int Frames)
{
    TestClip Clip{Path, W, H, Format, Frames};
    QByteArray Bytes;
    for (int n = 0; n < Frames; ++n)
        Bytes += Clip.FramePlanes(n);
    if (!WriteBytes(Path, Bytes))
        qFatal("cannot write the test clip %s", qPrintable(Path));
    return Clip;
}

QByteArray EncodeFrame(const TestClip &Clip, int n, int Layout)
{
    const QByteArray Planes = Clip.FramePlanes(n);
    const int Luma = Clip.W * Clip.H;
    const int C = ChromaPlaneSize(Clip.W, Clip.H, Clip.Format);
    const char *pY = Planes.constData();
    const char *pU = pY + Luma;
    const char *pV = pU + C;
    QByteArray Frame;
    switch (Layout) {
    case YUV420P10:
    case YUV422P10:
    case YUV444P10:
        for (const char Sample : Planes) {
            // The cast keeps samples above 127 positive where char is signed. Sample 200 becomes
            // 800, hex 320, stored low byte first as 20 03; 255 gives 1020, which still fits 10
            // bits.
            const int Word = 4 * uchar(Sample);
            Frame += char(Word & 0xFF);
            Frame += char(Word >> 8);
        }
        return Frame;
    case NV12:
    case NV21:
        Frame = Planes.left(Luma);
        for (int k = 0; k < C; ++k) {
            Frame += Layout == NV12 ? pU[k] : pV[k];
            Frame += Layout == NV12 ? pV[k] : pU[k];
        }
        return Frame;
    case YUYV:
    case UYVY:
        if (Clip.Format != YUV422 || Clip.W % 2 != 0)
            qFatal("packed groups are gathered from 4:2:2 planes of even width");
        for (int Row = 0; Row < Clip.H; ++Row) {
            for (int g = 0; g < Clip.W / 2; ++g) {
                const char Y0 = pY[Row * Clip.W + 2 * g];
                const char Y1 = pY[Row * Clip.W + 2 * g + 1];
                // Two pixels share one chroma pair. In a clip 4 wide, row 1, group 1 takes luma 6
                // and 7 and chroma 3; an odd width would break this indexing.
                const char U = pU[Row * Clip.W / 2 + g];
                const char V = pV[Row * Clip.W / 2 + g];
                const char Group[4] = {Layout == YUYV ? Y0 : U, Layout == YUYV ? U : Y0,
                                       Layout == YUYV ? Y1 : V, Layout == YUYV ? V : Y1};
                Frame.append(Group, 4);
            }
        }
        return Frame;
    case YUV400:
        return Planes.left(Luma);
    // The planes go out unchanged, so Layout must be the clip's own format here; nothing checks
    // it.
    default:
        return Planes;
    }
}

void WriteClipAs(const TestClip &Clip, const QString &Path, int Layout)
{
    QByteArray Bytes;
    for (int n = 0; n < Clip.Frames; ++n)
        Bytes += EncodeFrame(Clip, n, Layout);
    if (!WriteBytes(Path, Bytes))
        qFatal("cannot write the test clip %s", qPrintable(Path));
}

QByteArray Y4MBytes(const TestClip &Clip, int Layout, const QByteArray &HeaderLine,
                    const QList<QByteArray> &FrameLines)
{
    QByteArray Bytes = HeaderLine;
    // FrameLines must not be empty, or the modulo divides by zero. With two entries, frames 0 and
    // 2 take the first and frame 1 the second.
    for (int n = 0; n < Clip.Frames; ++n)
        Bytes += FrameLines.at(n % FrameLines.size()) + EncodeFrame(Clip, n, Layout);
    return Bytes;
}

QString TestWindow::AskOpenFileName(const QString &Start)
{
    OpenStarts << Start;
    return OpenAnswer;
}

QString TestWindow::AskSaveFileName(const QString &Proposal, PictureType *Filter)
{
    SaveProposals << Proposal;
    *Filter = SaveFilter;
    return SaveAnswer;
}

ModalScript::ModalScript()
{
    Timer.setInterval(10);
    connect(&Timer, &QTimer::timeout, this, &ModalScript::Poll);
    Timer.start();
}

ModalScript &ModalScript::Then(Step Action)
{
    Steps << std::move(Action);
    return *this;
}

void ModalScript::Poll()
{
    QWidget *Modal = QApplication::activeModalWidget();
    // Running keeps a tick that arrives while a step processes events from starting the next step
    // too early. It also means a modal widget opened inside a step waits until that step returns.
    if (Running || !Modal || !Modal->isVisible())
        return;
    auto Close = [](QWidget *W) {
        // reject() ends any dialog, while close() is ignored by a message box that has no escape
        // button.
        if (auto *Dialog = qobject_cast<QDialog *>(W))
            Dialog->reject();
        else
            W->close();
    };
    if (Steps.isEmpty()) {
        Unexpected << Modal->windowTitle();
        Close(Modal);
        return;
    }
    Running = true;
    Steps.takeFirst()(Modal);
    ++StepsRun;
    Running = false;
    // A failed QVERIFY leaves only the step's lambda, so the widget may still be open and the
    // blocking call would never return.
    if (QTest::currentTestFailed() && Modal->isVisible())
        Close(Modal);
}

// Out is filled when the step runs, so it must outlive the script. The box needs an Ok button, as
// button() returns null without one.
ModalScript::Step AcceptMessage(Message *Out)
{
    return [Out](QWidget *W) {
        auto *Box = qobject_cast<QMessageBox *>(W);
        QVERIFY2(Box, qPrintable("not a message box: " + W->windowTitle()));
        *Out = {Box->windowTitle(), Box->text()};
        Box->button(QMessageBox::Ok)->click();
    };
}

bool ChooseFile(QFileDialog *Dialog, const QString &Path)
{
    Dialog->selectFile(Path);
    // selectFile leaves the name field as it is while the field has the keyboard focus (the
    // user may be typing there), which it may or may not have yet: the name is typed in.
    if (auto *Name = Dialog->findChild<QLineEdit *>("fileNameEdit"))
        Name->setText(Path);
    // selectedFiles gives absolute paths, so a relative Path would compare as different.
    return Dialog->selectedFiles() == QStringList{Path};
}

// Values are set directly, past the checks made on keystrokes. Format is used as the index in the
// layout list.
ModalScript::Step AcceptParams(int W, int H, int Format, int FPS)
{
    return [=](QWidget *Widget) {
        auto *Dialog = qobject_cast<TParamDialog *>(Widget);
        QVERIFY2(Dialog, qPrintable("not the parameters dialog: " + Widget->windowTitle()));
        Dialog->WidthComboBox->setCurrentText(QString::number(W));
        Dialog->HeightComboBox->setCurrentText(QString::number(H));
        Dialog->comboBox->setCurrentIndex(Format);
        Dialog->FPSSpinBox->setValue(FPS);
        Dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
    };
}

ModalScript::Step TypeParams(const QString &Width, const QString &Height)
{
    return [=](QWidget *Widget) {
        auto *Dialog = qobject_cast<TParamDialog *>(Widget);
        QVERIFY2(Dialog, qPrintable("not the parameters dialog: " + Widget->windowTitle()));
        for (const auto &[Combo, Text] : {qMakePair(Dialog->WidthComboBox, Width),
                                          qMakePair(Dialog->HeightComboBox, Height)}) {
            Combo->lineEdit()->clear();
            QTest::keyClicks(Combo, Text);
            // Fails the step when the field drops or changes a typed character, so this suits only
            // text the field takes whole.
            QCOMPARE(Combo->currentText(), Text);
        }
        Dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
    };
}

ModalScript::Step CancelDialog()
{
    return [](QWidget *Widget) {
        auto *Dialog = qobject_cast<QDialog *>(Widget);
        QVERIFY(Dialog);
        Dialog->reject();
    };
}

// A further box, such as a warning about a file that is too small, finds no step left, lands in
// Unexpected and makes this false.
bool OpenAccepted(TMainWindow &Window, const QString &Path, int W, int H, int Format, int FPS)
{
    ModalScript Script;
    Script.Then(AcceptParams(W, H, Format, FPS));
    Window.OpenFile(Path);
    return !QTest::currentTestFailed() && Script.StepsRun == 1 && Script.Unexpected.isEmpty();
}

bool ShowAndWait(TMainWindow &Window)
{
    Window.show();
    return QTest::qWaitForWindowExposed(&Window);
}

// The names must match StoredSettingsPath. sync() writes the file at once, so a later read from
// disk sees the change.
void ClearStoredSettings()
{
    QSettings Stored(QSettings::NativeFormat, QSettings::UserScope, "Ostrel", "OstrelYUVPlayer");
    Stored.clear();
    Stored.sync();
}

void StoreSetting(const QString &Key, const QVariant &Value)
{
    QSettings Stored(QSettings::NativeFormat, QSettings::UserScope, "Ostrel", "OstrelYUVPlayer");
    Stored.setValue(Key, Value);
    Stored.sync();
}

QByteArray FrameOnScreen(const TMainWindow &Window)
{
    const TOGLWidget *View = Window.Screen;
    return QByteArray(reinterpret_cast<const char *>(Window.Screen->GetFrameBuf()),
                      3 * View->GetPicWidth() * View->GetPicHeight());
}

void DragView(TMainWindow &Window, QPoint From, QPoint To)
{
    QTest::mousePress(Window.Screen, Qt::LeftButton, {}, From);
    QTest::mouseMove(Window.Screen, To);
    QTest::mouseRelease(Window.Screen, Qt::LeftButton, {}, To);
}

// Pan must keep the compared area inside the picture, since RGB is indexed without a bounds check.
// Pixels of the view outside the picture are not compared.
int ActualSizeMismatches(const TMainWindow &Window, const QByteArray &RGB, int W, int H, QPoint Pan)
{
    const QImage Shown = Window.Screen->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    const bool Centred = W < Shown.width() && H < Shown.height();
    const int Left = Centred ? (Shown.width() - W) / 2 : 0;
    const int Bottom = Centred ? (Shown.height() - H) / 2 : 0;
    int Mismatches = 0;
    for (int Row = 0; Row < std::min(H, Shown.height()); ++Row) {
        // Picture rows count up from the bottom, image rows down from the top. A 176 x 144 picture
        // in a 400 x 300 view has Left 112 and Bottom 78, so row 0 is at y 221 and row 143 at y
        // 78.
        const int y = Shown.height() - 1 - Bottom - Row;
        for (int Col = 0; Col < std::min(W, Shown.width()); ++Col) {
            const char *p = RGB.constData() + 3 * (qsizetype(Pan.y() + Row) * W + Pan.x() + Col);
            Mismatches += Shown.pixel(Left + Col, y) != qRgb(uchar(p[0]), uchar(p[1]), uchar(p[2]));
        }
    }
    return Mismatches;
}

QString StoredSettingsPath()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Ostrel/OstrelYUVPlayer.conf");
}

QVariantMap StoredSettingsOnDisk()
{
    // A fresh name each time: QSettings caches what it read by file name and time stamp.
    QTemporaryDir Copies;
    const QString CopyPath = Copies.filePath(QStringLiteral("copy.conf"));
    // A store not yet written gives an empty map, the same as one with no keys.
    if (!QFile::copy(StoredSettingsPath(), CopyPath))
        return {};
    QSettings Copy(CopyPath, QSettings::IniFormat);
    QVariantMap Values;
    // The INI format keeps no types for plain values, so numbers and booleans come back as
    // strings.
    for (const QString &Key : Copy.allKeys())
        Values[Key] = Copy.value(Key);
    return Values;
}
