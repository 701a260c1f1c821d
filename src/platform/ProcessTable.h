#pragma once

#include "platform/ServiceSlot.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace Platform {

// Added to the machine number of a 64-bit program (ExecutableArchitecture).
inline constexpr qint64 kArchitecture64Bit = 0x01000000;

// Flag bits of a process identity.
inline constexpr quint32 kProcessFlagSystem = 0x1;               // a kernel thread
inline constexpr quint32 kProcessFlagPrivilegeChanging = 0x2000; // ids differ among themselves, or capabilities held

// The identity of one process instance and the figures that come with it.
// A process id reused by a new process has another start time.
struct ProcessIdentity {
    qint32 PID = 0;
    quint32 ParentPID = 0;
    quint32 UserID = 0; // real
    quint32 EffectiveUserID = 0;
    quint32 SavedUserID = 0;
    quint64 StartSeconds = 0;      // since 1970
    quint64 StartMicroseconds = 0; // below 1,000,000
    quint32 Flags = 0;
    // The short command name the kernel keeps; the name the process gave
    // itself when it set one, else empty.
    QByteArray CommandName;
    QByteArray ProcessName;
};

// CPU time and resident memory, with the clocks read around the reading.
struct ProcessUsage {
    quint64 ResidentBytes = 0;
    quint64 UserNanoseconds = 0;
    quint64 SystemNanoseconds = 0;
    quint64 WallNanoseconds = 0; // the monotonic tick clock just after the reading
    double SampledAt = 0;        // monotonic seconds just before
    double SampledWallTime = 0;  // seconds since 1970 just before
    double FinishedAt = 0;       // monotonic seconds just after
    double FinishedWallTime = 0; // seconds since 1970 just after
};

// One process read through one handle: all fields belong to the same
// process instance, and the executable did not change during the reading.
struct ProcessReading {
    enum class Outcome { Read, Unavailable, Changed, ExecutableChanged };
    Outcome Result = Outcome::Unavailable;
    ProcessIdentity Identity;
    QByteArray ExecutablePath; // empty when withheld
    bool HasUsage = false;
    ProcessUsage Usage;
};

// The system's process table. ListProcessIds and Read may run on a worker
// thread while the main thread reads single processes; everything else is
// safe from any thread.
class ProcessTable {
public:
    virtual ~ProcessTable() = default;

    static constexpr int kMaxProcessIds = 32768;

    // Every process id, each once, in the system's order, at most
    // kMaxProcessIds (then limited is set). False with one sentence in
    // failure when the system gave no usable list.
    virtual bool ListProcessIds(QList<qint32>& pids, bool& limited, QString& failure) = 0;

    // Reads one process consistently; with usage the CPU and memory figures too.
    virtual ProcessReading Read(qint32 pid, bool withUsage) = 0;
    // Ends a scan: handles kept for processes that were not read since the
    // previous call may be let go.
    virtual void FinishPass() {}

    // Fresh single readings, uncached: the identity, or none when the process
    // is gone, closed to this user or inconsistent; the executable path, or
    // empty.
    virtual std::optional<ProcessIdentity> Identity(qint32 pid) = 0;
    virtual QByteArray ExecutablePath(qint32 pid) = 0;
    // The machine the process's program is built for, from its ELF header:
    // the machine number (e_machine), plus kArchitecture64Bit for a 64-bit
    // program; 0 when it cannot be read.
    virtual qint64 ExecutableArchitecture(qint32 pid) { return 0; }

    // The account name of a user id; empty when the id has no account.
    virtual QString UserName(quint32 userID) = 0;

    // The program's own process and user.
    virtual qint32 OwnProcessID() = 0;
    virtual quint32 OwnRealUserID() = 0;
    virtual quint32 OwnEffectiveUserID() = 0;

    // Physical memory of the machine; 0 when unknown.
    virtual quint64 PhysicalMemoryBytes() = 0;

    // The clocks every sample is stamped with: monotonic seconds since system
    // start, and calendar seconds since 1970.
    virtual double MonotonicSeconds() = 0;
    virtual double WallSeconds() = 0;
    // The monotonic clock for deadlines: cheaper to read, and behind it by
    // at most a clock tick (a few milliseconds).
    virtual double CoarseMonotonicSeconds() { return MonotonicSeconds(); }
};

inline ProcessTable& Processes()
{
    return ServiceSlot<ProcessTable>::Get();
}

} // namespace Platform
