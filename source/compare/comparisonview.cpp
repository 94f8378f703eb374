/*
 * Picks what is shown for each frame read: the frame itself, its partner in the reference, their
 * difference or a split of both. FitTo prepares the buffers and the reference for one layout, and
 * Filter passes frames of any other layout through untouched. Filter also keeps the frame number
 * and comparison that the accessors report.
 */
#include "compare/comparisonview.h"

#include "compare/differenceframe.h"
#include "base/picturememory.h"

#include <algorithm>

namespace {

bool SamePicture(const FrameLayout &A, const FrameLayout &B)
{
    return A.Width == B.Width && A.Height == B.Height && A.Format == B.Format && A.FrameBytes == B.FrameBytes;
}

} // namespace

Result<void> ComparisonView::FitTo(const FrameLayout &File)
{
    if (!Difference.Reserve(size_t(File.FrameBytes)) || !RightRGB.Reserve(3 * size_t(File.Width) * size_t(File.Height)))
        return Failure(NotEnoughMemoryMessage(File.Width, File.Height));
    if (Result<void> Fitted = Reference.FitTo(File); !Fitted)
        return Fitted;
    // Set last, so that after a failure Filter still matches frames against the former layout.
    FileLayout = File;
    return Done();
}

void ComparisonView::SetGain(int NewGain)
{
    DifferenceGain = std::clamp(NewGain, MinGain, MaxGain);
}

void ComparisonView::Measure(bool On, bool WithSSIM)
{
    Measuring = On;
    MeasuringSSIM = WithSSIM;
}

ShownFrame ComparisonView::Filter(int Frame, const FrameLayout &Layout, const unsigned char *pFrame)
{
    const ShownFrame Plain(FrameSamples{&Layout, pFrame});
    // Must come before the calls of ReferenceFrame() below, which add the offset to it: frame 10
    // at offset -3 pairs with 7.
    LastFrame = Frame;
    Comparison.reset();
    // Until the reference is fitted to a new picture of the file, the file alone.
    if (!Reference.IsOpen() || !SamePicture(Layout, FileLayout)) {
        Missing = false;
        return Plain;
    }
    // With nothing to measure or draw from the reference, asking whether it has the frame spares
    // reading it.
    if (Picture == ComparedPicture::File && !Measuring) {
        Missing = !Reference.Has(ReferenceFrame());
        return Plain;
    }
    Missing = !Reference.Read(ReferenceFrame());
    const FrameSamples Ref{&Reference.Layout(), Reference.Data()};
    if (Measuring && !Missing)
        Comparison = CompareFrames(Layout, pFrame, *Ref.Layout, Ref.Data, MeasuringSSIM);
    switch (Picture) {
    case ComparedPicture::File:
        return Plain;
    case ComparedPicture::Reference:
        return ShownFrame(Ref);
    case ComparedPicture::Difference:
        // Written to the view's one buffer, so the next difference overwrites this one.
        MakeDifferenceFrame(Layout, pFrame, *Ref.Layout, Ref.Data, DifferenceGain, Difference.Data());
        return ShownFrame(FrameSamples{&Layout, Difference.Data()});
    case ComparedPicture::Split:
        return ShownFrame(FrameSamples{&Layout, pFrame}, Ref, SplitColumn, RightRGB.Data());
    }
    return Plain;
}
