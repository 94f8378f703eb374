// Saving the frame on screen as a BMP file.
#include "mainwindow.h"

#include "bmpwriter.h"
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

    switch (SaveBMPFile(Name, Screen->GetFrameBuf(), Screen->GetPicWidth(), Screen->GetPicHeight())) {
    case BMPSaveResult::Saved:
        break;
    case BMPSaveResult::OpenFailed:
        ErrorOccured_SLOT(Text("Unable to open file for saving: ") + Name);
        break;
    case BMPSaveResult::WriteFailed:
        ErrorOccured_SLOT(Text("Unable to write file: ") + Name);
        break;
    case BMPSaveResult::OutOfMemory:
        ErrorOccured_SLOT(Text("Insufficient memory for this operation."));
        break;
    }
}

QString TMainWindow::AskSaveFileName(const QString &Proposal)
{
    return QFileDialog::getSaveFileName(this, Text("Select .bmp file"), Proposal, Text("BMP files (*.bmp)"));
}
