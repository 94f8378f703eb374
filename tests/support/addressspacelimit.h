#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

// Stands in for a machine with little memory: while this lives, the process may map at
// most Bytes more than it has mapped now, so larger allocations fail as they would there.
// Under AddressSanitizer the test needs allocator_may_return_null=1 for malloc to say so.
class AddressSpaceLimit
{
public:
    explicit AddressSpaceLimit(rlim_t Bytes)
    {
        getrlimit(RLIMIT_AS, &Saved);
        rlimit Limited = Saved;
        Limited.rlim_cur = MappedBytes() + Bytes;
        Applied = MappedBytes() > 0 && setrlimit(RLIMIT_AS, &Limited) == 0;
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &Saved); }
    AddressSpaceLimit(const AddressSpaceLimit &) = delete;
    AddressSpaceLimit &operator=(const AddressSpaceLimit &) = delete;

    bool Applied = false;

private:
    // The process's virtual size now, from /proc/self/statm (in pages).
    static rlim_t MappedBytes()
    {
        unsigned long long Pages = 0;
        if (FILE *Statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(Statm, "%llu", &Pages) != 1)
                Pages = 0;
            std::fclose(Statm);
        }
        return rlim_t(Pages) * rlim_t(sysconf(_SC_PAGESIZE));
    }

    rlimit Saved{};
};
