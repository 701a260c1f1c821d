/*
 * Owns one launched tool and passes its termination to the engine together with the job id.
 */
#include "sampling/ActivitySampleTask.h"

#include "sampling/ApplicationDiagnostics.h"

ActivitySampleTask::ActivitySampleTask(std::unique_ptr<Platform::SampleToolTask> task, quint64 jobID)
    : mTask(std::move(task))
    , mJobID(jobID)
{
    mTask->SetTerminatedHandler([this] { ApplicationDiagnostics::TaskTerminated(this, mJobID); });
}
