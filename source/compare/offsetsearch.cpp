/*
 * Lists up front the frame pairs to compare, has workers compare their luma, then adds the results
 * up per offset and sorts the scores. The list ties the steps together: a task's number is its
 * index in it, and results are taken back in that same order. A file cut short ends the search
 * with a failure, not with a score.
 */
#include "compare/offsetsearch.h"

#include "compare/filecomparison.h"
#include "compare/framecompare.h"
#include "input/framesinparallel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// One frame pair an offset is scored on.
struct TriedPair {
    int Offset;
    int FileFrame;
};

// Of two offsets' scores, whether A beats B: the lower MSE, then the offset nearer 0, then
// the negative one.
bool Beats(const OffsetScore &A, const OffsetScore &B)
{
    if (A.MSE != B.MSE)
        return A.MSE < B.MSE;
    // No two scores share an offset, so ties always resolve: at equal MSE, 0 beats -1, -1 beats 1
    // and 1 beats -2.
    if (std::abs(A.Offset) != std::abs(B.Offset))
        return std::abs(A.Offset) < std::abs(B.Offset);
    return A.Offset < B.Offset;
}

} // namespace

double OffsetFound::Margin() const
{
    // Equal scores are settled before the division, which for two MSEs of 0 would be 0 / 0.
    if (!Second || Second->MSE == Best.MSE)
        return 1.0;
    if (Best.MSE == 0)
        return std::numeric_limits<double>::infinity();
    return Second->MSE / Best.MSE;
}

Result<OffsetFound> FindOffset(const MappedFrames &File, const FrameLayout &FileLayout, const MappedFrames &Reference,
                               const FrameLayout &ReferenceLayout, const OffsetSearch &Search)
{
    std::vector<TriedPair> Pairs;
    for (int Offset = -Search.Range; Offset <= Search.Range; ++Offset) {
        // Keeps the reference's frame number from going below 0: offset -3 starts with file frame
        // 3 on reference frame 0, offset 3 with file frame 0 on reference frame 3.
        const int First = std::max(-Offset, 0);
        for (int k = 0; k < std::min(PairedFrames(File.Count(), Reference.Count(), Offset), Search.Frames); ++k)
            Pairs.push_back({Offset, First + k});
    }
    if (Pairs.empty())
        return Failure(QStringLiteral("no offset from -%1 to %2 pairs a frame of the file with one of the reference")
                           .arg(Search.Range)
                           .arg(Search.Range));

    // The tasks read Pairs by reference, so it must stay unchanged from here on; declared earlier,
    // it also outlives Compared.
    FramesInParallel<ComparedFrame> Compared(int(Pairs.size()), [&](int Task, int, ComparedFrame &Into) {
        const TriedPair &Pair = Pairs[size_t(Task)];
        const int RefFrame = Pair.FileFrame + Pair.Offset;
        PlaneSamples A[3], B[3];
        FramePlanes(FileLayout, File.Frame(Pair.FileFrame), A);
        FramePlanes(ReferenceLayout, Reference.Frame(RefFrame), B);
        Into.Numbers.Planes = 1;
        Into.Numbers.Plane[0] = ComparePlanes(A[0], B[0]);
        // Asked after the samples were read, so that a cut during the comparison can still show.
        Into.Unread = !File.Held(Pair.FileFrame) ? 0 : !Reference.Held(RefFrame) ? 1 : -1;
    });
    // The pairs come offset by offset, each offset's together.
    std::vector<OffsetScore> Scores;
    uint64_t SquaredError = 0;
    int64_t Samples = 0;
    int Count = 0;
    for (size_t t = 0; t < Pairs.size(); ++t) {
        const ComparedFrame *Pair = Compared.Next();
        if (Pair->Unread >= 0)
            return Failure(Pair->Unread == 0 ? QStringLiteral("the file was cut short while the offset was sought")
                                             : QStringLiteral("the reference was cut short while the offset was sought"));
        SquaredError += Pair->Numbers.Plane[0].SquaredError;
        Samples += Pair->Numbers.Plane[0].Count;
        ++Count;
        if (t + 1 == Pairs.size() || Pairs[t + 1].Offset != Pairs[t].Offset) {
            Scores.push_back({Pairs[t].Offset, double(SquaredError) / double(std::max<int64_t>(Samples, 1)), Count});
            SquaredError = 0;
            Samples = 0;
            Count = 0;
        }
    }
    std::sort(Scores.begin(), Scores.end(), Beats);
    OffsetFound Found;
    Found.Best = Scores[0];
    if (Scores.size() > 1)
        Found.Second = Scores[1];
    return Found;
}
