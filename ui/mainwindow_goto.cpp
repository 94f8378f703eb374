// Going to a numbered frame from the frame label.
#include "mainwindow.h"

#include "gotodialog.h"
#include "yuvreader.h"

#include <QSlider>
#include <QSpinBox>

void TMainWindow::FrameNumberClicked_SLOT(int X, int Y)
{
    Q_UNUSED(X)
    Q_UNUSED(Y)
    if (!Reader->IsOpen())
        return;
    // Playback is left running: the answer applies to the slider as it then stands.
    GotoDialog->Prepare(horizontalSlider->value(), horizontalSlider->maximum());
    if (GotoDialog->exec() == QDialog::Accepted)
        GotoFrame(GotoDialog->spinBox->value());
}

void TMainWindow::GotoFrame(int Frame)
{
    const int First = Reader->GetFirstFrame();
    if (Frame < First) {
        ShowWarning_SLOT(Text("Frame %1 is no longer held: the input keeps its most recent frames, now %2 to %3.")
                             .arg(Frame)
                             .arg(First)
                             .arg(horizontalSlider->maximum()));
        return;
    }
    horizontalSlider->setValue(Frame);
}
