// Playback state, the slider and frame label, the view size and the planes shown.
#include "mainwindow.h"

#include "activelabel.h"
#include "oglwidget.h"
#include "screenfit.h"
#include "yuvreader.h"

#include <QCheckBox>
#include <QtMath>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include <climits>

void TMainWindow::PlayButtonClicked_SLOT()
{
    PlayButton->setEnabled(false);
    NextButton->setEnabled(false);
    PrevButton->setEnabled(false);
}

void TMainWindow::StopButtonClicked_SLOT()
{
    PlayButton->setEnabled(true);
    NextButton->setEnabled(true);
    PrevButton->setEnabled(true);
}

void TMainWindow::NewPictureParams_SLOT(int W, int H, int FrameCount)
{
    Q_UNUSED(W)
    Q_UNUSED(H)
    // Growing by a pixel makes the layout run again, so the view places the new picture. A
    // side that would leave the screen shrinks by the pixel instead, so that hundreds of
    // opens never push the window past the screen (and its buffers with it).
    const QSize Room = screen()->availableGeometry().size() - (frameGeometry().size() - size());
    resize(width() < Room.width() ? width() + 1 : width() - 1,
           height() < Room.height() ? height() + 1 : height() - 1);

    horizontalSlider->setMinimum(Reader->GetFirstFrame());
    horizontalSlider->setMaximum(FrameCount);
    horizontalSlider->setPageStep(FrameCount / 5);
    horizontalSlider->setValue(0);
    horizontalSlider->setEnabled(true);

    FrameNumLabel->setText(QStringLiteral("0/") + QString::number(horizontalSlider->maximum()));

    YCheckBox->setChecked(true);
    UCheckBox->setChecked(true);
    VCheckBox->setChecked(true);
}

void TMainWindow::UpdateFrameNumLabel_SLOT(int FrameCount)
{
    FrameNumLabel->setText(QString::number(FrameCount) + QLatin1Char('/')
                           + QString::number(horizontalSlider->maximum()));
}

void TMainWindow::ActualSizeCheckBoxChecked_SLOT(int State)
{
    if (State != Qt::Checked)
        return;
    // The view draws one picture pixel per device pixel; widget sizes are logical.
    const qreal Ratio = Screen->devicePixelRatioF();
    const int ViewW = qCeil(Screen->GetPicWidth() / Ratio);
    const int ViewH = qCeil(Screen->GetPicHeight() / Ratio);
    // The other widgets keep their sizes, so the whole difference goes to the view.
    const QSize Wanted(ViewW + width() - Screen->width(), ViewH + height() - Screen->height());
    // A picture larger than the screen gets what the screen has, frame included, and the
    // view pans over the rest.
    const QSize FrameMargins = frameGeometry().size() - size();
    const QRect Frame = FitOnScreen(QRect(frameGeometry().topLeft(), Wanted + FrameMargins),
                                    screen()->availableGeometry());
    resize(Frame.size() - FrameMargins);
    move(Frame.topLeft());
}

void TMainWindow::ViewZoomed(bool OneToOne)
{
    const QSignalBlocker Quiet(ActualSizeCheckBox);
    ActualSizeCheckBox->setChecked(OneToOne);
}

void TMainWindow::ShowActualSize()
{
    if (!ActualSizeCheckBox->isChecked()) {
        ActualSizeCheckBox->setChecked(true);
        return;
    }
    ActualSizeCheckBoxChecked_SLOT(Qt::Checked);
    Screen->SetActualSize(Qt::Checked);
}

void TMainWindow::ShowFitted()
{
    if (ActualSizeCheckBox->isChecked())
        ActualSizeCheckBox->setChecked(false);
    else
        Screen->SetActualSize(Qt::Unchecked);
}

void TMainWindow::ShowPlanes(bool Y, bool U, bool V)
{
    YCheckBox->setChecked(Y);
    UCheckBox->setChecked(U);
    VCheckBox->setChecked(V);
}

// Summed wide: a file of tiny frames can have close to INT_MAX of them. The slider bounds
// the result to its range.
void TMainWindow::MoveBy(qint64 Frames)
{
    const qint64 Target = horizontalSlider->value() + Frames;
    horizontalSlider->setValue(int(qBound(qint64(INT_MIN), Target, qint64(INT_MAX))));
}
