#pragma once

#include <csignal>
#include <sys/resource.h>

// Stands in for a full disk, which tests running as root cannot otherwise meet: writes
// past Bytes fail with EFBIG instead of killing the process, for as long as this lives.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t Bytes)
    {
        getrlimit(RLIMIT_FSIZE, &Saved);
        OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit Limited = Saved;
        Limited.rlim_cur = Bytes;
        Applied = setrlimit(RLIMIT_FSIZE, &Limited) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &Saved);
        std::signal(SIGXFSZ, OldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool Applied = false;

private:
    rlimit Saved{};
    void (*OldHandler)(int) = nullptr;
};
