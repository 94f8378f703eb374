#pragma once

#include <QByteArray>

#include <cstdio>

// Opens Name to read when it is a regular file; null when it is not, or does not open.
// fopen would block on a named pipe and "opens" directories and devices, none of which
// holds frames, so the kind of file is asked first.
FILE *OpenRegularFile(const QByteArray &Name);
