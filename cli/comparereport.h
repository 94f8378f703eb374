#pragma once

#include "commandline.h"
#include "commandoutcome.h"

#include <QString>

// Compares File with Line's reference frame by frame and writes the report Line asks for.
// The exit status is 0 when the files were compared, 1 when one could not be read or the
// report not written, 2 when they cannot be compared or their parameters are not all known.
// File's parameters are the command line's, then what it states; the reference's are what
// it states, then File's.
CommandOutcome CompareAndReport(const QString &File, const CommandLine &Line);

// --find-offset: the offset of Line's reference from File that pairs their first frames'
// luma best, within --offset-range, and its margin, as the summary; the statuses as above,
// 2 also when no offset in the range pairs any frames.
CommandOutcome FindOffsetOf(const QString &File, const CommandLine &Line);
