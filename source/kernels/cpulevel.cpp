/*
 * Finds the highest instruction-set level the CPU supports and keeps the level in use in one
 * atomic shared by all threads. Detection runs once, on first need, and gives the starting level;
 * UseCpuLevel can lower it and raise it again up to that limit.
 */
#include "kernels/cpulevel.h"

#include "kernels/kerneltarget.h"

#include <atomic>

namespace {

CpuLevel Detect()
{
#if KERNEL_X86_64
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi"))
        return CpuLevel::AVX512;
    if (__builtin_cpu_supports("avx2"))
        return CpuLevel::AVX2;
    if (__builtin_cpu_supports("sse4.1"))
        return CpuLevel::SSE41;
#endif
    return CpuLevel::Portable;
}

std::atomic<int> &LevelInUse()
{
    static std::atomic<int> Level{int(DetectedCpuLevel())};
    return Level;
}

} // namespace

CpuLevel DetectedCpuLevel()
{
    static const CpuLevel Detected = Detect();
    return Detected;
}

CpuLevel CpuLevelInUse()
{
    return CpuLevel(LevelInUse().load(std::memory_order_relaxed));
}

bool UseCpuLevel(CpuLevel Level)
{
    // Relies on the enumerators standing lowest first.
    if (Level > DetectedCpuLevel())
        return false;
    LevelInUse().store(int(Level), std::memory_order_relaxed);
    return true;
}
