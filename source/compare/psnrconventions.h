#pragma once

// What encoders print in place of an identical picture's infinite PSNR, so that a mean of
// the frames' PSNR can be matched with theirs.

// x264 holds every PSNR to at most 100 dB, an identical frame's included.
constexpr double X264CeilingDecibels = 100.0;
// x265 counts an identical plane as 99.99 dB.
constexpr double X265IdenticalPlaneDecibels = 99.99;

// The PSNR of luma and the two chroma planes weighted 6:1:1, as test conditions and x265 weigh them.
constexpr double Weighted611(double Y, double U, double V)
{
    return (6 * Y + U + V) / 8;
}
