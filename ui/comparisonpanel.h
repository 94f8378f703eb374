#pragma once

#include "base/result.h"
#include "compare/comparisontotals.h"

#include <QLabel>

#include <cstdint>
#include <optional>

// The numbers of a comparison: a label in the view's bottom-left corner that lets the
// pointer through to the view.
class TComparisonPanel : public QLabel
{
public:
    explicit TComparisonPanel(QWidget *View);

    // Shows Text in the corner, sized to it.
    void ShowText(const QString &Text);
};

// What the panel says of frame Frame: per plane its MSE, PSNR (∞ when identical), largest
// difference and where it first occurs, and differing samples; the PSNR of all planes
// weighted by their sizes, and the luma's SSIM. Comparison is none when the reference
// lacks the frame; ReferenceFrames is how many it has. Frame is paired with the
// reference's ReferenceFrame.
QString FrameNumbersText(int Frame, int64_t ReferenceFrame, const std::optional<FrameComparison> &Comparison,
                         const FrameLayout &Layout, int ReferenceFrames);

// What the panel says of the whole file while it is compared: Done frames of Total.
QString WholeFileProgressText(int Done, int Total);
// And once it was: the totals, or why the comparison stopped short.
QString WholeFileText(const Result<ComparisonTotals> &Compared, int MaxValue);
