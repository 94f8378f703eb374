/*
 * Checks that the size and the layout are both known, size first, so that callers may dereference
 * those three optionals after a success.
 */
#include "knownparams.h"

#include "input/filepath.h"

Result<void> SizeAndLayoutKnown(const QString &Path, const StatedParams &Known)
{
    if (!Known.Width || !Known.Height)
        return Failure(QStringLiteral("the picture size of %1 is not known: give it with -s WxH").arg(ReadablePath(Path)));
    if (!Known.Format)
        return Failure(QStringLiteral("the layout of %1 is not known: give it with -f NAME").arg(ReadablePath(Path)));
    return Done();
}
