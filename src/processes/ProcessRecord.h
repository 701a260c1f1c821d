#pragma once

#include <QString>

// Everything known about one process at one moment, as the scan thread hands
// it to the main thread: a readable record, or a placeholder whose status
// says why the process could not be read. Times ending in SampledAt are
// monotonic seconds, those ending in WallTime seconds since 1970; CPU times
// and the wall ticks are nanoseconds of one clock.
struct ProcessRecord {
    qint32 pid = 0;
    qint32 parent = 0;
    quint32 uid = 0;
    QString userName;
    quint32 euid = 0;
    quint64 seconds = 0;
    quint64 microseconds = 0;
    QString token;
    QString name;
    QString path;
    bool readable = false;
    bool currentUser = false;
    quint64 memoryFootprintBytes = 0;
    bool hasMemoryFootprint = false;
    bool hasResourceUsage = false;
    quint64 resourceUserTicks = 0;
    quint64 resourceSystemTicks = 0;
    quint64 resourceWallTicks = 0;
    double resourceSampledAt = 0;
    double resourceSampledWallTime = 0;
    bool responsivenessKnown = false;
    bool isNotResponding = false;
    QString status;
};
