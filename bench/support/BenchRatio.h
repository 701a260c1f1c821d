#pragma once

#include <benchmark/benchmark.h>

#include <string>

// A benchmark and the floor it is judged against: both run in the same
// process, and the main prints work time / floor time with the goal.
namespace Bench {

struct RatioGoal {
    std::string work;  // benchmark name of the measured work
    std::string floor; // benchmark name of the reference
    double maxRatio;   // the goal: work / floor at most this
};

// Registers a pair by benchmark names; returns true so it can initialise a static.
bool AddRatio(const std::string& work, const std::string& floor, double maxRatio);

} // namespace Bench

// Declares that BENCHMARK(work) must take at most `goal` times BENCHMARK(floor).
#define VANTREL_RATIO(work, floor, goal)                                                                               \
    static const bool work##_ratio_registered = ::Bench::AddRatio(#work, #floor, goal)
