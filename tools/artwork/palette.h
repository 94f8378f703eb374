#pragma once

#include <QColor>

// The blues shared by every built-in picture, so the icons, the emblem and the logo
// read as one set.
namespace Palette {
constexpr QColor Navy(14, 42, 87);           // outlines
constexpr QColor DarkBlue(22, 62, 122);      // symbols
constexpr QColor MidBlue(47, 120, 200);      // floppy body, ring shadow
constexpr QColor LightBlue(88, 173, 232);    // rings, gear, lettering
constexpr QColor PaleBlue(150, 210, 248);    // highlights of the light blue
constexpr QColor DiscWhite(255, 255, 255);
constexpr QColor DiscShade(226, 237, 248);   // bottom of the white disc
}
