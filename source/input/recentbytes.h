#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

// The most recent bytes of a stream that only grows: the bytes from stream offset Start()
// to End() are held, at most the capacity of them, in one block used round.
class RecentBytes
{
public:
    // Holds up to Capacity bytes from now on, keeping the most recent of those held; false,
    // with nothing changed, when the memory cannot be had.
    bool SetCapacity(int64_t NewCapacity);
    int64_t Capacity() const { return Size; }

    // Adds bytes at the end; the oldest go once more than the capacity would be held.
    void Append(const unsigned char *Data, size_t Count);

    int64_t Start() const { return EndOffset - HeldBytes; }
    int64_t End() const { return EndOffset; }

    // Copies up to Count bytes from stream offset Offset, as far as they are held; how many
    // were copied, 0 when the byte at Offset is not held.
    size_t Copy(int64_t Offset, unsigned char *Into, size_t Count) const;

    // Where the Count bytes from stream offset Offset lie, when all are held in one piece of
    // the block (not across its end); null otherwise.
    const unsigned char *InOnePiece(int64_t Offset, size_t Count) const;

    // What Start will be once Count more bytes are appended: bytes before it are overwritten.
    int64_t StartAfter(size_t Count) const { return std::max(Start(), EndOffset + int64_t(Count) - Size); }

private:
    unsigned char *At(int64_t Offset) const { return Block.get() + Offset % Size; }

    std::unique_ptr<unsigned char[]> Block;
    int64_t Size = 0;
    int64_t EndOffset = 0;
    int64_t HeldBytes = 0;
};
