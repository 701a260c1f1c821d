#pragma once

#include "platform/ProcessTable.h"

#include <QHash>

#include <mutex>
#include <vector>

namespace Platform::Linux {

// The architecture word of the first 20 bytes of an ELF file, as
// ProcessTable::ExecutableArchitecture gives it; 0 for anything else.
qint64 ElfArchitecture(const QByteArray& header);

// The process table from /proc. Each process is read through its open stat
// file: once that process has ended, reads through it fail, so a process id
// reused by a new process can never be mistaken for the old one. Scans keep
// the open stat files between passes (one open file each, within a share of
// the open-file limit) and the last whole reading of every process. A process
// is read whole (owner, names, executable) only when it is new to the table
// or its start time, command name or owner changed; a steady pass reads only
// its stat file for the CPU time and resident size, and the owner of its
// folder. A process beyond the share of open files has its stat file opened
// for each reading, and its start time tells it from a new process of the
// same id.
class ProcfsProcessTable final : public ProcessTable {
public:
    explicit ProcfsProcessTable(QString procRoot = QStringLiteral("/proc"));
    ~ProcfsProcessTable() override;

    bool ListProcessIds(QList<qint32>& pids, bool& limited, QString& failure) override;
    ProcessReading Read(qint32 pid, bool withUsage) override;
    void FinishPass() override;
    std::optional<ProcessIdentity> Identity(qint32 pid) override;
    QByteArray ExecutablePath(qint32 pid) override;
    qint64 ExecutableArchitecture(qint32 pid) override;
    QString UserName(quint32 userID) override;
    qint32 OwnProcessID() override;
    quint32 OwnRealUserID() override;
    quint32 OwnEffectiveUserID() override;
    quint64 PhysicalMemoryBytes() override;
    double MonotonicSeconds() override;
    double CoarseMonotonicSeconds() override;
    double WallSeconds() override;

    // How many process handles are kept open now.
    int KeptHandles() const;

private:
    static constexpr size_t kStatBufferBytes = 2048;
    // A stat text as read, with room for the NUL that ends its parse.
    using StatText = char[kStatBufferBytes + 1];

    // The fields of a stat file that a steady pass needs; the command name
    // points into the text parsed.
    struct StatFields {
        const char* CommandName = nullptr;
        qsizetype CommandNameLength = 0;
        quint64 ParentPID = 0;
        quint64 KernelFlags = 0;
        quint64 UserTicks = 0;
        quint64 SystemTicks = 0;
        quint64 StartTicks = 0;
        quint64 ResidentPages = 0;
    };

    // The monotonic clock just before and just after a read of stat, in
    // nanoseconds.
    struct StatClock {
        quint64 Before;
        quint64 After;
    };

    struct Handle {
        // The open stat file, or -1 beyond the share of open files.
        int Stat = -1;
        bool Used = false;
        // The last whole reading, good while the start time, the command
        // name and the owner of the folder stay the same.
        bool Known = false;
        quint64 StartTicks = 0;
        quint32 Owner = 0;
        ProcessIdentity Identity;
        QByteArray ExecutablePath;
    };

    // The /proc/PID folder, and its stat file when there is none yet; -1 when
    // the process is gone.
    int OpenFolder(qint32 pid, Handle& handle) const;
    static void CloseHandle(Handle& handle);
    ProcessReading ReadThrough(qint32 pid, Handle& handle, bool withUsage, bool& handleFailed);
    // Reads through the open folder and the handle's stat file; the caller
    // closes the folder.
    ProcessReading ReadWhole(qint32 pid, int folder, Handle& handle, bool withUsage, bool& handleFailed);
    // Opens the folder and reads the process whole; the folder is closed
    // again, and the stat file too unless it may be kept.
    ProcessReading ReadWholeOpened(qint32 pid, Handle& handle, bool withUsage, bool& handleFailed);
    // The owner of the /proc/PID folder, looked up by name.
    bool OwnerOf(qint32 pid, quint32& owner) const;
    // Closes what the handle keeps open, counting it out.
    void DropHandle(Handle& handle);
    static ssize_t ReadStat(int stat, StatText& text);
    ssize_t ReadStatTimed(int stat, StatText& text, bool withUsage, StatClock& clock) const;
    // The text is read by ReadStat.
    static bool ParseStat(qint32 pid, const StatText& stat, qsizetype size, StatFields& fields);
    bool ParseIdentity(qint32 pid, const StatFields& fields, const char* status, size_t size,
                       ProcessIdentity& identity) const;
    void FillUsage(const StatFields& fields, const StatClock& clock, ProcessUsage& usage);

    QString mRoot;
    int mRootFolder = -1;
    quint64 mBootSeconds = 0;
    long mTicksPerSecond = 100;
    long mPageSize = 4096;
    int mHandleBudget = 0;
    static constexpr quint64 kWallOffsetLifeNanoseconds = 1000000;

    mutable std::mutex mLock; // guards the handles; held across one process's reading
    QHash<qint32, Handle> mHandles;
    int mOpenHandles = 0;            // the handles that keep a stat file open
    std::vector<char> mStatusBuffer; // kept for whole readings, under the lock
    // The calendar clock less the monotonic one, and when that was read
    // (monotonic nanoseconds, 0 for never); under the lock.
    double mWallOffset = 0;
    quint64 mWallOffsetAt = 0;
};

} // namespace Platform::Linux
