#pragma once

#include <QString>

#include <optional>

// What a file's name states about its pictures; whatever it does not state is empty.
struct FileNameParams {
    std::optional<int> Width, Height, FPS, Format; // Format is a YUVFormat code
};

// Reads the size, the frame rate and the layout from the last component of Name, its
// extension left out, as test clips and captures are commonly named ("_1920x1080_50",
// "_cif", "_2160p60", "_25fps", "_yuv420p10le", "_nv12"). A parameter the name states twice
// differently, or a layout the player cannot show (such as 12-bit or 10-bit NV12), counts as
// not stated, so the caller's own settings are kept rather than replaced by a guess.
FileNameParams ParamsFromFileName(const QString &Name);
