/*
 * Takes a file's parameters from its header or its name, never both, then lets a second set
 * override them one by one.
 */
#include "stated/statedbyfile.h"

StatedParams StatedByFile(const std::optional<Y4MStream> &Header, const QString &Path)
{
    if (!Header)
        return ParamsFromFileName(Path);
    StatedParams Stated;
    Stated.Width = Header->Width;
    Stated.Height = Header->Height;
    Stated.FPS = Header->FPS;
    Stated.Format = Header->Format;
    // ParseY4MHeader presumes this from height and sample depth, once a range is given.
    Stated.Matrix = Header->Matrix;
    Stated.Range = Header->Range;
    return Stated;
}

namespace {

template <typename T>
void Take(std::optional<T> &Part, const std::optional<T> &Given)
{
    // An empty Given keeps Part, so overriding can replace a value but not clear it.
    if (Given)
        Part = Given;
}

} // namespace

StatedParams Overridden(StatedParams Stated, const StatedParams &Given)
{
    Take(Stated.Width, Given.Width);
    Take(Stated.Height, Given.Height);
    Take(Stated.FPS, Given.FPS);
    Take(Stated.Format, Given.Format);
    Take(Stated.Matrix, Given.Matrix);
    Take(Stated.Range, Given.Range);
    return Stated;
}
