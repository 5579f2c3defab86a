#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// What one benchmark measured: its time, in the unit it reports in, and its counters.
struct RunFigures {
    double time = 0;
    std::map<std::string, double> counters;

    double counter(const std::string& name) const
    {
        const auto found = counters.find(name);
        return found == counters.end() ? 0 : found->second;
    }
};

// Collects each benchmark's figures while the console shows the usual report;
// with --benchmark_repetitions the median stands for the case.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !median))
                continue;
            RunFigures& figures = figures_[run.run_name.str()];
            figures.time = run.GetAdjustedRealTime();
            for (const auto& [name, counter] : run.counters)
                figures.counters[name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The figures of the benchmark of that name, or nullptr when it did not run or failed.
    const RunFigures* find(const std::string& name) const
    {
        const auto found = figures_.find(name);
        return found == figures_.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, RunFigures> figures_;
};

} // namespace bench
