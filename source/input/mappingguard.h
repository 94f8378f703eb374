#pragma once

#include <cstddef>
#include <cstdint>

// A mapped file cut short while it is mapped makes every read past its new end raise
// SIGBUS, which would end the process. While a range is guarded, such a fault in it is
// turned into a note instead: the pages from the faulting one to the range's end are
// replaced by zeros, the read goes on over them, and the place of the first page lost is
// kept for the reader to ask after the read. Faults outside every guarded range go to the
// handler that was there before, as if this one were not.
//
// The handler is installed once, on the first guard, for the whole process; it touches
// only lock-free atomics and one mmap system call, so it may interrupt any thread.
class GuardedRange
{
public:
    // Guards Length bytes from Start, a mapping of the caller's (so it starts on a page)
    // that outlives the guard; Guarded() is false when every place for a guard is taken (then nothing is guarded).
    GuardedRange(const uint8_t *Start, size_t Length);
    ~GuardedRange();
    GuardedRange(const GuardedRange &) = delete;
    GuardedRange &operator=(const GuardedRange &) = delete;

    bool Guarded() const { return Slot >= 0; }
    // Offset from Start of the first byte that a fault found gone; INT64_MAX while none.
    int64_t FirstLostByte() const;

private:
    int Slot = -1;
};
