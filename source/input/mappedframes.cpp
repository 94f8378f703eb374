/*
 * Maps a whole file read-only, guards the mapping against the file shrinking, and indexes where
 * each frame's samples start. Once the mapping exists, a failed step in Map goes back through
 * Unmap, which drops guard, mapping and index together. A reader then takes Frame, Held and
 * Release in that order for each frame.
 */
#include "input/mappedframes.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

MappedFrames::~MappedFrames()
{
    Unmap();
}

bool MappedFrames::Map(const FrameSequence &Sequence, int Bytes)
{
    Unmap();
    FILE *File = Sequence.OpenFile();
    struct stat Status;
    if (!File || Bytes < 1 || fstat(fileno(File), &Status) != 0 || Status.st_size <= 0
        || uint64_t(Status.st_size) > SIZE_MAX)
        return false;
    void *Mapped = mmap(nullptr, size_t(Status.st_size), PROT_READ, MAP_SHARED, fileno(File), 0);
    if (Mapped == MAP_FAILED)
        return false;
    Start = static_cast<const uint8_t *>(Mapped);
    Size = size_t(Status.st_size);
    // Borrowed from Sequence's file: Unmap forgets it without closing it.
    Descriptor = fileno(File);
    FrameBytes = Bytes;
    if (!Guard.emplace(Start, Size).Guarded()) {
        Unmap();
        return false;
    }
    const int64_t FileBytes = Status.st_size;
    if (!Sequence.Header()) {
        // Without a header, 1000 bytes cut into 300-byte frames give 3; the last 100 bytes are no
        // whole frame.
        Index.Cut(Bytes, int(std::min<int64_t>(FileBytes / Bytes, INT_MAX)));
    } else if (!Index.Build(File, FileBytes, Sequence.Header()->HeaderBytes, Bytes)) {
        Unmap();
        return false;
    }
    return true;
}

bool MappedFrames::Held(int Frame) const
{
    const int64_t End = Index.SampleOffset(Frame) + FrameBytes;
    struct stat Status;
    // The guard knows only of cuts that a read ran into; fstat also finds one that no read has
    // touched yet.
    return Guard->FirstLostByte() >= End && fstat(Descriptor, &Status) == 0 && Status.st_size >= End;
}

void MappedFrames::Release(int Frame) const
{
    // Whole pages only: a page the frame shares with a neighbour stays for it.
    static const uintptr_t Page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t Samples = reinterpret_cast<uintptr_t>(this->Frame(Frame));
    // With 4096-byte pages, samples from address 5000 to 15000 give 8192 to 12288, a single page
    // to drop.
    const uintptr_t First = (Samples + Page - 1) & ~(Page - 1);
    const uintptr_t End = (Samples + uintptr_t(FrameBytes)) & ~(Page - 1);
    if (End > First)
        madvise(reinterpret_cast<void *>(First), End - First, MADV_DONTNEED);
}

void MappedFrames::Unmap()
{
    // No read of the mapping is left when it goes, so its guard may go first.
    Guard.reset();
    if (Start)
        munmap(const_cast<uint8_t *>(Start), Size);
    Start = nullptr;
    Size = 0;
    Descriptor = -1;
    Index = Y4MFrameIndex();
}
