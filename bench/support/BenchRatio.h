#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// A benchmark and the floor it is judged against: both run in the same
// process, and the main prints work time / floor time with the goal.
namespace Bench {

struct RatioGoal {
    std::string work;  // benchmark name of the measured work
    std::string floor; // benchmark name of the reference
    double maxRatio;   // the goal: work / floor at most this; 0: shown, no goal
};

// How a work's time grows over sizes beside its floor's: each step from one
// size to the next is shown, and from the first size to the last the work's
// growth may be at most maxFactor times the floor's (0: shown, no goal).
struct GrowthGoal {
    std::string work;  // benchmark function name, without the size
    std::string floor; // the same for the reference
    std::vector<long> sizes;
    double maxFactor;
};

// What one item costs at a larger size beside a smaller one: the time per
// item at `to` over that at `from`, at most maxFactor (0: shown, no goal).
struct CostPerItemGoal {
    std::string work; // benchmark function name, without the size
    long from;
    long to;
    double maxFactor;
};

// Registers a pair by benchmark names ("BM_Fill/500" for one of several
// sizes); returns true so it can initialise a static.
bool AddRatio(const std::string& work, const std::string& floor, double maxRatio);
bool AddGrowth(const std::string& work, const std::string& floor, const std::vector<long>& sizes, double maxFactor);
bool AddCostPerItem(const std::string& work, long from, long to, double maxFactor);

} // namespace Bench

// Declares that BENCHMARK(work) must take at most `goal` times BENCHMARK(floor).
#define VANTREL_RATIO(work, floor, goal)                                                                               \
    static const bool work##_ratio_registered = ::Bench::AddRatio(#work, #floor, goal)
