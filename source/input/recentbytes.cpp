/*
 * Keeps the tail of a stream in a ring where the byte at stream offset o lies at o % Size, so no
 * separate head position is stored. Copies in and out go in runs that stop at the block's end.
 * Until SetCapacity has provided a block, Append only moves the end offset on.
 */
#include "input/recentbytes.h"

#include <algorithm>
#include <cstring>
#include <new>

bool RecentBytes::SetCapacity(int64_t NewCapacity)
{
    if (NewCapacity == Size)
        return true;
    // Not value-initialised: the system gives pages only as the stream reaches them.
    std::unique_ptr<unsigned char[]> NewBlock(NewCapacity > 0 ? new (std::nothrow) unsigned char[size_t(NewCapacity)]
                                                              : nullptr);
    if (NewCapacity > 0 && !NewBlock)
        return false;
    const int64_t Kept = std::min(HeldBytes, NewCapacity);
    // Each byte is placed anew: offset 10 lies at 2 in a block of 8, but at 10 in one of 12. If
    // either capacity is zero, nothing is kept and the loop never divides by it.
    for (int64_t Offset = EndOffset - Kept; Offset < EndOffset;) {
        // Runs that wrap round neither the old block nor the new one.
        const int64_t Run = std::min({EndOffset - Offset, Size - Offset % Size, NewCapacity - Offset % NewCapacity});
        std::memcpy(NewBlock.get() + Offset % NewCapacity, At(Offset), size_t(Run));
        Offset += Run;
    }
    Block = std::move(NewBlock);
    Size = NewCapacity;
    HeldBytes = Kept;
    return true;
}

void RecentBytes::Append(const unsigned char *Data, size_t Count)
{
    EndOffset += int64_t(Count);
    // Only the last Size bytes of a long run stay.
    const int64_t Kept = std::min<int64_t>(int64_t(Count), Size);
    Data += int64_t(Count) - Kept;
    for (int64_t Offset = EndOffset - Kept; Offset < EndOffset;) {
        // With Size 8, five bytes appended at offset 6 go in as runs of 2 and 3.
        const int64_t Run = std::min(EndOffset - Offset, Size - Offset % Size);
        std::memcpy(At(Offset), Data, size_t(Run));
        Data += Run;
        Offset += Run;
    }
    HeldBytes = std::min(HeldBytes + int64_t(Count), Size);
}

size_t RecentBytes::Copy(int64_t Offset, unsigned char *Into, size_t Count) const
{
    // An empty ring has Start() equal to EndOffset, so it returns here, before % Size.
    if (Offset < Start() || Offset >= EndOffset)
        return 0;
    const int64_t Copied = std::min<int64_t>(int64_t(Count), EndOffset - Offset);
    for (int64_t Done = 0; Done < Copied;) {
        const int64_t Run = std::min(Copied - Done, Size - (Offset + Done) % Size);
        std::memcpy(Into + Done, At(Offset + Done), size_t(Run));
        Done += Run;
    }
    return size_t(Copied);
}

const unsigned char *RecentBytes::InOnePiece(int64_t Offset, size_t Count) const
{
    if (Count == 0 || Offset < Start() || Offset >= EndOffset || Count > size_t(EndOffset - Offset))
        return nullptr;
    // With Size 8, two bytes from offset 6 just fit; three would wrap, and need Copy instead.
    if (Offset % Size + int64_t(Count) > Size)
        return nullptr;
    return At(Offset);
}
