// Runs every benchmark with repetitions in random order and closes with a table of
// medians: milliseconds, frames per second, and speed against the libyuv anchor of the
// same group and layout, all from this one run. Times are CPU time of the benchmark
// thread, which other processes on a shared machine disturb far less than wall time.
// --kernel=NAME runs every benchmark at that kernel's CPU level (as a CPU without the
// higher levels would), where the benchmark does not choose its kernel itself.
#include "convert/yuvconvert.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class MedianCollector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> MedianMs;

    void ReportRuns(const std::vector<Run> &Runs) override
    {
        ConsoleReporter::ReportRuns(Runs);
        for (const Run &R : Runs) {
            if (R.run_type != Run::RT_Aggregate || R.aggregate_name != "median")
                continue;
            MedianMs[R.run_name.function_name] =
                R.GetAdjustedCPUTime() * 1e3 / benchmark::GetTimeUnitMultiplier(R.time_unit);
        }
    }
};

// "convert/420/avx512" -> "convert/420/"
std::string GroupOf(const std::string &Name)
{
    return Name.substr(0, Name.rfind('/') + 1);
}

void PrintSummary(const MedianCollector &C)
{
    std::printf("\n%-40s %10s %10s %12s\n", "median of the repetitions", "ms", "frames/s", "vs libyuv");
    for (const auto &[Name, Ms] : C.MedianMs) {
        std::string Ratio = "";
        for (const auto &[Other, OtherMs] : C.MedianMs) {
            if (GroupOf(Other) == GroupOf(Name) && Other.find("libyuv") != std::string::npos) {
                char Text[32];
                std::snprintf(Text, sizeof Text, "%.2fx", OtherMs / Ms);
                Ratio = Text;
            }
        }
        std::printf("%-40s %10.3f %10.0f %12s\n", Name.c_str(), Ms, 1000.0 / Ms, Ratio.c_str());
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Defaults that the command line may override.
    std::vector<char *> Args(argv, argv + argc);
    const std::string KernelOption = "--kernel=";
    for (auto It = Args.begin() + 1; It != Args.end(); ++It) {
        const std::string Arg = *It;
        if (Arg.compare(0, KernelOption.size(), KernelOption) == 0) {
            if (!UseConversionKernel(Arg.substr(KernelOption.size()))) {
                std::fprintf(stderr, "unknown kernel or one this CPU does not run: %s\n", Arg.c_str());
                return 1;
            }
            Args.erase(It);
            break;
        }
    }
    std::string Repetitions = "--benchmark_repetitions=15";
    std::string Interleave = "--benchmark_enable_random_interleaving=true";
    std::string Aggregates = "--benchmark_report_aggregates_only=true";
    std::string MinTime = "--benchmark_min_time=0.05";
    Args.insert(Args.begin() + 1, {Repetitions.data(), Interleave.data(), Aggregates.data(), MinTime.data()});
    int Count = static_cast<int>(Args.size());
    benchmark::Initialize(&Count, Args.data());
    if (benchmark::ReportUnrecognizedArguments(Count, Args.data()))
        return 1;
    MedianCollector Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    PrintSummary(Reporter);
    benchmark::Shutdown();
    return 0;
}
