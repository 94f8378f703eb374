/*
 * Checks the kind with stat, which follows symbolic links, before calling fopen.
 */
#include "input/regularfile.h"

#include <sys/stat.h>

FILE *OpenRegularFile(const QByteArray &Name)
{
    struct stat Status;
    if (stat(Name.constData(), &Status) != 0 || !S_ISREG(Status.st_mode))
        return nullptr;
    return fopen(Name.constData(), "rb");
}
