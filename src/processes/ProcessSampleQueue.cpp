/*
 * Passes samples between threads under one lock, which also guards the record total and the open
 * plan. Add turns away samples of another plan or beyond a bound; Take lowers the total as samples
 * leave, making room again. Open changes only the plan: samples already queued stay.
 */
#include "processes/ProcessSampleQueue.h"

#include <utility>

ProcessSampleQueue::ProcessSampleQueue(int maxSamples, qsizetype maxRecords)
    : mMaxSamples(maxSamples)
    , mMaxRecords(maxRecords)
{
}

ProcessSampleQueue::Added ProcessSampleQueue::Add(Sample sample)
{
    std::lock_guard guard(mLock);
    // Plan 0 is refused even while the open plan is 0, as before the first Open.
    if (sample.plan == 0 || sample.plan != mOpenPlan) {
        return Added::Dropped;
    }
    // Full already: the main thread was asked and takes them soon; until
    // then the queue does not grow.
    if (static_cast<int>(mSamples.size()) >= mMaxSamples || mRecords >= mMaxRecords) {
        return Added::Full;
    }
    mRecords += sample.result.rows.size();
    mSamples.push_back(std::move(sample));
    // Full here means kept, with a bound now reached. The total may pass its bound: with 90 of 100
    // records held, a sample of 30 is still kept.
    return static_cast<int>(mSamples.size()) >= mMaxSamples || mRecords >= mMaxRecords ? Added::Full : Added::Kept;
}

void ProcessSampleQueue::Open(quint64 plan)
{
    std::lock_guard guard(mLock);
    mOpenPlan = plan;
}

std::vector<ProcessSampleQueue::Sample> ProcessSampleQueue::Take(bool keepNewest)
{
    std::lock_guard guard(mLock);
    std::vector<Sample> taken;
    const std::size_t count = keepNewest && !mSamples.empty() ? mSamples.size() - 1 : mSamples.size();
    taken.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Subtracted before the move, which may leave the rows empty.
        mRecords -= mSamples.front().result.rows.size();
        taken.push_back(std::move(mSamples.front()));
        mSamples.pop_front();
    }
    return taken;
}

int ProcessSampleQueue::Size() const
{
    std::lock_guard guard(mLock);
    return static_cast<int>(mSamples.size());
}
