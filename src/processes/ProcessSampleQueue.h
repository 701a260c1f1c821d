#pragma once

#include "processes/ProcessScanResult.h"

#include <QtGlobal>

#include <deque>
#include <mutex>
#include <vector>

// The samples the passes' thread reads at rest, in the order read, until the
// main thread takes them in. Holds at most a bound of samples and of records:
// the sample that reaches the bound says so, for the main thread to be asked
// to take them, and one more is not kept. Samples of a plan other than the
// open one (a reading that was under way when the plan ended) are dropped.
// Any thread.
class ProcessSampleQueue {
public:
    struct Sample {
        ProcessScanResult result;
        quint64 plan = 0;
        // When the reading ended, on the process table's clocks.
        double monotonicAt = 0;
        double wallAt = 0;
    };
    enum class Added { Dropped, Kept, Full };

    ProcessSampleQueue(int maxSamples, qsizetype maxRecords);

    Added Add(Sample sample);
    // Samples of this plan are kept from now on; 0 keeps none.
    void Open(quint64 plan);
    // The samples, oldest first; with keepNewest the newest one stays.
    std::vector<Sample> Take(bool keepNewest = false);
    int Size() const;
    int MaxSamples() const { return mMaxSamples; }

private:
    const int mMaxSamples;
    const qsizetype mMaxRecords;
    mutable std::mutex mLock;
    std::deque<Sample> mSamples;
    qsizetype mRecords = 0;
    quint64 mOpenPlan = 0;
};
