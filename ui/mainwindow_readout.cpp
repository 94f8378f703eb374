// The value under the pointer: its switch, kept in the settings, and its text.
#include "mainwindow.h"

#include "oglwidget.h"
#include "pixelreadout.h"
#include "yuvreader.h"

#include <QSettings>

namespace {

const char PixelReadoutKey[] = "View/PixelReadout";

} // namespace

void TMainWindow::BuildReadout()
{
    Readout = new TPixelReadout(Screen);
    ReadoutOn = Settings->value(QLatin1String(PixelReadoutKey), false).toBool();
}

void TMainWindow::ToggleReadout()
{
    ReadoutOn = !ReadoutOn;
    Settings->setValue(QLatin1String(PixelReadoutKey), ReadoutOn);
    Settings->sync();
    RefreshReadout();
}

void TMainWindow::PointerOverPicture(QPoint Pixel, QPoint Pos)
{
    ReadoutPixel = Pixel;
    ReadoutPointer = Pos;
    RefreshReadout();
}

void TMainWindow::RefreshReadout()
{
    const int x = ReadoutPixel.x(), y = ReadoutPixel.y();
    const int W = Screen->GetPicWidth(), H = Screen->GetPicHeight();
    const std::optional<PixelSamples> Samples = Reader->SamplesAt(x, y);
    // The view and the frame source agree on the picture but for the moment a new one
    // arrives; the readout waits for them.
    if (!ReadoutOn || !Samples || x >= W || y >= H) {
        Readout->hide();
        return;
    }
    // The view keeps its RGB bottom row first.
    const unsigned char *pRGB = Screen->GetFrameBuf() + 3 * (size_t(H - 1 - y) * W + x);
    const char *L = Samples->Letters();
    Readout->ShowAt(QStringLiteral("x %1  y %2  frame %3\n%4 %5  %6 %7  %8 %9\n")
                            .arg(x).arg(y).arg(Reader->GetCurrentFrame())
                            .arg(QChar(L[0])).arg(Samples->Y).arg(QChar(L[1])).arg(Samples->U)
                            .arg(QChar(L[2])).arg(Samples->V)
                        + QStringLiteral("R %1  G %2  B %3").arg(pRGB[0]).arg(pRGB[1]).arg(pRGB[2]),
                    ReadoutPointer);
}
