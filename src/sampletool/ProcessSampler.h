#pragma once

// Takes the samples of one process: at each, the stack of every thread. A
// thread is halted on its own, only while its registers and the top of its
// stack are copied, and the others run meanwhile; a thread that still waits
// where it waited when its stack was last read is not halted at all.
#include "CallTree.h"
#include "ProcFile.h"
#include "StackUnwinder.h"
#include "ThreadTracer.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

// What the kernel counts of a thread's time on a processor.
struct ThreadRunTime {
    bool known = false;
    unsigned long long nanoseconds = 0;
    unsigned long long timesScheduled = 0;
};

class ProcessSampler {
public:
    explicit ProcessSampler(pid_t pid);

    // Seizes the threads: 0, or the errno of seizing the process itself.
    int Attach();
    // Reads the loaded files; false with a sentence in `error`.
    bool Open(std::string& error);
    // One sample of every thread; false once the process has ended.
    bool TakeSample();
    // Waits until `until` or a termination signal, meanwhile letting go at
    // once every thread that halts on its own (a signal on its way to it).
    void WaitUntil(std::chrono::steady_clock::time_point until);
    // Takes the threads' last names and lets every thread go.
    void Finish();

    unsigned long SampleCount() const { return mSamples; }
    size_t ThreadCount() const { return mTree.ThreadCount(); }
    // The call trees, with every frame named.
    std::string TreeText();

private:
    // What a thread showed when its stack was last read.
    struct ThreadRecord {
        std::unique_ptr<ProcFile> runTimeFile;
        std::unique_ptr<ProcFile> waitStateFile;
        // Where it waited (or "running") just before it was halted.
        std::string waitState;
        // Its time on a processor while it was halted for the read.
        ThreadRunTime runTime;
        std::vector<unsigned long long> frames;
        bool read = false;
        // Halted for a read and not looked at since.
        bool justLetGo = false;
    };

    static bool HasNotRunSince(ThreadRecord& record, const ThreadRunTime& now, ProcFile& waitStateFile);

    pid_t mPid;
    ThreadTracer mTracer;
    StackUnwinder mUnwinder;
    CallTree mTree;
    std::map<pid_t, ThreadRecord> mRecords;
    std::map<pid_t, ThreadSnapshot> mSnapshots;
    unsigned long mSamples = 0;
};
