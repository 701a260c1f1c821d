/*
 * Serves process readings from a map that the test edits, together with a monotonic and a wall
 * clock. The map, clocks, hook and counters are used here under one mutex, since a test may change
 * them while another thread reads. That mutex is not recursive, so code run while it is held must
 * not call back into a method that locks it. Time moves through SetClocks, Advance and the cost of
 * reading usage.
 */
#include "platform/sim/SimProcessTable.h"

namespace Platform::Sim {

bool SimProcessTable::ListProcessIds(QList<qint32>& pids, bool& limited, QString& failure)
{
    std::lock_guard guard(mLock);
    // Cleared before the failure check, so a failed listing leaves no ids from an earlier call,
    // while the limited flag is still reported.
    pids.clear();
    limited = mListLimited;
    if (!mListFailure.isEmpty()) {
        failure = mListFailure;
        return false;
    }
    for (auto it = mProcesses.cbegin(); it != mProcesses.cend(); ++it) {
        // An unlisted process is missing here but can still be read by its id.
        if (it->Listed) {
            pids.append(it.key());
        }
    }
    return true;
}

ProcessReading SimProcessTable::Read(qint32 pid, bool withUsage)
{
    std::function<void(qint32)> hook;
    {
        std::lock_guard guard(mLock);
        // Copied under the lock and called after it is released, so the hook may itself call Put,
        // Remove or Change; with the lock held that would deadlock. The lookup comes later, so
        // this reading already sees what the hook changed, such as a process that has just
        // vanished.
        hook = mBeforeRead;
    }
    if (hook) {
        hook(pid);
    }
    std::lock_guard guard(mLock);
    // Counted before the lookup, so reads of unknown ids count too.
    ++mReads;
    ProcessReading reading;
    const auto it = mProcesses.constFind(pid);
    if (it == mProcesses.cend()) {
        return reading;
    }
    reading.Result = it->Outcome;
    // Any other outcome is returned alone, without identity, path or usage.
    if (it->Outcome != ProcessReading::Outcome::Read) {
        return reading;
    }
    reading.Identity = it->Identity;
    reading.ExecutablePath = it->Path;
    if (withUsage) {
        reading.HasUsage = true;
        // The clocks advance between the two stamps to play the time a reading takes. With 0.5
        // seconds per reading and a monotonic clock at 1000.0, SampledAt is 1000.0, FinishedAt is
        // 1000.5 and WallNanoseconds is 1000500000000. The next reading starts from 1000.5.
        reading.Usage.SampledAt = mMonotonic;
        reading.Usage.SampledWallTime = mWall;
        mMonotonic += mUsageReadSeconds;
        mWall += mUsageReadSeconds;
        reading.Usage.FinishedAt = mMonotonic;
        reading.Usage.FinishedWallTime = mWall;
        reading.Usage.WallNanoseconds = static_cast<quint64>(mMonotonic * 1e9);
        reading.Usage.ResidentBytes = it->ResidentBytes;
        reading.Usage.UserNanoseconds = it->UserNanoseconds;
        reading.Usage.SystemNanoseconds = it->SystemNanoseconds;
    }
    return reading;
}

void SimProcessTable::FinishPass()
{
    std::lock_guard guard(mLock);
    ++mPasses;
}

std::optional<ProcessIdentity> SimProcessTable::Identity(qint32 pid)
{
    std::lock_guard guard(mLock);
    const auto it = mProcesses.constFind(pid);
    // Only Unavailable hides the identity; with other outcomes it is given here even where Read
    // leaves it out.
    if (it == mProcesses.cend() || it->Outcome == ProcessReading::Outcome::Unavailable) {
        return std::nullopt;
    }
    return it->Identity;
}

QByteArray SimProcessTable::ExecutablePath(qint32 pid)
{
    std::lock_guard guard(mLock);
    const auto it = mProcesses.constFind(pid);
    // The path does not depend on the outcome, so a process that Read cannot read still gives it.
    return it == mProcesses.cend() ? QByteArray() : it->Path;
}

qint64 SimProcessTable::ExecutableArchitecture(qint32 pid)
{
    std::lock_guard guard(mLock);
    const auto it = mProcesses.constFind(pid);
    // Zero is also the default of a known process, so it does not tell the two cases apart.
    return it == mProcesses.cend() ? 0 : it->Architecture;
}

QString SimProcessTable::UserName(quint32 userID)
{
    std::lock_guard guard(mLock);
    // Repeated and unknown users count as well, which lets a test see whether the caller caches
    // names.
    ++mUserNameLookups;
    return mUserNames.value(userID);
}

double SimProcessTable::MonotonicSeconds()
{
    std::lock_guard guard(mLock);
    return mMonotonic;
}

double SimProcessTable::WallSeconds()
{
    std::lock_guard guard(mLock);
    return mWall;
}

SimProcessTable::Process SimProcessTable::Make(qint32 pid, quint32 user, quint64 startSeconds, const QByteArray& name,
                                               const QByteArray& path)
{
    Process process;
    process.Identity.PID = pid;
    // Fields not set here keep their defaults, so the process is listed and its reading succeeds,
    // with zero memory and processor time.
    process.Identity.ParentPID = 1;
    process.Identity.UserID = user;
    process.Identity.EffectiveUserID = user;
    process.Identity.SavedUserID = user;
    process.Identity.StartSeconds = startSeconds;
    process.Identity.StartMicroseconds = 0;
    process.Identity.CommandName = name;
    process.Path = path;
    return process;
}

void SimProcessTable::Put(const Process& process)
{
    std::lock_guard guard(mLock);
    // Replaces a process already stored under the same id.
    mProcesses.insert(process.Identity.PID, process);
}

void SimProcessTable::Remove(qint32 pid)
{
    std::lock_guard guard(mLock);
    mProcesses.remove(pid);
}

void SimProcessTable::Change(qint32 pid, const std::function<void(Process&)>& change)
{
    std::lock_guard guard(mLock);
    const auto it = mProcesses.find(pid);
    if (it != mProcesses.end()) {
        // Runs with the lock held, so the callback must not call this table's locking methods. The
        // map key stays as it was even if the callback alters the PID in the identity.
        change(*it);
    }
}

void SimProcessTable::SetListFailure(const QString& failure)
{
    std::lock_guard guard(mLock);
    mListFailure = failure;
}

void SimProcessTable::SetListLimited(bool limited)
{
    std::lock_guard guard(mLock);
    mListLimited = limited;
}

void SimProcessTable::SetUserName(quint32 userID, const QString& name)
{
    std::lock_guard guard(mLock);
    mUserNames.insert(userID, name);
}

void SimProcessTable::SetOwn(qint32 pid, quint32 user, quint32 effectiveUser)
{
    std::lock_guard guard(mLock);
    mOwnPID = pid;
    mOwnUser = user;
    mOwnEffectiveUser = effectiveUser;
}

void SimProcessTable::SetClocks(double monotonic, double wall)
{
    std::lock_guard guard(mLock);
    mMonotonic = monotonic;
    mWall = wall;
}

void SimProcessTable::Advance(double seconds)
{
    std::lock_guard guard(mLock);
    mMonotonic += seconds;
    mWall += seconds;
}

void SimProcessTable::SetBeforeRead(std::function<void(qint32 pid)> hook)
{
    std::lock_guard guard(mLock);
    mBeforeRead = std::move(hook);
}

int SimProcessTable::ReadCount() const
{
    std::lock_guard guard(mLock);
    return mReads;
}

int SimProcessTable::UserNameLookups() const
{
    std::lock_guard guard(mLock);
    return mUserNameLookups;
}

int SimProcessTable::FinishedPasses() const
{
    std::lock_guard guard(mLock);
    return mPasses;
}

} // namespace Platform::Sim
