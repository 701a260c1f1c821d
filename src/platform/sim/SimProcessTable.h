#pragma once

#include "platform/ProcessTable.h"

#include <QHash>
#include <QMap>

#include <functional>
#include <mutex>

namespace Platform::Sim {

// A scripted process table with clocks that move only when told. The
// program's own process is 4242 of user 501 on a machine of 16 GiB.
class SimProcessTable final : public ProcessTable {
public:
    struct Process {
        ProcessIdentity Identity;
        QByteArray Path;
        quint64 ResidentBytes = 0;
        quint64 UserNanoseconds = 0;
        quint64 SystemNanoseconds = 0;
        // What a reading of it gives; Read for a consistent reading.
        ProcessReading::Outcome Outcome = ProcessReading::Outcome::Read;
        // Whether the process list shows it.
        bool Listed = true;
        // What ExecutableArchitecture answers.
        qint64 Architecture = 0;
    };

    static constexpr qint32 kOwnPID = 4242;
    static constexpr quint32 kOwnUser = 501;

    bool ListProcessIds(QList<qint32>& pids, bool& limited, QString& failure) override;
    ProcessReading Read(qint32 pid, bool withUsage) override;
    void FinishPass() override;
    std::optional<ProcessIdentity> Identity(qint32 pid) override;
    QByteArray ExecutablePath(qint32 pid) override;
    qint64 ExecutableArchitecture(qint32 pid) override;
    QString UserName(quint32 userID) override;
    qint32 OwnProcessID() override { return mOwnPID; }
    quint32 OwnRealUserID() override { return mOwnUser; }
    quint32 OwnEffectiveUserID() override { return mOwnEffectiveUser; }
    quint64 PhysicalMemoryBytes() override { return mPhysicalMemory; }
    double MonotonicSeconds() override;
    double WallSeconds() override;

    // A readable process of the given user that started at the given second
    // since 1970, named and with an executable path.
    static Process Make(qint32 pid, quint32 user, quint64 startSeconds, const QByteArray& name, const QByteArray& path);
    void Put(const Process& process);
    void Remove(qint32 pid);
    // Changes a process in place (under the table's lock).
    void Change(qint32 pid, const std::function<void(Process&)>& change);

    void SetListFailure(const QString& failure);
    void SetListLimited(bool limited);
    void SetUserName(quint32 userID, const QString& name);
    void SetOwn(qint32 pid, quint32 user, quint32 effectiveUser);
    void SetPhysicalMemory(quint64 bytes) { mPhysicalMemory = bytes; }

    // Both clocks; Advance moves both by the same amount.
    void SetClocks(double monotonic, double wall);
    void Advance(double seconds);
    // How far each clock moves while one usage is read.
    void SetUsageReadSeconds(double seconds) { mUsageReadSeconds = seconds; }

    // Runs before each Read, on the reading thread, outside the lock.
    void SetBeforeRead(std::function<void(qint32 pid)> hook);

    int ReadCount() const;
    int UserNameLookups() const;
    int FinishedPasses() const;

private:
    mutable std::mutex mLock;
    QMap<qint32, Process> mProcesses; // listed in id order
    QString mListFailure;
    bool mListLimited = false;
    QHash<quint32, QString> mUserNames;
    qint32 mOwnPID = kOwnPID;
    quint32 mOwnUser = kOwnUser;
    quint32 mOwnEffectiveUser = kOwnUser;
    quint64 mPhysicalMemory = 16ULL << 30;
    double mMonotonic = 1000.0;
    double mWall = 1700000000.0;
    double mUsageReadSeconds = 0;
    std::function<void(qint32)> mBeforeRead;
    int mReads = 0;
    int mUserNameLookups = 0;
    int mPasses = 0;
};

} // namespace Platform::Sim
