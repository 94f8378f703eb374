#pragma once

#include "compare/framecompare.h"
#include "base/picturebuffer.h"
#include "compare/referenceinput.h"
#include "convert/shownframe.h"

#include <cstdint>
#include <optional>

// What the view shows of a file compared with its reference.
enum class ComparedPicture { File, Reference, Difference, Split };

// A file's frames beside its reference's: which of them, or their difference, or a split
// of the two, the frame source shows in place of each frame it reads, and the comparison
// of the frame shown.
class ComparisonView
{
public:
    static constexpr int MinGain = 1;
    static constexpr int MaxGain = 256;

    ReferenceInput Reference;

    // Fits the reference to the file's layout and makes room for what is shown of it; fails
    // when it cannot be, with the view as it was.
    Result<void> FitTo(const FrameLayout &File);

    void Show(ComparedPicture What) { Picture = What; }
    ComparedPicture Shown() const { return Picture; }
    // The difference picture's gain, held to [MinGain, MaxGain].
    void SetGain(int NewGain);
    int Gain() const { return DifferenceGain; }
    // The first picture column the split shows from the reference.
    void SetSplitColumn(int Column) { SplitColumn = Column; }
    int Split() const { return SplitColumn; }
    // The file's frame i is shown with the reference's frame i + Offset.
    void SetOffset(int Frames) { ReferenceOffset = Frames; }
    int Offset() const { return ReferenceOffset; }
    // Whether each frame shown is compared, and with the luma's SSIM.
    void Measure(bool On, bool WithSSIM);

    // The frame source's filter: what to show in place of frame Frame.
    ShownFrame Filter(int Frame, const FrameLayout &Layout, const unsigned char *pFrame);

    // The frame last shown, its partner in the reference, whether the reference lacked it,
    // and its comparison when measured and the reference held it.
    int Frame() const { return LastFrame; }
    int64_t ReferenceFrame() const { return int64_t(LastFrame) + ReferenceOffset; }
    bool ReferenceMissing() const { return Missing; }
    const std::optional<FrameComparison> &Measured() const { return Comparison; }

private:
    ComparedPicture Picture = ComparedPicture::File;
    int DifferenceGain = 8;
    int SplitColumn = 0;
    int ReferenceOffset = 0;
    bool Measuring = false;
    bool MeasuringSSIM = false;
    FrameLayout FileLayout;
    PictureBuffer Difference;
    PictureBuffer RightRGB;
    int LastFrame = -1;
    bool Missing = false;
    std::optional<FrameComparison> Comparison;
};
