#pragma once

#include "catalog/ApplicationEntry.h"

#include <QIcon>
#include <QString>

#include <memory>

// One row of the process catalogue: one process as one refresh saw it, with
// its identity, owner, the running application it belongs to, its memory
// and CPU figures, responsiveness and warning flags. Rows leave the
// catalogue as copies, or shared and unchangeable.
class ProcessEntry {
public:
    // Warning flag bits.
    static constexpr qint64 kWarningHighMemory = 1;
    static constexpr qint64 kWarningHighCPU = 2;
    static constexpr qint64 kWarningNotResponding = 4;

    // A user id that could not be read.
    static constexpr quint32 kNoUser = 0xFFFFFFFFu;

    // What identifies the process and what a list shows of it come first, in
    // a few cache lines: a list of thousands compares these at every update.
    qint32 PID = 0;
    quint32 UserID = 0;
    bool IsGUI = false;
    bool IsReadable = false;
    bool IsUnavailable = false;
    bool HasMemoryFootprint = false;
    quint64 MemoryFootprintBytes = 0;
    QString StartToken;
    QString Name;
    QString UserName;
    QString ExecutablePath;
    QString StatusText;
    qint32 ParentPID = 0;
    quint32 EffectiveUserID = 0;
    quint32 UID = 0;
    quint32 EUID = 0;
    quint64 StartSeconds = 0;
    quint64 StartMicroseconds = 0;
    double StartTime = 0;
    QString Kind;
    QString BundleIdentifier;
    bool IsCurrentUser = false;
    std::shared_ptr<ApplicationEntry> Application;
    QIcon Icon;
    bool ResponsivenessKnown = false;
    bool IsNotResponding = false;
    double CPUPercent = 0;
    bool HasCPUPercent = false;
    double MemoryPercent = 0;
    bool HasMemoryPercent = false;
    double ResourceSampledAt = 0;
    qint64 ResourceWarningFlags = 0;
    quint64 ResourceUserTicks = 0;
    quint64 ResourceSystemTicks = 0;
    quint64 ResourceWallTicks = 0;
    bool HasResourceUsage = false;
    double ResponsivenessSampledAt = 0;
    double ResourceSampledWallTime = 0;
    double ResponsivenessSampledWallTime = 0;

    // A new row with every field copied; the linked application is copied
    // too, so the copy's can change without touching this one's. The icon is
    // shared.
    std::shared_ptr<ProcessEntry> Copy() const
    {
        auto copy = std::make_shared<ProcessEntry>(*this);
        if (Application) {
            copy->Application = Application->Copy();
        }
        return copy;
    }
};
