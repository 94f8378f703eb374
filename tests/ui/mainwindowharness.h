#pragma once

// Shared by the main-window tests: raw clips with a different picture in every frame, a
// window whose file dialogs the test answers, and a script that answers the modal dialogs
// and message boxes a blocking call shows.

#include "mainwindow.h"
#include "picturefile.h"
#include "convert/yuvconvert.h"

#include <QByteArray>
#include <QList>
#include <QFileDialog>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class QWidget;

// A raw clip on disk. Frame n holds a luma ramp across rows and columns and chroma ramps,
// all shifted by n, so every frame and every row of a frame differ.
struct TestClip
{
    QString Path;
    int W = 0;
    int H = 0;
    int Format = YUV420;
    int Frames = 0;

    QByteArray FramePlanes(int n) const;
    // Frame n as the frame source converts it: R, G, B, bottom row first.
    QByteArray ExpectedRGB(int n, PlaneMask Mask = PlaneMask()) const;
};

TestClip WriteClip(const QString &Path, int W, int H, int Format, int Frames);
bool WriteBytes(const QString &Path, const QByteArray &Bytes);

// Frame n of Clip, an 8-bit planar clip, with the same samples in Layout, a layout of the
// clip's subsampling, so it shows the clip's picture: 10-bit words of four times each
// sample, which narrow back exactly; the chroma planes as NV12 or NV21 pairs; YUYV or UYVY
// groups gathered from 4:2:2 planes of even width; the luma plane alone for YUV 400.
QByteArray EncodeFrame(const TestClip &Clip, int n, int Layout);
// Every frame of Clip in Layout, as a raw file.
void WriteClipAs(const TestClip &Clip, const QString &Path, int Layout);
// Every frame of Clip in Layout as a Y4M file: HeaderLine (its '\n' included), then frame n
// after FrameLines[n % FrameLines.size()].
QByteArray Y4MBytes(const TestClip &Clip, int Layout, const QByteArray &HeaderLine,
                    const QList<QByteArray> &FrameLines);

// The main window with its open and save dialogs answered from these members.
class TestWindow : public TMainWindow
{
public:
    QString OpenAnswer;
    QString SaveAnswer;
    PictureType SaveFilter = PictureType::BMP;
    QStringList OpenStarts;
    QStringList SaveProposals;

protected:
    QString AskOpenFileName(const QString &Start) override;
    QString AskSaveFileName(const QString &Proposal, PictureType *Filter) override;
};

// Answers the modal widgets that come up, in order: each step runs on the next visible
// modal widget, from inside its event loop, and the blocking call that showed it returns
// once the step has closed it. A step that leaves its widget open hands it to the next
// step. A modal widget that comes up when no step is left is recorded and rejected, and
// so is the widget of a step that failed, so a failing test never hangs.
class ModalScript : public QObject
{
public:
    using Step = std::function<void(QWidget *)>;

    ModalScript();
    ModalScript &Then(Step Action);

    int StepsRun = 0;
    QStringList Unexpected;

private:
    void Poll();

    QTimer Timer;
    QList<Step> Steps;
    bool Running = false;
};

// What a message box said.
struct Message
{
    QString Title;
    QString Text;
};

// Chooses Path in a file dialog as typing it into the name field would; false if the
// dialog does not then hold it.
bool ChooseFile(QFileDialog *Dialog, const QString &Path);

// A step that records a message box and closes it with its Ok button.
ModalScript::Step AcceptMessage(Message *Out);
// A step that sets the parameters dialog to a width, height, layout index and frame rate
// and presses Ok.
ModalScript::Step AcceptParams(int W, int H, int Format, int FPS);
// A step that presses Cancel on the dialog it is given.
ModalScript::Step CancelDialog();

// A step that types a width and height into the parameters dialog's fields, key by key as
// the user would, and presses Ok.
ModalScript::Step TypeParams(const QString &Width, const QString &Height);

// Opens Path in Window and accepts the parameters dialog with these values; false when
// the dialog did not come up as expected.
bool OpenAccepted(TMainWindow &Window, const QString &Path, int W, int H, int Format, int FPS);
// Shows Window and waits until it is on screen.
bool ShowAndWait(TMainWindow &Window);
// Empties the user's settings of the player (the test has a private settings folder).
void ClearStoredSettings();
// Writes one of the user's settings of the player, as a run before this one left it.
void StoreSetting(const QString &Key, const QVariant &Value);

// The view's copy of the frame it shows: R, G, B, bottom row first.
QByteArray FrameOnScreen(const TMainWindow &Window);
// Drags over the view with the left button, from one point to another in widget units.
void DragView(TMainWindow &Window, QPoint From, QPoint To);
// How many pixels of RGB, a W x H picture with its bottom row first, the view shows wrong
// at actual size (one picture pixel per device pixel): centred in a view larger than the
// picture both ways, otherwise from the view's bottom-left corner, panned by Pan.
int ActualSizeMismatches(const TMainWindow &Window, const QByteArray &RGB, int W, int H, QPoint Pan = {});

// Where the player's settings live: the test's private settings folder.
QString StoredSettingsPath();
// The player's settings as they are on disk now, read through a copy: a QSettings object on
// the store itself would share the window's unsaved changes and write them out.
QVariantMap StoredSettingsOnDisk();
