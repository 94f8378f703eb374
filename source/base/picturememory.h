#pragma once

#include <QString>

// Shown when the buffers for a picture of that size cannot be had; nothing has changed then.
inline QString NotEnoughMemoryMessage(int W, int H)
{
    return QStringLiteral("Not enough memory for a %1 \u00D7 %2 picture.").arg(W).arg(H);
}
