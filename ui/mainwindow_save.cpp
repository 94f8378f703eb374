// Saving the frame on screen as a BMP file.
#include "mainwindow.h"

#include "picturefile.h"
#include "oglwidget.h"
#include "yuvreader.h"

#include <QFileDialog>
#include <QPushButton>
#include <QSlider>

void TMainWindow::SaveToBMPButtonClicked_SLOT()
{
    StopButton->click();
    if (!Reader->IsOpen())
        return;

    QString Proposal = FilePath;
    Proposal.chop(4);
    Proposal += QStringLiteral("_Frame#") + QString::number(horizontalSlider->value()) + QStringLiteral(".bmp");

    const QString Name = AskSaveFileName(Proposal);
    if (Name.isEmpty())
        return;

    switch (SavePictureFile(Name, PictureType::BMP, Screen->GetFrameBuf(), Screen->GetPicWidth(), Screen->GetPicHeight())) {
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

QString TMainWindow::AskSaveFileName(const QString &Proposal)
{
    return QFileDialog::getSaveFileName(this, Text("Select .bmp file"), Proposal, Text("BMP files (*.bmp)"));
}
