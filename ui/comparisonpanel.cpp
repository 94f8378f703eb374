/*
 * Turns finished comparison results into text and shows text in a label laid over the view. The
 * text functions only format: they keep no state and touch no widget. ShowText takes such a
 * string, sizes the label to it and puts it in its parent's corner. The table columns line up
 * because they are padded to fixed widths and the label's font is monospace.
 */
#include "comparisonpanel.h"

#include <cmath>

namespace {

const int Inset = 4;
const char *const PlaneNames[3] = {"Y", "U", "V"};

// An infinite value prints as the sign alone, without a unit; 41.237 prints as "41.24 dB".
QString Decibels(double Value)
{
    return std::isinf(Value) ? QStringLiteral("∞") : QString::number(Value, 'f', 2) + QStringLiteral(" dB");
}

// Not-a-number prints as a dash; 0.98 prints as "0.98000".
QString Ratio(double Value)
{
    return std::isnan(Value) ? QStringLiteral("-") : QString::number(Value, 'f', 5);
}

} // namespace

TComparisonPanel::TComparisonPanel(QWidget *View)
    : QLabel(View)
{
    setObjectName(QStringLiteral("ComparisonPanel"));
    setStyleSheet(QStringLiteral("background-color: black; color: white; padding: 3px;"));
    setFont(QFont(QStringLiteral("monospace")));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void TComparisonPanel::ShowText(const QString &Text)
{
    // The order matters: the text decides the size, and the size decides the top edge. In a view
    // 400 high, a label 60 high goes to y = 400 - 60 - 4 = 336.
    setText(Text);
    adjustSize();
    move(Inset, parentWidget()->height() - height() - Inset);
    // Raised only when it comes into view; later calls leave the stacking order alone.
    if (!isVisible()) {
        show();
        raise();
    }
}

QString FrameNumbersText(int Frame, int64_t ReferenceFrame, const std::optional<FrameComparison> &Comparison,
                         const FrameLayout &Layout, int ReferenceFrames)
{
    const QString Paired = ReferenceFrame == Frame ? QString()
                                                   : QStringLiteral(" (the reference's %1)").arg(ReferenceFrame);
    if (!Comparison)
        return QStringLiteral("frame %1%2: the reference has no such frame (it has %3)")
            .arg(Frame)
            .arg(Paired)
            .arg(ReferenceFrames);
    const FrameComparison &C = *Comparison;
    const int Max = MaxSampleValue(Layout.Format);
    PlaneSamples Planes[3];
    // Only the planes' widths are used below, so the layout is enough and no frame data is passed.
    FramePlanes(Layout, nullptr, Planes);
    QString Text = QStringLiteral("frame %1%2: %3\n")
                       .arg(Frame)
                       .arg(Paired)
                       .arg(C.Identical() ? QStringLiteral("identical") : QStringLiteral("differs"));
    // The three leading spaces stand over the plane letter and two spaces that begin each row.
    // Negative field widths pad on the right.
    Text += QStringLiteral("   %1 %2 %3 %4 %5\n")
                .arg(QStringLiteral("MSE"), -12)
                .arg(QStringLiteral("PSNR"), -10)
                .arg(QStringLiteral("max"), -5)
                .arg(QStringLiteral("first at"), -12)
                .arg(QStringLiteral("differing"));
    for (int p = 0; p < C.Planes; ++p) {
        const PlaneComparison &P = C.Plane[p];
        // MaxAt counts samples row by row within the plane: 1000 in a plane 352 wide gives (296,
        // 2), as 1000 = 2 * 352 + 296. A negative MaxAt means there is no such sample.
        const QString At = P.MaxAt >= 0 ? QStringLiteral("(%1, %2)").arg(P.MaxAt % Planes[p].Width).arg(P.MaxAt / Planes[p].Width)
                                        : QStringLiteral("-");
        Text += QStringLiteral("%1  %2 %3 %4 %5 %6\n")
                    .arg(QLatin1String(PlaneNames[p]))
                    .arg(QString::number(P.MSE(), 'g', 6), -12)
                    .arg(Decibels(PSNR(P.MSE(), Max)), -10)
                    .arg(P.MaxDifference, -5)
                    .arg(At, -12)
                    .arg(P.Differing);
    }
    Text += QStringLiteral("PSNR %1  SSIM Y %2").arg(Decibels(PSNR(C.CombinedMSE(), Max)), Ratio(C.LumaSSIM));
    return Text;
}

QString WholeFileProgressText(int Done, int Total)
{
    return QStringLiteral("whole file: %1 of %2 frames compared…").arg(Done).arg(Total);
}

QString WholeFileText(const Result<ComparisonTotals> &Compared, int MaxValue)
{
    if (!Compared)
        return QStringLiteral("whole file: %1").arg(Compared.Why());
    const ComparisonTotals &Totals = Compared.Value();
    QString Text = QStringLiteral("whole file, %1 frames: ").arg(Totals.Frames);
    // A negative FirstDifferent means that no frame differed, so the figures below are left out.
    if (Totals.FirstDifferent < 0)
        return Text + QStringLiteral("identical");
    Text += QStringLiteral("%1 identical, the first differing is %2\nPSNR").arg(Totals.Identical).arg(Totals.FirstDifferent);
    for (int p = 0; p < Totals.Planes; ++p)
        Text += QStringLiteral(" %1 %2").arg(QLatin1String(PlaneNames[p]), Decibels(Totals.AveragePSNR(p, MaxValue)));
    Text += QStringLiteral(", all %1  SSIM Y %2").arg(Decibels(Totals.AverageCombinedPSNR(MaxValue)),
                                                      Ratio(Totals.AverageSSIM()));
    return Text;
}
