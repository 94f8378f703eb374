#pragma once

#include "colour/colourchoice.h"

#include <QString>
#include <QStringList>

#include <optional>

// What a file states about its pictures, by its name or its header; whatever it does not
// state is empty.
struct StatedParams {
    std::optional<int> Width, Height, FPS, Format; // Format is a YUVFormat code
    // The colours are stated in parts: a name may give the matrix or the range alone.
    std::optional<ColourMatrix> Matrix;
    std::optional<ColourRange> Range;
};

// Reads the size, the frame rate, the layout and the colours from the last component of
// Name, its extension left out, as test clips and captures are commonly named
// ("_1920x1080_50", "_cif", "_2160p60", "_25fps", "_yuv420p10le", "_nv12", "_bt709_tv"). A
// parameter the name states twice differently, or a layout the player cannot show (such as
// 9-bit or 10-bit NV12), counts as not stated, so the caller's own settings are kept
// rather than replaced by a guess.
StatedParams ParamsFromFileName(const QString &Name);

// The names of sizes that file names (and the command line) may give in place of WxH.
QStringList SizeNames();
