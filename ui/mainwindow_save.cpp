// Saving the frame on screen as a BMP or PNG file, and copying it to the clipboard.
#include "mainwindow.h"

#include "picturefile.h"
#include "oglwidget.h"
#include "yuvreader.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QSlider>

// Playback is stopped first because the proposed name takes its frame number before the file
// dialog and the pixels are read after it; a frame change in between would put the wrong number on
// the picture.
void TMainWindow::SaveToBMPButtonClicked_SLOT()
{
    StopButton->click();
    if (!Reader->IsOpen())
        return;

    QString Proposal = FilePath;
    // The last four characters are cut as the extension: "clip.yuv" at frame 12 proposes
    // "clip_Frame#12.bmp".
    Proposal.chop(4);
    Proposal += QStringLiteral("_Frame#") + QString::number(horizontalSlider->value()) + QStringLiteral(".bmp");

    PictureType Filter = PictureType::BMP;
    const QString Answer = AskSaveFileName(Proposal, &Filter);
    // A cancelled dialog gives an empty name, and nothing is written.
    if (Answer.isEmpty())
        return;
    // Error messages quote the path in Target, the one written to, rather than the dialog's
    // answer.
    const PictureTarget Target = PictureTargetOf(Answer, Filter);
    const QString &Name = Target.Path;

    switch (SavePictureFile(Name, Target.Type, Screen->GetFrameBuf(), Screen->GetPicWidth(), Screen->GetPicHeight())) {
    case PictureSaveResult::Saved:
        break;
    case PictureSaveResult::OpenFailed:
        ErrorOccured_SLOT(Text("Unable to open file for saving: ") + Name);
        break;
    case PictureSaveResult::WriteFailed:
        ErrorOccured_SLOT(Text("Unable to write file: ") + Name);
        break;
    case PictureSaveResult::OutOfMemory:
        ErrorOccured_SLOT(Text("Insufficient memory for this operation."));
        break;
    }
}

// Filter is output only, and is written even when the dialog is cancelled.
QString TMainWindow::AskSaveFileName(const QString &Proposal, PictureType *Filter)
{
    const QString BMPFilter = Text("BMP files (*.bmp)");
    const QString PNGFilter = Text("PNG files (*.png)");
    // Preselects BMP; the dialog then puts the user's filter here, to be compared with the same
    // translated text.
    QString Chosen = BMPFilter;
    const QString Name = QFileDialog::getSaveFileName(this, Text("Select .bmp file"), Proposal,
                                                      BMPFilter + QStringLiteral(";;") + PNGFilter, &Chosen);
    *Filter = Chosen == PNGFilter ? PictureType::PNG : PictureType::BMP;
    return Name;
}

// Unlike saving, copying leaves playback running and takes the picture the view holds at that
// moment.
void TMainWindow::CopyFrameToClipboard()
{
    if (!Reader->IsOpen())
        return;
    const QImage Picture = PictureImage(Screen->GetFrameBuf(), Screen->GetPicWidth(), Screen->GetPicHeight());
    // On failure the clipboard keeps what it had.
    if (Picture.isNull()) {
        ErrorOccured_SLOT(Text("Insufficient memory for this operation."));
        return;
    }
    QGuiApplication::clipboard()->setImage(Picture);
}
