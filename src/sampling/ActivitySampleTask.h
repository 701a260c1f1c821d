#pragma once

#include "platform/SampleTool.h"

#include <memory>

// One run of the sampling tool, numbered with the engine's job id; tells the
// engine when its process has ended.
class ActivitySampleTask {
public:
    ActivitySampleTask(std::unique_ptr<Platform::SampleToolTask> task, quint64 jobID);

    quint64 JobID() const { return mJobID; }
    Platform::SampleToolTask& Tool() { return *mTask; }

private:
    std::unique_ptr<Platform::SampleToolTask> mTask;
    quint64 mJobID;
};
