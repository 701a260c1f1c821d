#include "support/BenchRatio.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string_view>
#include <vector>

namespace {

std::vector<Bench::RatioGoal>& Goals()
{
    static std::vector<Bench::RatioGoal> goals;
    return goals;
}

std::vector<Bench::GrowthGoal>& Growths()
{
    static std::vector<Bench::GrowthGoal> growths;
    return growths;
}

// Keeps the real time per iteration of every run next to the console output,
// by benchmark (function and arguments, without options such as real_time):
// the median of the repetitions when a benchmark repeats, which a loaded
// machine disturbs far less than a single run.
// Plain text: the verdict lines after the table then start with "ratio"
// for whoever reads them, not with the table's colour reset.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    RecordingReporter()
        : benchmark::ConsoleReporter(OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            std::string key = run.run_name.function_name;
            if (!run.run_name.args.empty()) {
                key += "/" + run.run_name.args;
            }
            if (run.error_occurred) {
                errors[key] = run.error_message;
                continue;
            }
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    medians[key] = run.GetAdjustedRealTime();
                }
            } else if (run.iterations > 0) {
                times[key].push_back(run.GetAdjustedRealTime());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The median where there is one, else the run's time, or the median of
    // the runs of that name when it was registered more than once (to take
    // turns in an order of its own); 0 if none.
    double TimeOf(const std::string& name) const
    {
        if (const auto median = medians.find(name); median != medians.end()) {
            return median->second;
        }
        const auto time = times.find(name);
        if (time == times.end() || time->second.empty()) {
            return 0;
        }
        std::vector<double> sorted = time->second;
        std::sort(sorted.begin(), sorted.end());
        const size_t middle = sorted.size() / 2;
        return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
    }
    // Whether the benchmark ran at all, with a time or an error.
    bool Ran(const std::string& name) const { return TimeOf(name) > 0 || Failed(name); }
    bool Failed(const std::string& name) const { return errors.count(name) > 0; }
    // Why a benchmark has no time: its error, or that it has none.
    std::string Missing(const std::string& name) const
    {
        const auto error = errors.find(name);
        return name + (error == errors.end() ? " has no time" : " failed: " + error->second);
    }

private:
    std::map<std::string, std::vector<double>> times;
    std::map<std::string, double> medians;
    std::map<std::string, std::string> errors;
};

// Set when the command line picks benchmarks: a goal with a side the filter
// left out says nothing, unless another side failed. Without a filter, a side
// that failed or has no time is a goal not met.
bool gFiltered = false;

// Whether a goal over these benchmarks is left out by the filter.
bool LeftOut(const RecordingReporter& reporter, std::initializer_list<std::string> names)
{
    bool missing = false;
    for (const std::string& name : names) {
        if (reporter.Failed(name)) {
            return false;
        }
        missing = missing || !reporter.Ran(name);
    }
    return gFiltered && missing;
}

void PrintRatio(const RecordingReporter& reporter, const Bench::RatioGoal& goal)
{
    if (LeftOut(reporter, {goal.work, goal.floor})) {
        return;
    }
    const double work = reporter.TimeOf(goal.work);
    const double floor = reporter.TimeOf(goal.floor);
    if (work <= 0 || floor <= 0) {
        std::printf("ratio %s / %s: %s (goal at most %.2f): NOT MET\n", goal.work.c_str(), goal.floor.c_str(),
                    reporter.Missing(work <= 0 ? goal.work : goal.floor).c_str(), goal.maxRatio);
        return;
    }
    const double ratio = work / floor;
    if (goal.maxRatio <= 0) {
        std::printf("ratio %s / %s = %.2f (%.4g / %.4g; shown, no goal)\n", goal.work.c_str(), goal.floor.c_str(),
                    ratio, work, floor);
        return;
    }
    std::printf("ratio %s / %s = %.2f (%.4g / %.4g; goal at most %.2f): %s\n", goal.work.c_str(), goal.floor.c_str(),
                ratio, work, floor, goal.maxRatio, ratio <= goal.maxRatio ? "met" : "NOT MET");
}

// One line of growth from size `from` to size `to`; judged against the goal
// when `judged`, else shown beside the floor's.
void PrintGrowthStep(const RecordingReporter& reporter, const Bench::GrowthGoal& goal, long from, long to, bool judged)
{
    const auto name = [](const std::string& function, long size) { return function + "/" + std::to_string(size); };
    const std::string names[] = {name(goal.work, from), name(goal.work, to), name(goal.floor, from),
                                 name(goal.floor, to)};
    if (LeftOut(reporter, {names[0], names[1], names[2], names[3]})) {
        return;
    }
    std::string missing;
    for (const std::string& each : names) {
        if (missing.empty() && reporter.TimeOf(each) <= 0) {
            missing = reporter.Missing(each);
        }
    }
    if (!missing.empty()) {
        if (judged) {
            std::printf("growth %s %ld -> %ld: %s (goal at most %.2f times the growth of %s): NOT MET\n",
                        goal.work.c_str(), from, to, missing.c_str(), goal.maxFactor, goal.floor.c_str());
        }
        return;
    }
    const double work = reporter.TimeOf(names[1]) / reporter.TimeOf(names[0]);
    const double floor = reporter.TimeOf(names[3]) / reporter.TimeOf(names[2]);
    const double size = static_cast<double>(to) / static_cast<double>(from);
    if (!judged) {
        std::printf("growth %s %ld -> %ld (%.3gx the size) = %.2fx beside %s %.2fx (shown)\n", goal.work.c_str(), from,
                    to, size, work, goal.floor.c_str(), floor);
        return;
    }
    std::printf("growth %s %ld -> %ld (%.3gx the size) = %.2fx beside %s %.2fx (goal at most %.2f times the "
                "floor's): %s\n",
                goal.work.c_str(), from, to, size, work, goal.floor.c_str(), floor, goal.maxFactor,
                work <= floor * goal.maxFactor ? "met" : "NOT MET");
}

// Each step from one size to the next is shown; the goal is judged from the
// first size to the last, which a step's noise moves far less.
void PrintGrowth(const RecordingReporter& reporter, const Bench::GrowthGoal& goal)
{
    for (size_t step = 1; step < goal.sizes.size(); ++step) {
        PrintGrowthStep(reporter, goal, goal.sizes[step - 1], goal.sizes[step], false);
    }
    if (goal.maxFactor > 0 && goal.sizes.size() > 1) {
        PrintGrowthStep(reporter, goal, goal.sizes.front(), goal.sizes.back(), true);
    }
}

std::vector<Bench::CostPerItemGoal>& CostsPerItem()
{
    static std::vector<Bench::CostPerItemGoal> costs;
    return costs;
}

void PrintCostPerItem(const RecordingReporter& reporter, const Bench::CostPerItemGoal& goal)
{
    const std::string from = goal.work + "/" + std::to_string(goal.from);
    const std::string to = goal.work + "/" + std::to_string(goal.to);
    if (LeftOut(reporter, {from, to})) {
        return;
    }
    const double before = reporter.TimeOf(from);
    const double after = reporter.TimeOf(to);
    if (before <= 0 || after <= 0) {
        if (goal.maxFactor > 0) {
            std::printf("cost per item %s %ld -> %ld: %s (goal at most %.2f): NOT MET\n", goal.work.c_str(), goal.from,
                        goal.to, reporter.Missing(before <= 0 ? from : to).c_str(), goal.maxFactor);
        }
        return;
    }
    const double factor = (after / static_cast<double>(goal.to)) / (before / static_cast<double>(goal.from));
    if (goal.maxFactor <= 0) {
        std::printf("cost per item %s %ld -> %ld = %.2fx (shown)\n", goal.work.c_str(), goal.from, goal.to, factor);
        return;
    }
    std::printf("cost per item %s %ld -> %ld = %.2fx (goal at most %.2f): %s\n", goal.work.c_str(), goal.from, goal.to,
                factor, goal.maxFactor, factor <= goal.maxFactor ? "met" : "NOT MET");
}

} // namespace

bool Bench::AddCostPerItem(const std::string& work, long from, long to, double maxFactor)
{
    CostsPerItem().push_back({work, from, to, maxFactor});
    return true;
}

bool Bench::AddRatio(const std::string& work, const std::string& floor, double maxRatio)
{
    Goals().push_back({work, floor, maxRatio});
    return true;
}

bool Bench::AddGrowth(const std::string& work, const std::string& floor, const std::vector<long>& sizes,
                      double maxFactor)
{
    Growths().push_back({work, floor, sizes, maxFactor});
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
    for (const char* argument : arguments) {
        gFiltered = gFiltered || std::string_view(argument).starts_with("--benchmark_filter");
    }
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
        PrintRatio(reporter, goal);
    }
    for (const Bench::GrowthGoal& goal : Growths()) {
        PrintGrowth(reporter, goal);
    }
    for (const Bench::CostPerItemGoal& goal : CostsPerItem()) {
        PrintCostPerItem(reporter, goal);
    }
    return 0;
}
