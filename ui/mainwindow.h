#pragma once

#include "base/result.h"
#include "windowcommand.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class QCheckBox;
class QDragEnterEvent;
class QDropEvent;
class QGridLayout;
class QContextMenuEvent;
class QKeyEvent;
class QMenu;
class QPushButton;
class QSettings;
class QSlider;
class QTimer;
class QVBoxLayout;
class ComparisonView;
class TActiveLabel;
class TComparisonPanel;
class TGotoDialog;
class TKeysDialog;
class TOGLWidget;
class TParamDialog;
class TPixelReadout;
class TSplitHandle;
class TYUVReader;
class WholeComparison;
struct ComparisonTotals;
struct StatedParams;
enum class PictureType;
enum class ComparedPicture;

// The player's one window: the view, the plane switches, the frame slider and the
// transport buttons, wired to the frame source. Every widget refuses the focus, so all
// keys arrive at keyPressEvent.
class TMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMainWindow(QWidget *parent = nullptr);
    ~TMainWindow() override;

    // Opens a raw file, asks for its picture parameters and applies them when accepted.
    void OpenFile(QString path);
    // Opens a file with the parameters Given (the command line's), which override what the
    // file states. When together they give the size and the layout, the file opens at once,
    // the stored settings supplying the rest, and the settings are left as they were;
    // otherwise the parameters dialog asks, preset with what is known. Standard input ("-")
    // and named pipes are read as their frames arrive, and open once their first bytes do.
    void OpenFile(QString Path, const StatedParams &Given, bool ClassicColours);
    // Opens the reference the file shown is compared with, in place of any open; a pair that
    // cannot be compared, or a reference that cannot be read, is refused with a message and
    // changes nothing.
    void OpenReference(const QString &Path);
    // Shows the file's frame i with the reference's frame i + Frames, and compares the whole
    // file so; nothing without a reference.
    void SetReferenceOffset(int Frames);
    // The comparison with the reference; null when none is open.
    const ComparisonView *Compared() const { return Comparison.get(); }
    // Every command of the window, by group (mainwindow_commands.cpp).
    static const QList<WindowCommand> &Commands();

    QWidget *centralwidget;
    QVBoxLayout *verticalLayout;
    QGridLayout *gridLayout;
    QWidget *ButtonsWidget;
    QPushButton *EndButton;
    QPushButton *PrevButton;
    QPushButton *StartButton;
    QPushButton *PlayButton;
    QPushButton *NextButton;
    QPushButton *StopButton;
    QPushButton *OpenButton;
    QWidget *CheckBoxWidget;
    QCheckBox *YCheckBox;
    QCheckBox *UCheckBox;
    TActiveLabel *FrameNumLabel;
    QCheckBox *ActualSizeCheckBox;
    QPushButton *SettingsButton;
    QPushButton *HelpButton;
    QPushButton *SaveToBMPButton;
    QCheckBox *VCheckBox;
    QSlider *horizontalSlider;
    TOGLWidget *Screen;
    TYUVReader *Reader;
    QTimer *PlayTimer;
    TParamDialog *ParamDialog;
    TGotoDialog *GotoDialog;
    QSettings *Settings;
    QString FilePath;

public slots:
    void OpenButtonClicked_SLOT();
    void SettingsButtonClicked_SLOT();
    void PlayButtonClicked_SLOT();
    void StopButtonClicked_SLOT();
    void ActualSizeCheckBoxChecked_SLOT(int State);
    void NewPictureParams_SLOT(int W, int H, int FrameCount);
    void UpdateFrameNumLabel_SLOT(int FrameCount);
    void ErrorOccured_SLOT(QString ErrMsg);
    void ShowWarning_SLOT(QString Msg);
    void HelpButtonClicked_SLOT();
    void SaveToBMPButtonClicked_SLOT();
    void FrameNumberClicked_SLOT(int X, int Y);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    // One local file dropped on the window opens like the command line's, or as the
    // reference with Shift held; the first of several; anything else is refused.
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;

    // The file dialogs of the open and save commands; an empty name means cancelled. The
    // save dialog also tells the type of the filter chosen in it. Tests answer them without
    // showing a dialog.
    virtual QString AskOpenFileName(const QString &Start);
    virtual QString AskSaveFileName(const QString &Proposal, PictureType *Filter);

private:
    // A user-visible text through the translation lookup of this window.
    static QString Text(const char *Source);
    void BuildWidgets();
    // The view's menu of every command and the keys window (mainwindow_commands.cpp).
    void BuildCommandMenu();
    void ShowCommandMenu(QPoint Global);
    void ShowKeys();
    bool Applies(const WindowCommand &Command) const;
    QMenu *CommandMenu = nullptr;
    TKeysDialog *KeysDialog = nullptr;
    void BuildButtonRow();
    void BuildCheckBoxRow();
    void ConnectAll();
    // Passes the parameters dialog's values to the frame source and the playback clock;
    // false, with the error shown and nothing changed, when the picture does not fit in memory.
    bool ApplyParamDialog();
    // Opens the file and presets the parameters dialog with the stored settings, then what
    // the file states, then Given; false, with the error shown, when it does not open.
    bool OpenAndPreset(const QString &Path, const StatedParams &Given);
    // Asks for the parameters, stores them and applies them when accepted.
    void AskAndApplyParams();
    // Presets the parameters dialog with the stored settings, then what the input states,
    // then Given.
    void PresetParams(const QString &Path, const StatedParams &Given);
    // Applies the parameters when the settings, what the input states and Given tell the
    // size and the layout; asks for them otherwise.
    void ApplyKnownOrAsk(const QString &Path, const StatedParams &Given, bool ClassicColours);
    // Goes to a frame chosen by number; one no longer held is refused with a message.
    void GotoFrame(int Frame);
    // Moves the slider by Frames, bounded to its range.
    void MoveBy(qint64 Frames);
    void ShowPlanes(bool Y, bool U, bool V);

    // Live input (mainwindow_live.cpp): standard input or a named pipe, shown as it arrives.
    void ConnectLive();
    void OpenLive(const QString &Path, const StatedParams &Given, bool ClassicColours);
    void FollowHeldFrames(int First, int Last);
    void FollowLiveFrames();
    void ShowInputEnded();
    // The rest of a live open, waiting for the input's first bytes.
    QMetaObject::Connection PendingLiveOpen;
    // The frame the view last moved to by following a live input's new frames; -1 after
    // an open, before the first frame.
    int LiveFollowed = -1;
    // A frame has been delivered that the view has not yet put on the screen.
    bool FramePaintPending = false;
    // "Actual size" reads checked exactly when the zoom is one picture pixel per device
    // pixel, without doing what checking it does. Not slots: the window's slots are fixed.
    void ViewZoomed(bool OneToOne);
    // What "Actual size" does when checked, even when it already reads checked because the
    // zoom happens to be 1:1.
    void ShowActualSize();
    // What unchecking "Actual size" does, even when it already reads unchecked.
    void ShowFitted();

    // The value under the pointer, off until switched on; the switch is kept in the settings.
    void BuildReadout();
    void ToggleReadout();
    void PointerOverPicture(QPoint Pixel, QPoint Pos);
    // The frame on screen, at its own size, as an image on the clipboard.
    void CopyFrameToClipboard();
    void RefreshReadout();
    TPixelReadout *Readout = nullptr;
    bool ReadoutOn = false;
    QPoint ReadoutPixel{-1, -1};
    QPoint ReadoutPointer;

    // The reference (mainwindow_compare.cpp): what the view shows of the pair, the numbers
    // of the frame shown and of the whole file, the split line.
    void BuildComparison();
    void ConnectComparison();
    void MeasureAsPlayback();
    void AskReference();
    void CloseReference(const QString &Why);
    // Fits the reference to the file's new picture, or closes it saying why it cannot be.
    void FitReference();
    void ShowCompared(ComparedPicture What);
    void StepGain(bool Up);
    void ToggleNumbers();
    void RefreshComparison();
    void CompareWholeFile();
    void WholeFileProgress(int Frames);
    void WholeFileFinished(const Result<ComparisonTotals> &Compared);
    void PlaceSplitHandle();
    void DragSplitTo(int x);
    // Sets the offset that pairs the first frames' luma best.
    void FindReferenceOffset();
    std::unique_ptr<ComparisonView> Comparison;
    WholeComparison *WholeFile = nullptr;
    TComparisonPanel *Numbers = nullptr;
    TSplitHandle *SplitHandle = nullptr;
    bool NumbersOn = true;
    QString WholeFileLine;
};
