#include "comparereport.h"

#include "output/atomicsave.h"
#include "compare/comparisontotals.h"
#include "input/filepath.h"
#include "compare/framecompare.h"
#include "input/framereadahead.h"
#include "input/framesequence.h"
#include "base/picturememory.h"
#include "stated/statedbyfile.h"

#include <QFile>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace {

const char *const PlaneNames[3] = {"y", "u", "v"};

ReportOutcome Failed(int Status, const QString &Message)
{
    return {Status, QString(), {Message}};
}

// A decibel figure as the report writes it; "inf" for identical samples.
QString Decibels(double Value)
{
    return std::isinf(Value) ? QStringLiteral("inf") : QString::number(Value, 'f', 6);
}

QString Ratio(double Value)
{
    return std::isnan(Value) ? QString() : QString::number(Value, 'f', 6);
}

// One file of the pair, open, with the layout its frames are read with.
struct Input {
    FrameSequence Frames;
    FrameLayout Layout;
};

std::optional<QString> OpenInput(const QString &Path, const StatedParams &Known, Input &In)
{
    if (!Known.Width || !Known.Height)
        return QStringLiteral("the picture size of %1 is not known: give it with -s WxH").arg(ReadablePath(Path));
    if (!Known.Format)
        return QStringLiteral("the layout of %1 is not known: give it with -f NAME").arg(ReadablePath(Path));
    In.Layout = MakeFrameLayout(*Known.Width, *Known.Height, *Known.Format, In.Frames.Rounding());
    return std::nullopt;
}

QString HeaderLine(int Planes)
{
    QStringList Columns = {QStringLiteral("frame"), QStringLiteral("identical")};
    for (int p = 0; p < Planes; ++p) {
        for (const char *Column : {"mse_", "psnr_", "max_diff_", "max_x_", "max_y_", "differing_"})
            Columns << QLatin1String(Column) + QLatin1String(PlaneNames[p]);
    }
    Columns << QStringLiteral("psnr") << QStringLiteral("ssim_y");
    return Columns.join(QLatin1Char(','));
}

QString FrameLine(int Frame, const FrameComparison &C, const PlaneSamples Planes[3], int Max)
{
    QStringList Cells = {QString::number(Frame), C.Identical() ? QStringLiteral("1") : QStringLiteral("0")};
    for (int p = 0; p < C.Planes; ++p) {
        const PlaneComparison &P = C.Plane[p];
        const bool Found = P.MaxAt >= 0;
        Cells << QString::number(P.MSE(), 'g', 10) << Decibels(PSNR(P.MSE(), Max)) << QString::number(P.MaxDifference)
              << (Found ? QString::number(P.MaxAt % Planes[p].Width) : QString())
              << (Found ? QString::number(P.MaxAt / Planes[p].Width) : QString()) << QString::number(P.Differing);
    }
    Cells << Decibels(PSNR(C.CombinedMSE(), Max)) << Ratio(C.LumaSSIM);
    return Cells.join(QLatin1Char(','));
}

// Shorter names the file that ran out of frames first, if they differ in length.
QString SummaryText(const ComparisonTotals &T, const QString &File, const QString &Reference, const QString &Shorter,
                    const FrameLayout &L)
{
    const int Max = MaxSampleValue(L.Format);
    QString Text = QStringLiteral("compared %1 frame(s) of %2 with %3 (%4x%5, %6)\n")
                       .arg(T.Frames)
                       .arg(File, Reference)
                       .arg(L.Width)
                       .arg(L.Height)
                       .arg(QLatin1String(LayoutOf(L.Format).FFmpegName));
    if (T.FirstDifferent >= 0)
        Text += QStringLiteral("identical: %1 frame(s); the first that differs is frame %2\n")
                    .arg(T.Identical)
                    .arg(T.FirstDifferent);
    else
        Text += Shorter.isEmpty() ? QStringLiteral("identical: every frame\n")
                                  : QStringLiteral("identical: every frame compared\n");
    if (!Shorter.isEmpty())
        Text += QStringLiteral("%1 ends after %2 frame(s); the other file's later frames were not compared\n")
                    .arg(Shorter)
                    .arg(T.Frames);
    if (T.Frames == 0)
        return Text;
    Text += QStringLiteral("PSNR");
    for (int p = 0; p < T.Planes; ++p)
        Text += QStringLiteral(" %1:%2").arg(QLatin1String(PlaneNames[p]), Decibels(T.AveragePSNR(p, Max)));
    Text += QStringLiteral(" average:%1\n").arg(Decibels(T.AverageCombinedPSNR(Max)));
    if (T.SSIMFrames > 0)
        Text += QStringLiteral("SSIM y:%1\n").arg(Ratio(T.AverageSSIM()));
    return Text;
}

} // namespace

ReportOutcome CompareAndReport(const QString &File, const CommandLine &Line)
{
    const QString Reference = PathFromBytes(*Line.Reference);
    Input A, B;
    QString Why;
    if (!A.Frames.Open(File, &Why) || !B.Frames.Open(Reference, &Why))
        return Failed(1, Why);
    const StatedParams KnownA = Overridden(StatedByFile(A.Frames.Header(), File), Line.Given);
    const StatedParams KnownB = Overridden(KnownA, StatedByFile(B.Frames.Header(), Reference));
    if (const std::optional<QString> Fault = OpenInput(File, KnownA, A))
        return Failed(2, *Fault);
    if (const std::optional<QString> Fault = OpenInput(Reference, KnownB, B))
        return Failed(2, *Fault);
    if (const QString Fault = QString::fromLatin1(WhyNotComparable(A.Layout, B.Layout)); !Fault.isEmpty())
        return Failed(2, QStringLiteral("%1 and %2 cannot be compared: %3").arg(ReadablePath(File), ReadablePath(Reference), Fault));

    FrameReadAhead FramesA(A.Frames, A.Layout.FrameBytes), FramesB(B.Frames, B.Layout.FrameBytes);
    if (!FramesA.Start() || !FramesB.Start())
        return Failed(2, NotEnoughMemoryMessage(A.Layout.Width, A.Layout.Height));
    QString Csv;
    QTextStream Out(&Csv);
    PlaneSamples Planes[3];
    const int PlaneCount = FramePlanes(A.Layout, nullptr, Planes);
    const int Max = MaxSampleValue(A.Layout.Format);
    Out << HeaderLine(PlaneCount) << '\n';
    ComparisonTotals T;
    // Which of the two runs out first, when they differ in length.
    QString Shorter;
    for (int Frame = 0;; ++Frame) {
        const uint8_t *pA = FramesA.Next(), *pB = FramesB.Next();
        if (!pA != !pB)
            Shorter = pA ? Reference : File;
        if (!pA || !pB)
            break;
        const FrameComparison C = CompareFrames(A.Layout, pA, B.Layout, pB, Line.SSIM);
        T.Add(Frame, C);
        Out << FrameLine(Frame, C, Planes, Max) << '\n';
    }
    if (A.Frames.Failed() || B.Frames.Failed())
        return Failed(1, QStringLiteral("reading %1 failed after %2 frame(s)")
                             .arg(ReadablePath(A.Frames.Failed() ? File : Reference))
                             .arg(T.Frames));
    Out.flush();

    ReportOutcome Outcome;
    Outcome.Summary = SummaryText(T, ReadablePath(File), ReadablePath(Reference),
                                  Shorter.isEmpty() ? QString() : ReadablePath(Shorter), A.Layout);
    if (*Line.Report == QLatin1String("-")) {
        std::fputs(Csv.toUtf8().constData(), stdout);
        return Outcome;
    }
    if (SaveAtomically(*Line.Report, Csv.toUtf8()) != AtomicSaveResult::Saved)
        return Failed(1, QStringLiteral("unable to write the report %1").arg(ReadablePath(*Line.Report)));
    return Outcome;
}
