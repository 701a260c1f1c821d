/*
 * Turns what the platform layer reports about process ids into process records, checking each
 * answer before using it. AllPIDs gives the ids; ReadInto fills one record from one platform
 * reading, and a failed or inconsistent reading becomes a placeholder whose status says why. Texts
 * come from the optional record cache when it has them, and are made and kept otherwise. User
 * names pass through two levels: the last owner, held in the reader without a lock, then a table
 * shared by all readers under gNameLock. ReadResponsiveness checks the identity before and after
 * its question, because a process id can be reused.
 */
#include "processes/ProcessTableReader.h"

#include "platform/ApplicationResponsiveness.h"
#include "processes/ProcessEntry.h"
#include "processes/ProcessRecordCache.h"
#include "processes/ProcessTableReaderState.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <mutex>

namespace ProcessTableReaderDetail {

// Held only around work on the table itself; the platform's lookup of a name runs outside it.
std::mutex gNameLock;
QHash<quint32, QString>* gUserNames = nullptr;

} // namespace ProcessTableReaderDetail

using ProcessTableReaderDetail::gNameLock;
using ProcessTableReaderDetail::gUserNames;

namespace {

const QString kNoDetails = QStringLiteral("Process details are unavailable or access was denied.");
const QString kChanged = QStringLiteral("This process exited or changed while its details were read.");
const QString kExecutableChanged = QStringLiteral("The executable changed while its details were read.");
// Unlike the three above, this one goes on a record that stays readable.
const QString kNoPath = QStringLiteral("Executable path is unavailable or access was denied.");

// The longest span allowed between the start and end of one usage sample, applied to each clock
// separately; exactly 0.25 still passes.
constexpr double kClockSlackSeconds = 0.25;

// Zero start seconds count as no answer, and the microseconds must be a true fraction of a second:
// 999999 passes, 1000000 does not. Only id and start time together tell a process from a later one
// with the same id.
bool ValidIdentity(qint32 pid, const Platform::ProcessIdentity& identity)
{
    return identity.PID == pid && identity.StartSeconds != 0 && identity.StartMicroseconds < 1000000;
}

// A reading counts only when neither clock moved backwards or by more than a
// quarter second across it.
bool ValidUsage(const Platform::ProcessUsage& usage)
{
    if (usage.SampledAt <= 0 || usage.SampledAt > usage.FinishedAt
        || usage.FinishedAt - usage.SampledAt > kClockSlackSeconds || usage.WallNanoseconds == 0) {
        return false;
    }
    // The wall clock can be set during a sample, so it is judged by itself: from 100.0 to 100.2
    // passes, from 100.0 to 101.0 or to 99.9 does not.
    return usage.SampledWallTime > 0 && usage.SampledWallTime <= usage.FinishedWallTime
           && usage.FinishedWallTime - usage.SampledWallTime <= kClockSlackSeconds;
}

QString TextOf(const QByteArray& bytes)
{
    // Whatever follows the first NUL is dropped, so "ab", NUL, "cd" gives "ab"; without a NUL all
    // the bytes are used.
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}

QString FallbackName(qint32 pid)
{
    return pid == 0 ? QStringLiteral("kernel") : QStringLiteral("Process %1").arg(pid);
}

// The texts of a record, all made from the reading alone.
ProcessRecordCache::Texts MakeTexts(qint32 pid, const Platform::ProcessIdentity& identity,
                                    const QByteArray& executablePath)
{
    ProcessRecordCache::Texts texts;
    // Seconds 1700000000 and microseconds 42 give "1700000000:42". The microseconds are not
    // padded; the colon keeps the two parts apart.
    texts.Token = QString::number(identity.StartSeconds) + QLatin1Char(':')
                  + QString::number(identity.StartMicroseconds);
    texts.Path = executablePath.startsWith('/') ? QString::fromUtf8(executablePath) : QString();
    // The sources are tried in turn: process name, command name, last part of the path, then a
    // name made from the id. "/usr/bin/ssh" gives "ssh"; a path ending in a slash has an empty
    // last part and falls through to the id.
    texts.Name = TextOf(identity.ProcessName);
    if (texts.Name.isEmpty()) {
        texts.Name = TextOf(identity.CommandName);
    }
    if (texts.Name.isEmpty() && !texts.Path.isEmpty()) {
        texts.Name = texts.Path.section(QLatin1Char('/'), -1);
    }
    if (texts.Name.isEmpty()) {
        texts.Name = FallbackName(pid);
    }
    return texts;
}

} // namespace

// The user id is asked for once and later compared with each owner to set currentUser. The cache
// is not owned and must outlive the reader; with null, the texts are made anew for each record.
ProcessTableReader::ProcessTableReader(ProcessRecordCache* cache)
    : mUserID(Platform::Processes().OwnRealUserID())
    , mCache(cache)
{
}

ProcessTableReader::Identity ProcessTableReader::BSDInfo(qint32 pid) const
{
    if (pid < 0) {
        return std::nullopt;
    }
    Identity identity = Platform::Processes().Identity(pid);
    if (!identity || !ValidIdentity(pid, *identity)) {
        return std::nullopt;
    }
    return identity;
}

bool ProcessTableReader::SameBSDIdentity(const Identity& first, const Identity& second)
{
    // Two missing identities are not the same identity: nothing proves that they were one process.
    if (!first || !second) {
        return false;
    }
    return first->PID == second->PID && first->EffectiveUserID == second->EffectiveUserID
           && first->UserID == second->UserID && first->StartSeconds == second->StartSeconds
           && first->StartMicroseconds == second->StartMicroseconds;
}

QString ProcessTableReader::ExecutablePath(qint32 pid) const
{
    const QByteArray path = Platform::Processes().ExecutablePath(pid);
    return path.startsWith('/') ? QString::fromUtf8(path) : QString();
}

bool ProcessTableReader::AllPIDs(QList<qint32>& pids, bool& limited, QString& failure) const
{
    QList<qint32> listed;
    limited = false;
    if (!Platform::Processes().ListProcessIds(listed, limited, failure)) {
        // The old content of pids goes on failure as well, so a failed listing cannot pass for the
        // one before.
        pids.clear();
        return false;
    }
    pids.clear();
    pids.reserve(listed.size());
    // The system lists ids in rising order: then none comes twice, and no
    // set of the ids seen is needed.
    const auto notRising = [](qint32 earlier, qint32 later) { return later <= earlier; };
    // 1, 5, 9 takes this short way; 1, 5, 5 and 1, 9, 5 both go on to the set below. Equal
    // neighbours must count as not rising, or a duplicate would slip through.
    if (std::adjacent_find(listed.cbegin(), listed.cend(), notRising) == listed.cend()) {
        for (qint32 pid : std::as_const(listed)) {
            if (pid >= 0) {
                pids.append(pid);
            }
        }
        return true;
    }
    // Keeps the first of each id and the order given: 7, 3, 7, -1 becomes 7, 3.
    QSet<qint32> seen;
    seen.reserve(listed.size());
    for (qint32 pid : std::as_const(listed)) {
        if (pid >= 0 && !seen.contains(pid)) {
            seen.insert(pid);
            pids.append(pid);
        }
    }
    return true;
}

QString ProcessTableReader::UserNameForID(quint32 userID) const
{
    {
        std::lock_guard guard(gNameLock);
        if (!gUserNames) {
            gUserNames = new QHash<quint32, QString>();
        }
        const auto it = gUserNames->constFind(userID);
        if (it != gUserNames->cend()) {
            // The caller's copy is made before the guard lets go, so a later clearing of the table
            // cannot disturb it.
            return *it;
        }
    }
    // Asked without the lock, so that a slow lookup does not hold up other readers. Two threads
    // may ask for the same id at once; the later insert replaces the earlier. An empty name is
    // kept too and not asked for again.
    const QString name = Platform::Processes().UserName(userID);
    std::lock_guard guard(gNameLock);
    // A full table is emptied as a whole, which bounds it without tracking use: a new name
    // arriving at 256 entries leaves a table of one.
    if (gUserNames->size() >= kUserNameCacheLimit) {
        gUserNames->clear();
    }
    gUserNames->insert(userID, name);
    return name;
}

ProcessRecord ProcessTableReader::Unavailable(qint32 pid, const QString& reason)
{
    ProcessRecord record;
    record.pid = pid;
    // Zero would be a real user id, so both owners get the marker for no user instead.
    record.uid = ProcessEntry::kNoUser;
    record.euid = ProcessEntry::kNoUser;
    record.name = FallbackName(pid);
    record.status = reason;
    return record;
}

ProcessRecord ProcessTableReader::Read(qint32 pid, bool includeUserName, bool includeResourceUsage) const
{
    ProcessRecord record;
    ReadInto(pid, includeUserName, includeResourceUsage, record);
    return record;
}

void ProcessTableReader::ReadInto(qint32 pid, bool includeUserName, bool includeResourceUsage,
                                  ProcessRecord& record) const
{
    if (pid < 0) {
        record = Unavailable(pid, kNoDetails);
        return;
    }
    const Platform::ProcessReading reading = Platform::Processes().Read(pid, includeResourceUsage);
    switch (reading.Result) {
    case Platform::ProcessReading::Outcome::Read:
        break;
    case Platform::ProcessReading::Outcome::Changed:
        record = Unavailable(pid, kChanged);
        return;
    case Platform::ProcessReading::Outcome::ExecutableChanged:
        record = Unavailable(pid, kExecutableChanged);
        return;
    case Platform::ProcessReading::Outcome::Unavailable:
        record = Unavailable(pid, kNoDetails);
        return;
    }
    const Platform::ProcessIdentity& identity = reading.Identity;
    // A reading reported as successful must still pass the check that BSDInfo makes.
    if (!ValidIdentity(pid, identity)) {
        record = Unavailable(pid, kNoDetails);
        return;
    }
    // From here fields are set one by one, and those without a value, such as missing usage, are
    // left as they are. A reused record would therefore keep old figures or an old status.
    record.pid = pid;
    // The platform's parent id is unsigned: 2147483647 is kept, while 2147483648 would not fit the
    // signed field and becomes 0.
    record.parent = identity.ParentPID <= static_cast<quint32>(std::numeric_limits<qint32>::max())
                        ? static_cast<qint32>(identity.ParentPID)
                        : 0;
    record.uid = identity.UserID;
    record.euid = identity.EffectiveUserID;
    if (includeUserName) {
        // The flag is needed because mLastUserID starts at 0, which is itself a real user id.
        if (!mHasLastUser || mLastUserID != identity.UserID) {
            mLastUserName = UserNameForID(identity.UserID);
            mLastUserID = identity.UserID;
            mHasLastUser = true;
        }
        record.userName = QString(mLastUserName);
    }
    record.seconds = identity.StartSeconds;
    record.microseconds = identity.StartMicroseconds;
    const ProcessRecordCache::Texts* kept = mCache ? mCache->Find(pid, identity, reading.ExecutablePath) : nullptr;
    if (kept) {
        // Shared by copying, which is inline, rather than by assigning.
        record.token = QString(kept->Token);
        record.name = QString(kept->Name);
        record.path = QString(kept->Path);
    } else {
        ProcessRecordCache::Texts made = MakeTexts(pid, identity, reading.ExecutablePath);
        if (mCache) {
            // Must come before the moves below, after which `made` no longer holds the texts.
            mCache->Keep(pid, identity, reading.ExecutablePath, made);
        }
        record.token = std::move(made.Token);
        record.name = std::move(made.Name);
        record.path = std::move(made.Path);
    }
    record.readable = true;
    record.currentUser = identity.UserID == mUserID;
    // Bad usage does not spoil the record: its identity and texts stand, and the two has-flags are
    // simply not set here.
    if (includeResourceUsage && reading.HasUsage && ValidUsage(reading.Usage)) {
        const Platform::ProcessUsage& usage = reading.Usage;
        record.memoryFootprintBytes = usage.ResidentBytes;
        record.hasMemoryFootprint = true;
        record.hasResourceUsage = true;
        record.resourceUserTicks = usage.UserNanoseconds;
        record.resourceSystemTicks = usage.SystemNanoseconds;
        record.resourceWallTicks = usage.WallNanoseconds;
        record.resourceSampledAt = usage.SampledAt;
        record.resourceSampledWallTime = usage.SampledWallTime;
    }
    if (record.path.isEmpty()) {
        record.status = kNoPath;
    }
}

bool ProcessTableReader::ReadResponsiveness(const ProcessEntry* entry, bool& notResponding) const
{
    // Cleared first, so every early return leaves a defined value; only the return value tells
    // "unknown" from "responding".
    notResponding = false;
    if (!entry || !entry->IsGUI || !entry->IsReadable || entry->PID < 1) {
        return false;
    }
    const Identity first = BSDInfo(entry->PID);
    // The row may be older than the process now holding its id, so start time and owners must
    // match before the question is asked.
    if (!first || first->StartSeconds != entry->StartSeconds || first->StartMicroseconds != entry->StartMicroseconds
        || first->UserID != entry->UserID || first->EffectiveUserID != entry->EffectiveUserID) {
        return false;
    }
    const std::optional<bool> answer = Platform::Responsiveness().IsNotResponding(entry->PID);
    if (!answer) {
        return false;
    }
    // If the process ended during the question and its id was taken, the answer may concern the
    // newcomer, so it is dropped.
    if (!SameBSDIdentity(first, BSDInfo(entry->PID))) {
        return false;
    }
    notResponding = *answer;
    return true;
}
