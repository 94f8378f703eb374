#pragma once

#include "stated/filenameparams.h"
#include "stated/y4mformat.h"

#include <QString>

#include <optional>

// What a file states about its pictures: a Y4M header every parameter (the colours only
// when it gives their range), a raw file whatever its name says.
StatedParams StatedByFile(const std::optional<Y4MStream> &Header, const QString &Path);

// Stated with each parameter that Given states put in its place.
StatedParams Overridden(StatedParams Stated, const StatedParams &Given);
