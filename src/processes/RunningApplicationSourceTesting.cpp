/*
 * Puts a fixed list, even an empty one, in place of the desktop's until Reset lets the desktop be
 * asked again.
 */
#include "processes/RunningApplicationSourceTesting.h"

#include "processes/RunningApplicationSourceState.h"

namespace RunningApplicationSourceTesting {

void SetRunningApplications(const QList<RunningApplicationSource::RunningApplication>& applications)
{
    RunningApplicationSource::Detail::gApplications = applications;
}

void Reset()
{
    RunningApplicationSource::Detail::gApplications.reset();
}

} // namespace RunningApplicationSourceTesting
