#pragma once

#include "commandline.h"

#include <QString>
#include <QStringList>

// What --compare --report did: the exit status (0 when the files were compared, 1 when one
// could not be read or the report not written, 2 when they cannot be compared or their
// parameters are not all known), the summary for standard output, and a line per fault.
struct ReportOutcome {
    int Status = 0;
    QString Summary;
    QStringList Messages;
};

// Compares File with Line's reference frame by frame and writes the report Line asks for.
// File's parameters are the command line's, then what it states; the reference's are what
// it states, then File's.
ReportOutcome CompareAndReport(const QString &File, const CommandLine &Line);
