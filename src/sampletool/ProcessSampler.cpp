#include "ProcessSampler.h"

#include "TargetProcess.h"
#include "TerminationSignals.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

bool IsWaitState(const std::string& state)
{
    return !state.empty() && state.rfind("running", 0) != 0;
}

ThreadRunTime ReadRunTime(ProcFile& file)
{
    // "nanoseconds-on-processor nanoseconds-waiting-for-one times-scheduled"
    const std::string text = file.Read();
    ThreadRunTime runTime;
    runTime.known = std::sscanf(text.c_str(), "%llu %*u %llu", &runTime.nanoseconds, &runTime.timesScheduled) == 2;
    return runTime;
}

} // namespace

bool ProcessSampler::HasNotRunSince(ThreadRecord& record, const ThreadRunTime& now, ProcFile& waitStateFile)
{
    if (!record.runTime.known)
        return false;
    if (now.nanoseconds == record.runTime.nanoseconds)
        return true;
    // A thread halted in a wait runs once when it is let go: back into the
    // same wait. If it did no more than that, it waits where it was read,
    // and from now on its processor time alone tells. Only once: a later
    // single run is a wake, perhaps into a wait that looks the same from
    // outside but is called from elsewhere.
    if (std::exchange(record.justLetGo, false) && IsWaitState(record.waitState)
        && now.timesScheduled == record.runTime.timesScheduled + 1 && waitStateFile.Read() == record.waitState) {
        record.runTime = now;
        return true;
    }
    return false;
}

ProcessSampler::ProcessSampler(pid_t pid)
    : mPid(pid)
    , mTracer(pid)
{
}

int ProcessSampler::Attach()
{
    return mTracer.Attach();
}

bool ProcessSampler::Open(std::string& error)
{
    return mUnwinder.Open(mPid, error);
}

bool ProcessSampler::TakeSample()
{
    for (pid_t tid : mTracer.AdoptNewThreads()) {
        mRecords.erase(tid);
        mTree.SetThreadName(tid, ReadThreadName(mPid, tid));
    }
    const std::vector<pid_t> threads = mTracer.Threads();
    if (mRecords.size() > threads.size()) {
        // Threads that ended give back their records and open files.
        std::erase_if(mRecords, [&](const auto& item) {
            return !std::binary_search(threads.begin(), threads.end(), item.first);
        });
    }
    // A thread that has not run since its stack was read has that stack
    // still: it is counted there without being halted. Most threads of a
    // program wait, and on a busy machine a runnable one may wait for a
    // processor longer than an interval.
    std::vector<pid_t> changed;
    std::vector<pid_t> waiting;
    for (pid_t tid : threads) {
        ThreadRecord& record = mRecords[tid];
        if (!record.runTimeFile) {
            record.runTimeFile = std::make_unique<ProcFile>(ThreadRunTimePath(mPid, tid));
            record.waitStateFile = std::make_unique<ProcFile>(ThreadWaitStatePath(mPid, tid));
        }
        const ThreadRunTime now = ReadRunTime(*record.runTimeFile);
        if (record.read && now.known && HasNotRunSince(record, now, *record.waitStateFile)) {
            waiting.push_back(tid);
        } else {
            record.read = false;
            record.waitState = record.waitStateFile->Read();
            changed.push_back(tid);
        }
    }
    const std::vector<pid_t> read = mTracer.ReadEach(changed, [this](pid_t tid) {
        ThreadRecord& record = mRecords[tid];
        record.runTime = ReadRunTime(*record.runTimeFile);
        return mUnwinder.Read(tid, mSnapshots[tid]);
    });
    // The walks read the copies while the threads run again.
    for (pid_t tid : read) {
        ThreadRecord& record = mRecords[tid];
        record.frames = mUnwinder.Addresses(tid, mSnapshots[tid]);
        record.read = true;
        record.justLetGo = true;
        mSnapshots.erase(tid);
        mTree.AddSample(tid, record.frames);
    }
    for (pid_t tid : waiting)
        mTree.AddSample(tid, mRecords[tid].frames);
    if (!mTracer.HasThreads())
        return false;
    if (!read.empty() || !waiting.empty())
        ++mSamples;
    return true;
}

void ProcessSampler::WaitUntil(std::chrono::steady_clock::time_point until)
{
    auto now = std::chrono::steady_clock::now();
    while (now < until && TerminationSignals::Received() == 0) {
        TerminationSignals::WaitForChildOrSignal(until - now);
        mTracer.HandleEvents();
        now = std::chrono::steady_clock::now();
    }
}

void ProcessSampler::Finish()
{
    for (pid_t tid : mTracer.Threads())
        mTree.SetThreadName(tid, ReadThreadName(mPid, tid));
    mTracer.DetachAll();
}

std::string ProcessSampler::TreeText()
{
    return mTree.Text(
        [this](unsigned long long address) -> const std::string& { return mUnwinder.FrameName(address); });
}
