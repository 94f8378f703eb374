#pragma once

#include "commandline.h"
#include "commandoutcome.h"

#include <QString>

// Writes the frames of Path that Line.Export asks for, with no window. The parameters are
// the command line's, then what the file states; the colours default to the classic
// formula, whatever the window last used. Every frame is checked to exist before any file
// is written, and each file is written whole or not at all.
// The exit status is 0 when every frame asked for was written, 1 when the file could not be
// read or a frame not written, 2 when the parameters are not all known; there is no summary.
CommandOutcome ExportFrames(const QString &Path, const CommandLine &Line);
