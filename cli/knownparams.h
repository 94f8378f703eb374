#pragma once

#include "base/result.h"
#include "stated/filenameparams.h"

#include <QString>

// Whether Known gives the picture size and the layout of the frames of Path; where not, the
// failure says which option gives it.
Result<void> SizeAndLayoutKnown(const QString &Path, const StatedParams &Known);
