#include "support/BenchRatio.h"

#include <QApplication>

#include <cstdio>
#include <map>
#include <vector>

namespace {

std::vector<Bench::RatioGoal>& Goals()
{
    static std::vector<Bench::RatioGoal> goals;
    return goals;
}

// Keeps the real time per iteration of every run next to the console output.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

bool Bench::AddRatio(const std::string& work, const std::string& floor, double maxRatio)
{
    Goals().push_back({work, floor, maxRatio});
    return true;
}

int main(int argc, char** argv)
{
    // Widgets, pictures and fonts need an application object even offscreen.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const Bench::RatioGoal& goal : Goals()) {
        const auto work = reporter.times.find(goal.work);
        const auto floor = reporter.times.find(goal.floor);
        if (work == reporter.times.end() || floor == reporter.times.end() || floor->second <= 0)
            continue;
        const double ratio = work->second / floor->second;
        std::printf("ratio %s / %s = %.2f (goal at most %.2f): %s\n", goal.work.c_str(), goal.floor.c_str(), ratio,
                    goal.maxRatio, ratio <= goal.maxRatio ? "met" : "NOT MET");
    }
    return 0;
}
