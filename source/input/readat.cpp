/*
 * Repeats pread until the buffer is full, since one call may return fewer bytes than asked.
 */
#include "input/readat.h"

#include <unistd.h>

#include <cerrno>

static_assert(sizeof(off_t) >= 8, "offsets past 4 GiB need a 64-bit off_t");

size_t ReadAt(int Descriptor, void *Buffer, size_t Size, int64_t Offset)
{
    auto *Bytes = static_cast<char *>(Buffer);
    size_t Got = 0;
    while (Got < Size) {
        const ssize_t n = pread(Descriptor, Bytes + Got, Size - Got, off_t(Offset + int64_t(Got)));
        if (n < 0 && errno == EINTR)
            continue;
        // End of file and errors both stop here, keeping what was read.
        if (n <= 0)
            break;
        Got += size_t(n);
    }
    return Got;
}
