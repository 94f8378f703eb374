#pragma once

#include <QImage>
#include <QString>
#include <vector>

struct ButtonIcon {
    QString FileName;   // e.g. "MediaPlay.png"
    QImage Picture;     // 24 x 24, ARGB32
};

// The ten button icons of the main window. Needs a QGuiApplication (the help icon's
// question mark is a font glyph).
std::vector<ButtonIcon> DrawButtonIcons();
