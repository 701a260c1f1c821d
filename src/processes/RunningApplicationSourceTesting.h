/*
 * Lets tests replace the desktop's running applications, and undo that with Reset.
 */
#pragma once

#include "processes/RunningApplicationSource.h"

namespace RunningApplicationSourceTesting {
void SetRunningApplications(const QList<RunningApplicationSource::RunningApplication>& applications);
void Reset();
} // namespace RunningApplicationSourceTesting
