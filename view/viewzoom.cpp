#include "viewzoom.h"

#include <algorithm>
#include <cmath>

float ZoomOfLevel(int Level)
{
    return static_cast<float>(std::exp2(Level / 4.0));
}

int ZoomLevelAfter(float Zoom, int Steps, int Stride)
{
    // A storm of steps goes no further than the limits, which are this many strides apart.
    const int Reach = (MaxZoomLevel - MinZoomLevel) / Stride + 1;
    Steps = std::clamp(Steps, -Reach, Reach);
    int Level = Steps > 0 ? MaxZoomLevel : MinZoomLevel;
    for (int Candidate = MinZoomLevel; Candidate <= MaxZoomLevel; ++Candidate) {
        if (Candidate % Stride != 0)
            continue;
        const float CandidateZoom = ZoomOfLevel(Candidate);
        if (Steps > 0 && CandidateZoom > Zoom) {
            Level = Candidate;
            break;
        }
        if (Steps < 0 && CandidateZoom < Zoom)
            Level = Candidate;
    }
    const int Further = (Steps > 0 ? Steps - 1 : Steps + 1) * Stride;
    return std::clamp(Level + Further, MinZoomLevel, MaxZoomLevel);
}

AxisPlacement ZoomedAbout(const AxisPlacement &Axis, float NewZoom, int At)
{
    const long long Pixel = PixelAtScreen(At, Axis);
    const double CellStart = Axis.Start + double(Axis.Zoom) * double(Pixel - Axis.Offset);
    const double WithinCell = (At + 0.5 - CellStart) / Axis.Zoom;
    // Below 1:1 no whole position can start the cell of that very pixel and still hold the
    // centre of At, so the cell pinned there is the one whose pixel puts Pixel under At.
    const int Start = static_cast<int>(std::lround(At + 0.5 - WithinCell * NewZoom));
    const AxisPlacement FromStart{Start, NewZoom, 0, 0, Axis.PictureLength};
    AxisPlacement Zoomed = FromStart;
    Zoomed.Offset = static_cast<int>(Pixel - PixelAtScreen(At, FromStart));
    Zoomed.Shown = Axis.PictureLength - Zoomed.Offset;
    return Zoomed;
}

AxisPlacement HeldInView(const AxisPlacement &Axis, int ViewLength)
{
    const double Left = Axis.Start - double(Axis.Zoom) * Axis.Offset;
    const double Extent = double(Axis.Zoom) * Axis.PictureLength;
    const double Slack = ViewLength - Extent;
    if (Left >= std::min(0.0, Slack) && Left <= std::max(0.0, Slack))
        return Axis;
    // Too far left: a short picture's left edge or a long one's right edge is what left
    // the view; too far right, the other way round.
    const bool LeftEdgeOnZero = (Left < 0) == (Slack >= 0);
    AxisPlacement Held = Axis;
    Held.Offset = LeftEdgeOnZero ? 0 : Axis.PictureLength;
    Held.Start = LeftEdgeOnZero ? 0 : ViewLength;
    Held.Shown = Axis.PictureLength - Held.Offset;
    return Held;
}
