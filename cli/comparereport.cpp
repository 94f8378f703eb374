/*
 * Compares two video files with no window, either writing a line of CSV per pair of frames and a
 * summary, or seeking the offset at which the two match best. Both commands begin with StartPair,
 * which opens the files, settles the size and layout of each and starts the comparison; if it
 * refuses, its outcome is returned as it stands. The CSV is gathered in memory while the
 * comparison runs and is written only once the run has succeeded, so a failed read leaves no
 * partial report. Summaries and faults go back to the caller in a CommandOutcome; only the CSV is
 * printed here.
 */
#include "comparereport.h"

#include "knownparams.h"

#include "compare/filecomparison.h"
#include "compare/offsetsearch.h"
#include "input/filepath.h"
#include "output/atomicsave.h"
#include "stated/statedbyfile.h"

#include <QFile>
#include <QTextStream>

#include <cmath>
#include <cstdlib>
#include <cstdio>

namespace {

// Indexed by plane number, for the column names of the CSV and the PSNR line of the summary alike.
const char *const PlaneNames[3] = {"y", "u", "v"};

// A decibel figure as the report writes it; "inf" for identical samples, nothing where the
// layout has no such figure.
QString Decibels(double Value)
{
    // NaN stands for a figure the layout does not have. It becomes an empty cell rather than a
    // missing one, so the columns after it stay in place.
    if (std::isnan(Value))
        return QString();
    return std::isinf(Value) ? QStringLiteral("inf") : QString::number(Value, 'f', 6);
}

QString Ratio(double Value)
{
    return std::isnan(Value) ? QString() : QString::number(Value, 'f', 6);
}

// The layout the frames of Path are read with, when what is known of them gives one.
Result<FrameLayout> KnownLayout(const QString &Path, const StatedParams &Known, ChromaRounding Rounding)
{
    // This check must come first: the three optionals are dereferenced below with no further test.
    if (Result<void> Given = SizeAndLayoutKnown(Path, Known); !Given)
        return Failure(Given.Why());
    return MakeFrameLayout(*Known.Width, *Known.Height, *Known.Format, Rounding);
}

// The columns must stay in step with the cells FrameLine writes: two for the frame, six for each
// plane and three for the whole frame, so 23 for three planes and 11 for one.
QString HeaderLine(int Planes)
{
    QStringList Columns = {QStringLiteral("frame"), QStringLiteral("identical")};
    for (int p = 0; p < Planes; ++p) {
        for (const char *Column : {"mse_", "psnr_", "max_diff_", "max_x_", "max_y_", "differing_"})
            Columns << QLatin1String(Column) + QLatin1String(PlaneNames[p]);
    }
    Columns << QStringLiteral("psnr") << QStringLiteral("ssim_y") << QStringLiteral("psnr_611");
    return Columns.join(QLatin1Char(','));
}

// Writes one row in HeaderLine's order. The loop runs over C.Planes while the header was made from
// the layout's plane count, so the two must agree. Max is the largest sample value of the format,
// the peak that PSNR is measured against.
QString FrameLine(int Frame, const FrameComparison &C, const PlaneSamples Planes[3], int Max)
{
    QStringList Cells = {QString::number(Frame), C.Identical() ? QStringLiteral("1") : QStringLiteral("0")};
    for (int p = 0; p < C.Planes; ++p) {
        const PlaneComparison &P = C.Plane[p];
        // MaxAt is the index of the largest difference, counted row by row through the plane, and
        // is negative where there is none. In a plane 1920 wide, 3850 gives x = 3850 % 1920 = 10
        // and y = 3850 / 1920 = 2. With no such sample both cells are left empty, since 0,0 would
        // be a real position.
        const bool Found = P.MaxAt >= 0;
        Cells << QString::number(P.MSE(), 'g', 10) << Decibels(PSNR(P.MSE(), Max)) << QString::number(P.MaxDifference)
              << (Found ? QString::number(P.MaxAt % Planes[p].Width) : QString())
              << (Found ? QString::number(P.MaxAt / Planes[p].Width) : QString()) << QString::number(P.Differing);
    }
    Cells << Decibels(PSNR(C.CombinedMSE(), Max)) << Ratio(C.LumaSSIM) << Decibels(C.PSNR611());
    return Cells.join(QLatin1Char(','));
}

QString OffsetPastEnd(const QString &File, const QString &Reference, int Offset)
{
    // Both names go in through one arg call, so a percent sign and digit within the first name is
    // not taken for the place of the second.
    return QStringLiteral("--compare-offset %1 pairs no frame of %2 with one of %3: it reaches past the end of one of them")
        .arg(Offset)
        .arg(ReadablePath(File), ReadablePath(Reference));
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
    // FirstDifferent is negative when no compared frame differed. The wording then depends on
    // Shorter: "every frame" is claimed only when neither file ran out before the other.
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
    // With no frames there is nothing to average, so the summary ends before the PSNR and SSIM
    // lines.
    if (T.Frames == 0)
        return Text;
    Text += QStringLiteral("PSNR");
    for (int p = 0; p < T.Planes; ++p)
        Text += QStringLiteral(" %1:%2").arg(QLatin1String(PlaneNames[p]), Decibels(T.AveragePSNR(p, Max)));
    Text += QStringLiteral(" average:%1\n").arg(Decibels(T.AverageCombinedPSNR(Max)));
    if (T.SSIMFrames > 0)
        Text += QStringLiteral("SSIM y:%1\n").arg(Ratio(T.AverageSSIM()));
    // The two averages differ whenever the frames differ in quality, so both are named. For 8-bit
    // frames with an MSE of 1 and 100, the frames' PSNRs are about 48.13 and 28.13 dB, with a mean
    // of 38.13, while the mean MSE of 50.5 gives about 31.10 dB.
    Text += QStringLiteral("PSNR over all planes: mean of the frames (x264):%1 of the mean MSE (FFmpeg):%2\n")
                .arg(Decibels(T.MeanFramePSNR()), Decibels(T.AverageCombinedPSNR(Max)));
    if (T.YUV)
        Text += QStringLiteral("PSNR 6:1:1: mean of the frames (x265):%1 of the mean MSE:%2\n")
                    .arg(Decibels(T.MeanFramePSNR611()), Decibels(T.AveragePSNR611(Max)));
    return Text;
}

// Opens File and Line's reference in Pair and starts their comparison with Line's offset;
// the outcome of the failure, if one.
std::optional<CommandOutcome> StartPair(const QString &File, const CommandLine &Line, FileComparison &Pair)
{
    // Line.Reference must be set, here and in both commands; it is dereferenced without a test.
    const QString Reference = PathFromBytes(*Line.Reference);
    // Opening comes before the parameters are settled, because the headers read below belong to
    // the opened files. A failure here has status 1, the later ones status 2.
    if (const Result<void> Opened = Pair.Open(File, Reference); !Opened)
        return FailedCommand(1, Opened.Why());
    // The second argument of Overridden wins. Options given on the command line therefore replace
    // what File states, but for the reference they only fill in what it does not state itself:
    // with -s 352x288, a reference whose header says 1280x720 is still read as 1280x720.
    const StatedParams KnownA = Overridden(StatedByFile(Pair.FileFrames().Header(), File), Line.Given);
    const StatedParams KnownB = Overridden(KnownA, StatedByFile(Pair.ReferenceFrames().Header(), Reference));
    const Result<FrameLayout> A = KnownLayout(File, KnownA, Pair.FileFrames().Rounding());
    if (!A)
        return FailedCommand(2, A.Why());
    const Result<FrameLayout> B = KnownLayout(Reference, KnownB, Pair.ReferenceFrames().Rounding());
    if (!B)
        return FailedCommand(2, B.Why());
    const FrameLayout &LayoutA = A.Value(), &LayoutB = B.Value();
    // Both layouts are complete by now, so a refusal here is about the pair and the message names
    // both files.
    if (const Result<void> Comparable = CheckComparable(LayoutA, LayoutB); !Comparable)
        return FailedCommand(2, QStringLiteral("%1 and %2 cannot be compared: %3")
                             .arg(ReadablePath(File), ReadablePath(Reference), Comparable.Why()));

    if (const Result<void> Started = Pair.Start(LayoutA, LayoutB, Line.ReferenceOffset); !Started)
        return FailedCommand(2, Started.Why());
    return std::nullopt;
}

} // namespace

CommandOutcome CompareAndReport(const QString &File, const CommandLine &Line)
{
    const QString Reference = PathFromBytes(*Line.Reference);
    FileComparison Pair;
    if (std::optional<CommandOutcome> Refused = StartPair(File, Line, Pair))
        return *Refused;
    // StartPair has succeeded, so the layouts are set. File's layout alone supplies the plane
    // widths, the peak value and the size shown in the summary.
    const FrameLayout &LayoutA = Pair.Layout(0);
    QString Csv;
    QTextStream Out(&Csv);
    PlaneSamples Planes[3];
    // No frame data is passed, as only the number of planes and their widths are wanted, for the
    // header and for turning MaxAt into x and y.
    const int PlaneCount = FramePlanes(LayoutA, nullptr, Planes);
    const int Max = MaxSampleValue(LayoutA.Format);
    Out << HeaderLine(PlaneCount) << '\n';
    ComparisonCalls Calls;
    Calls.WithSSIM = Line.SSIM;
    // Called by Run for a compared frame. It holds references to Out, Planes and Max, which must
    // outlive the run.
    Calls.FrameCompared = [&](int Frame, const FrameComparison &C) { Out << FrameLine(Frame, C, Planes, Max) << '\n'; };
    const Result<FilesCompared> Compared = Pair.Run(Calls);
    if (!Compared)
        return FailedCommand(1, Compared.Why());
    // An offset that leaves no pair is refused before anything is printed or saved. With offset 0,
    // no frames at all is not a fault: the summary then reports 0 frames.
    if (Compared->Totals.Frames == 0 && Line.ReferenceOffset != 0)
        return FailedCommand(2, OffsetPastEnd(File, Reference, Line.ReferenceOffset));
    Out.flush();

    CommandOutcome Outcome;
    const QString Shorter = Compared->Shorter == ShorterFile::Neither ? QString()
                            : ReadablePath(Compared->Shorter == ShorterFile::File ? File : Reference);
    Outcome.Summary = SummaryText(Compared->Totals, ReadablePath(File), ReadablePath(Reference), Shorter, LayoutA);
    // The sign is written as a word of the formula and the number without it, so an offset of -3
    // reads "frame i - 3" and not "frame i + -3".
    if (Line.ReferenceOffset != 0)
        Outcome.Summary += QStringLiteral("with offset %1: frame i of the file was compared with frame i%2%3 of the reference\n")
                               .arg(Line.ReferenceOffset)
                               .arg(Line.ReferenceOffset > 0 ? QStringLiteral(" + ") : QStringLiteral(" - "))
                               .arg(std::abs(Line.ReferenceOffset));
    // Line.Report must be set as well. For "-" the CSV is printed at once, and the summary
    // returned here is left to the caller, so it can only follow the CSV.
    if (*Line.Report == QLatin1String("-")) {
        std::fputs(Csv.toUtf8().constData(), stdout);
        return Outcome;
    }
    // A report that cannot be saved replaces the whole outcome, so the summary is dropped along
    // with it.
    if (SaveAtomically(*Line.Report, Csv.toUtf8()) != AtomicSaveResult::Saved)
        return FailedCommand(1, QStringLiteral("unable to write the report %1").arg(ReadablePath(*Line.Report)));
    return Outcome;
}

CommandOutcome FindOffsetOf(const QString &File, const CommandLine &Line)
{
    const QString Reference = PathFromBytes(*Line.Reference);
    FileComparison Pair;
    if (std::optional<CommandOutcome> Refused = StartPair(File, Line, Pair))
        return *Refused;
    // The search works on the files as mapped in memory, not frame by frame through Run, so
    // without a mapping it cannot begin.
    if (!Pair.MappedFile(0))
        return FailedCommand(1, QStringLiteral("the offset of %1 from %2 cannot be sought: one of them is empty or cannot be mapped in memory")
                                    .arg(ReadablePath(File), ReadablePath(Reference)));
    OffsetSearch Search;
    Search.Range = Line.OffsetRange.value_or(OffsetSearch::DefaultRange);
    const Result<OffsetFound> Found = FindOffset(*Pair.MappedFile(0), Pair.Layout(0), *Pair.MappedFile(1), Pair.Layout(1), Search);
    if (!Found)
        return FailedCommand(2, QStringLiteral("%1 and %2: %3").arg(ReadablePath(File), ReadablePath(Reference), Found.Why()));
    CommandOutcome Outcome;
    // The first two lines each hold one name and one value; the figures behind them share the
    // third line.
    Outcome.Summary = QStringLiteral("offset %1\nmargin %2\n").arg(Found->Best.Offset).arg(QString::number(Found->Margin(), 'f', 6));
    Outcome.Summary += QStringLiteral("luma MSE %1 over %2 frame(s)").arg(QString::number(Found->Best.MSE, 'g', 10)).arg(Found->Best.Pairs);
    // There may be no second-best offset, in which case the third line ends after the best one.
    if (Found->Second)
        Outcome.Summary += QStringLiteral("; the next best, offset %1, %2 over %3")
                               .arg(Found->Second->Offset)
                               .arg(QString::number(Found->Second->MSE, 'g', 10))
                               .arg(Found->Second->Pairs);
    Outcome.Summary += QLatin1Char('\n');
    return Outcome;
}
