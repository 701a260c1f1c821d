/*
 * Appends and copies out lines under one mutex, so threads may write while another reads.
 */
#include "platform/sim/SimSystemLog.h"

namespace Platform::Sim {

void SimSystemLog::Write(const QString& line)
{
    QMutexLocker lock(&mMutex);
    mLines.append(line);
}

QStringList SimSystemLog::Lines() const
{
    QMutexLocker lock(&mMutex);
    return mLines;
}

} // namespace Platform::Sim
