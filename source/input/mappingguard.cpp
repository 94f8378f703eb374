#include "input/mappingguard.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>

namespace {

// Enough for every file the program has mapped at once (two per comparison, one
// comparison in the window and one report); a mapping that finds no place is not made.
constexpr int Slots = 64;

// A guarded range. Start is set last and cleared first, with release and acquire, so the
// handler that sees it non-zero sees the Length it goes with.
struct Range {
    std::atomic<bool> Taken{false};
    std::atomic<uintptr_t> Start{0};
    std::atomic<size_t> Length{0};
    std::atomic<int64_t> FirstLost{INT64_MAX};
};

static_assert(std::atomic<uintptr_t>::is_always_lock_free && std::atomic<size_t>::is_always_lock_free
                  && std::atomic<int64_t>::is_always_lock_free,
              "the fault handler may use only lock-free atomics");

Range Ranges[Slots];
struct sigaction Before;

uintptr_t PageBytes()
{
    static const uintptr_t Bytes = uintptr_t(sysconf(_SC_PAGESIZE));
    return Bytes;
}

// Replaces the lost pages of the guarded range that holds Address by zeros and notes the
// first; false when no guarded range holds it, or the zeros cannot be mapped.
bool ZeroLostPages(uintptr_t Address, uintptr_t Page)
{
    for (Range &R : Ranges) {
        const uintptr_t Start = R.Start.load(std::memory_order_acquire);
        const size_t Length = R.Length.load(std::memory_order_relaxed);
        if (Start == 0 || Address < Start || Address - Start >= Length)
            continue;
        // Mappings start on a page, so the faulting page is the range's.
        const uintptr_t Lost = Address & ~(Page - 1);
        // MAP_FIXED swaps the pages in one step: a thread reading them meanwhile sees
        // either the file's (and faults here too) or the zeros.
        if (mmap(reinterpret_cast<void *>(Lost), Start + Length - Lost, PROT_READ,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED)
            return false;
        int64_t Noted = R.FirstLost.load(std::memory_order_relaxed);
        const int64_t Offset = int64_t(Lost - Start);
        while (Offset < Noted && !R.FirstLost.compare_exchange_weak(Noted, Offset, std::memory_order_release))
            ;
        return true;
    }
    return false;
}

void OnBusError(int Signal, siginfo_t *Info, void *Context)
{
    const int SavedErrno = errno;
    const bool Ours = ZeroLostPages(reinterpret_cast<uintptr_t>(Info->si_addr), PageBytes());
    errno = SavedErrno;
    if (Ours)
        return;
    if (Before.sa_flags & SA_SIGINFO) {
        Before.sa_sigaction(Signal, Info, Context);
    } else if (Before.sa_handler == SIG_DFL) {
        // Ends the process as it would have without us, once this handler returns.
        signal(Signal, SIG_DFL);
        raise(Signal);
    } else if (Before.sa_handler != SIG_IGN) {
        Before.sa_handler(Signal);
    }
}

void InstallHandler()
{
    PageBytes();
    struct sigaction Ours = {};
    Ours.sa_sigaction = OnBusError;
    Ours.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
    sigemptyset(&Ours.sa_mask);
    sigaction(SIGBUS, &Ours, &Before);
}

} // namespace

GuardedRange::GuardedRange(const uint8_t *Start, size_t Length)
{
    static std::once_flag Installed;
    std::call_once(Installed, InstallHandler);
    for (int s = 0; s < Slots; ++s) {
        Range &R = Ranges[s];
        if (R.Taken.exchange(true, std::memory_order_acq_rel))
            continue;
        R.FirstLost.store(INT64_MAX, std::memory_order_relaxed);
        R.Length.store(Length, std::memory_order_relaxed);
        R.Start.store(reinterpret_cast<uintptr_t>(Start), std::memory_order_release);
        Slot = s;
        return;
    }
}

GuardedRange::~GuardedRange()
{
    if (Slot < 0)
        return;
    Range &R = Ranges[Slot];
    R.Start.store(0, std::memory_order_release);
    R.Length.store(0, std::memory_order_relaxed);
    R.Taken.store(false, std::memory_order_release);
}

int64_t GuardedRange::FirstLostByte() const
{
    return Slot < 0 ? INT64_MAX : Ranges[Slot].FirstLost.load(std::memory_order_acquire);
}
