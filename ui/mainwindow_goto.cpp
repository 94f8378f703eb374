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
        horizontalSlider->setValue(GotoDialog->spinBox->value());
}
