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

// Keeps the real time per iteration of every run next to the console output,
// by benchmark (function and arguments, without options such as real_time):
// the median of the repetitions when a benchmark repeats, which a loaded
// machine disturbs far less than a single run.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            std::string key = run.run_name.function_name;
            if (!run.run_name.args.empty()) {
                key += "/" + run.run_name.args;
            }
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    medians[key] = run.GetAdjustedRealTime();
                }
            } else if (run.iterations > 0) {
                times[key] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The median where there is one, else the (last) run's time; 0 if none.
    double TimeOf(const std::string& name) const
    {
        if (const auto median = medians.find(name); median != medians.end()) {
            return median->second;
        }
        const auto time = times.find(name);
        return time == times.end() ? 0 : time->second;
    }

private:
    std::map<std::string, double> times;
    std::map<std::string, double> medians;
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
    // Repetitions of the work and of its floor take turns, so a change of
    // load on the machine falls on both sides of a ratio alike. An explicit
    // flag on the command line still wins.
    std::vector<char*> arguments(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const Bench::RatioGoal& goal : Goals()) {
        const double work = reporter.TimeOf(goal.work);
        const double floor = reporter.TimeOf(goal.floor);
        if (work <= 0 || floor <= 0) {
            continue;
        }
        const double ratio = work / floor;
        std::printf("ratio %s / %s = %.2f (%.4g / %.4g; goal at most %.2f): %s\n", goal.work.c_str(),
                    goal.floor.c_str(), ratio, work, floor, goal.maxRatio, ratio <= goal.maxRatio ? "met" : "NOT MET");
    }
    return 0;
}
