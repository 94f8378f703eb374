#pragma once

#include <QImage>

// The demo clip: the parameters dialog's first-run defaults (176 x 144, YUV 420), a
// bit over two seconds at its default 30 frames per second.
constexpr int DemoWidth = 176;
constexpr int DemoHeight = 144;
constexpr int DemoFrameCount = 75;

// Frame Number (0 .. DemoFrameCount - 1) of the clip as an RGB picture: colour bars
// over a grey ramp, a bouncing ball and the frame number in seven-segment digits.
QImage DrawDemoFrame(int Number);
