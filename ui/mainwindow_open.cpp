// Opening a file, the stored picture parameters and the settings command.
#include "mainwindow.h"

#include "colour/colourchoice.h"
#include "stated/filenameparams.h"
#include "input/filepath.h"
#include "input/liveinput.h"
#include "oglwidget.h"
#include "paramdialog.h"
#include "base/picturelimits.h"
#include "base/picturememory.h"
#include "stated/statedbyfile.h"
#include "yuvreader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>

namespace {

// Opens files and settles their size, format, frame rate and colours. The parameters dialog is the
// meeting point: PresetParams fills it from the stored settings and then from what the file or the
// caller states, and ApplyParamDialog reads its widgets back into Screen, Reader and PlayTimer.
// The dialog is shown in between unless the caller's route allows skipping it and the picture is
// fully known. Live input goes through OpenLive and joins the same path once its first bytes
// arrive.
const char LastFilePathKey[] = "Params/LastFilePath";
// Width, height, format and colours are stored as positions in the dialog's lists, so reordering a
// list changes what saved settings mean. The frame rate is stored as its value.
const char WidthKey[] = "Params/Width";
const char HeightKey[] = "Params/Height";
const char FPSKey[] = "Params/FPS";
const char YUVFormatKey[] = "Params/YUVFormat";
const char ColoursKey[] = "Params/Colours";

} // namespace

void TMainWindow::OpenButtonClicked_SLOT()
{
    FilePath = Settings->value(QLatin1String(LastFilePathKey)).toString();
    FilePath = AskOpenFileName(FilePath);
    if (FilePath.isEmpty())
        return;
    OpenFile(FilePath);
}

QString TMainWindow::AskOpenFileName(const QString &Start)
{
    return QFileDialog::getOpenFileName(this, Text("Select .yuv file"), Start, 
                                        Text("YUV files (*.yuv);;Y4M files (*.y4m);;All files (*)"));
}

// This form shows the dialog even when the file states its whole picture; the form below can skip
// it.
void TMainWindow::OpenFile(QString path)
{
    if (OpenAndPreset(path, StatedParams()))
        AskAndApplyParams();
}

void TMainWindow::OpenFile(QString Path, const StatedParams &Given, bool ClassicColours)
{
    if (IsLiveInput(Path)) {
        OpenLive(Path, Given, ClassicColours);
        return;
    }
    if (OpenAndPreset(Path, Given))
        ApplyKnownOrAsk(Path, Given, ClassicColours);
}

void TMainWindow::ApplyKnownOrAsk(const QString &Path, const StatedParams &Given, bool ClassicColours)
{
    // The parameter hides the global constant of the same name, hence the leading colons.
    if (ClassicColours)
        ParamDialog->ColoursComboBox->setCurrentIndex(::ClassicColours);
    // The same merge PresetParams gave the dialog, so the test agrees with the fields
    // ApplyParamDialog will read. A missing frame rate does not force the question; the preset one
    // serves.
    const StatedParams Known = Overridden(StatedByFile(Reader->StreamHeader(), Path), Given);
    if (Known.Width && Known.Height && Known.Format)
        ApplyParamDialog();
    else
        AskAndApplyParams();
}

bool TMainWindow::OpenAndPreset(const QString &Path, const StatedParams &Given)
{
    FilePath = Path;
    if (Reader->Open(Path) == -1) {
        const QString Reason = Reader->OpenFailure();
        ErrorOccured_SLOT(Reason.isEmpty() ? Text("Error opening file.") : Reason);
        return false;
    }
    setWindowTitle(Text("Ostrel YUV Player - ") + ReadablePath(Path));
    // No frame is numbered -1, so FollowLiveFrames, which runs after each buffer swap, leaves a
    // file's slider alone.
    LiveFollowed = -1;
    PresetParams(Path, Given);
    return true;
}

void TMainWindow::PresetParams(const QString &Path, const StatedParams &Given)
{
    // A stored index outside a list leaves that list with no current item; the dialog
    // then refuses an empty size, and an unknown layout index reads as YUV 420. Settings
    // from before the colour list, or a damaged value, read as the classic formula.
    ParamDialog->WidthComboBox->setCurrentIndex(Settings->value(QLatin1String(WidthKey), 0).toInt());
    ParamDialog->HeightComboBox->setCurrentIndex(Settings->value(QLatin1String(HeightKey), 0).toInt());
    ParamDialog->FPSSpinBox->setValue(Settings->value(QLatin1String(FPSKey), 30).toInt());
    ParamDialog->comboBox->setCurrentIndex(Settings->value(QLatin1String(YUVFormatKey), 0).toInt());
    ParamDialog->ColoursComboBox->setCurrentIndex(
        KnownColours(Settings->value(QLatin1String(ColoursKey), 0).toInt()));
    // Comes last so that stated values replace the stored ones set above.
    ParamDialog->ShowStated(Overridden(StatedByFile(Reader->StreamHeader(), Path), Given));
}

void TMainWindow::AskAndApplyParams()
{
    ParamDialog->exec();

    // Saved whatever the answer, so a cancelled dialog still offers these entries next time; only
    // applying them depends on acceptance.
    Settings->setValue(QLatin1String(WidthKey), ParamDialog->WidthComboBox->currentIndex());
    Settings->setValue(QLatin1String(HeightKey), ParamDialog->HeightComboBox->currentIndex());
    Settings->setValue(QLatin1String(FPSKey), ParamDialog->FPSSpinBox->value());
    Settings->setValue(QLatin1String(YUVFormatKey), ParamDialog->comboBox->currentIndex());
    Settings->setValue(QLatin1String(ColoursKey), ParamDialog->ColoursComboBox->currentIndex());
    Settings->setValue(QLatin1String(LastFilePathKey), FilePath);
    // The store is never destroyed, so nothing else would write it to disk.
    Settings->sync();

    if (ParamDialog->result() == QDialog::Accepted)
        ApplyParamDialog();
}

void TMainWindow::SettingsButtonClicked_SLOT()
{
    if (!Reader->IsOpen())
        return;
    // Parameters are applied only after acceptance, and a picture refused for lack of memory
    // leaves the plane boxes untouched. Unlike AskAndApplyParams, nothing is saved here.
    if (ParamDialog->exec() != QDialog::Accepted || !ApplyParamDialog())
        return;
    YCheckBox->setChecked(true);
    UCheckBox->setChecked(true);
    VCheckBox->setChecked(true);
}

// Returns false, with an error shown, when the buffers cannot be had. The dialog must already hold
// the wanted values, whether or not it was shown.
bool TMainWindow::ApplyParamDialog()
{
    const int Format = KnownFormat(ParamDialog->comboBox->currentIndex());
    // The size comes from the text, not the list position; text that is not a number reads as 0.
    const int H = ParamDialog->HeightComboBox->currentText().toInt(nullptr, 10);
    const int W = ParamDialog->WidthComboBox->currentText().toInt(nullptr, 10);
    // Both buffers are had before anything moves, so a picture too large for this machine
    // leaves the view, the frame source and the controls as they were.
    if (!Screen->ReservePicture(W, H) || !Reader->ReservePicture(W, H, Format)) {
        ErrorOccured_SLOT(NotEnoughMemoryMessage(W, H));
        return false;
    }
    Reader->SetColours(ParamDialog->ColoursComboBox->currentIndex());
    Reader->SetParams(W, H, Format);
    // Whole milliseconds, rounded down: 30 frames a second gives 33 ms and 60 gives 16. The rate
    // must be at least 1, as it is the divisor.
    PlayTimer->setInterval(1000 / ParamDialog->FPSSpinBox->value());
    PlayTimer->setSingleShot(false);
    return true;
}
