/*
 * Turns the resource samples of successive refreshes into CPU and memory percentages and warning
 * flags. ObserveResourceRows compares each row with the history kept from the refresh before,
 * marks the row, and stores a new history and a map of rows by PID in the shared state. The
 * WarningFlags functions later look a process or application up in that map, check that it is the
 * same instance, and drop warnings whose samples have grown old. Samples still queued at rest are
 * taken in before such a lookup.
 */
#include "processes/ProcessCatalog.h"

#include "platform/ProcessTable.h"
#include "processes/ProcessCatalogState.h"

#include <limits>

namespace {

// Ages and holds are in seconds, rises and falls in percent. Each fall lies below its rise, so a
// value wavering around one threshold does not switch the warning on and off: memory must reach 25
// to start an episode, but a standing warning lasts until it drops below 20.
constexpr double kFreshSeconds = 8.0;
constexpr double kContinuitySeconds = 6.0;
constexpr double kMemoryRise = 25.0;
constexpr double kMemoryFall = 20.0;
constexpr double kMemoryHold = 6.0;
constexpr double kCPURise = 80.0;
constexpr double kCPUFall = 60.0;
constexpr double kCPUHold = 10.0;
// 100 percent is one core kept busy, so several threads can rightly exceed it. This bound only
// turns away absurd results.
constexpr double kMaxCPUPercent = 1000000.0;

// Identity of the row and of the process it describes, field by field.
bool SameInstance(const ProcessEntry& first, const ProcessEntry& second)
{
    return first.PID == second.PID && first.UserID == second.UserID && first.EffectiveUserID == second.EffectiveUserID
           && first.StartSeconds == second.StartSeconds && first.StartMicroseconds == second.StartMicroseconds
           && first.StartToken == second.StartToken && first.ExecutablePath == second.ExecutablePath;
}

bool HasIdentity(const ProcessEntry& row)
{
    return row.IsReadable && row.StartSeconds != 0 && !row.StartToken.isEmpty() && !row.ExecutablePath.isEmpty();
}

} // namespace

namespace ProcessCatalog {

// Empty when the row has no full identity, so callers must not take an empty key for a process.
// The separator keeps neighbouring numbers apart: without it, PID 1 with user 23 and PID 12 with
// user 3 would both begin with 123.
QString ResourceKey(const ProcessEntry* row)
{
    if (!row || !HasIdentity(*row)) {
        return {};
    }
    const QChar separator(u'\0');
    const QString text = QString::number(row->PID) + separator + QString::number(row->UserID) + separator
                         + QString::number(row->EffectiveUserID) + separator + row->StartToken + separator
                         + row->ExecutablePath;
    return QString::fromLatin1(text.toUtf8().toHex());
}

// A stamp of 0 means never sampled, and one later than now is refused. The limit itself still
// counts: at 100, a stamp of 92 is fresh and one of 91.9 is not.
bool IsFreshObservation(double stamp, double now)
{
    return stamp > 0 && stamp <= now && now - stamp <= kFreshSeconds;
}

// Both clocks have to agree, so a wall clock set back before the stamp, or far ahead of it, makes
// the capture stale although little time has passed.
bool IsFreshCapture(double monotonicStamp, double wallStamp, double monotonicNow, double wallNow)
{
    return IsFreshObservation(monotonicStamp, monotonicNow) && IsFreshObservation(wallStamp, wallNow);
}

// Returns whether the warning stands, and gives in newSince the start of the episode to pass in
// next time, 0 for none. With the memory limits, 26 percent at second 100 starts an episode; still
// at 26, it becomes a warning at second 106. A later 21 keeps it, and 19 ends it. Before the
// warning stands, any value below the rise, such as 24, clears the start, and the hold begins
// anew.
bool WarningEpisode(double value, double rise, double fall, double hold, double sampleTime, double since, bool wasHigh,
                    double& newSince)
{
    newSince = 0;
    if (value < 0) {
        return false;
    }
    if (wasHigh && value >= fall) {
        newSince = since;
        return true;
    }
    if (value < rise) {
        return false;
    }
    // A start later than the sample cannot belong to this episode, so counting begins again here.
    newSince = (since <= 0 || since > sampleTime) ? sampleTime : since;
    return sampleTime - newSince >= hold;
}

// Gives the mean load between two samples. If user time grew by 150 ticks, system time by 50 and
// wall time by 100, the result is 200 percent, two cores' worth. On false, percent is 0 and means
// unknown, not idle.
bool CPUPercentBetween(const ProcessEntry* row, const ResourceSample* previous, double& percent)
{
    percent = 0;
    if (!row || !previous || !row->HasResourceUsage) {
        return false;
    }
    // Counters that went backwards give no meaningful difference, and equal wall ticks would
    // divide by zero.
    if (row->ResourceUserTicks < previous->userTicks || row->ResourceSystemTicks < previous->systemTicks
        || row->ResourceWallTicks <= previous->wallTicks) {
        return false;
    }
    const double user = static_cast<double>(row->ResourceUserTicks - previous->userTicks);
    const double system = static_cast<double>(row->ResourceSystemTicks - previous->systemTicks);
    const double wall = static_cast<double>(row->ResourceWallTicks - previous->wallTicks);
    const double result = 100.0 * (user + system) / wall;
    // Written as a negated range so that a NaN, which fails every comparison, is refused too.
    if (!(result >= 0 && result <= kMaxCPUPercent)) {
        return false;
    }
    percent = result;
    return true;
}

// Changes the rows in place, so it has to run before they are shared with readers. History and map
// are built anew from these rows, which is how processes that have ended drop out.
void ObserveResourceRows(const ProcessRows& rows)
{
    ProcessCatalogState& state = ProcessCatalogInternal::State();
    QHash<ProcessResourceIdentity, ResourceSample> nextHistory;
    QHash<qint32, std::shared_ptr<ProcessEntry>> nextRows;
    nextHistory.reserve(rows.size());
    nextRows.reserve(rows.size());
    Platform::ProcessTable& table = Platform::Processes();
    // A queued sample is judged as when it was read.
    const double monotonicNow = state.ObservedAt ? state.ObservedAt->first : table.MonotonicSeconds();
    const double wallNow = state.ObservedAt ? state.ObservedAt->second : table.WallSeconds();
    for (const auto& row : rows) {
        row->ResourceWarningFlags = 0;
        row->CPUPercent = 0;
        row->HasCPUPercent = false;
        row->MemoryPercent = 0;
        row->HasMemoryPercent = false;
        // The fields ResourceKey joins, as a key of their own.
        const bool usable = HasIdentity(*row) && row->HasResourceUsage
                            && IsFreshCapture(row->ResourceSampledAt, row->ResourceSampledWallTime, monotonicNow,
                                              wallNow);
        // A row that fails this leaves no history, so its next usable sample starts without a CPU
        // percentage and without a running episode.
        if (usable) {
            const ProcessResourceIdentity key{row->PID, row->UserID, row->EffectiveUserID, row->StartToken,
                                              row->ExecutablePath};
            const ResourceSample* previous = nullptr;
            if (state.ResourceHistory) {
                const auto found = state.ResourceHistory->constFind(key);
                if (found != state.ResourceHistory->cend()) {
                    previous = &*found;
                }
            }
            bool continuity = false;
            double memorySince = 0;
            double cpuSince = 0;
            bool memoryHigh = false;
            bool cpuHigh = false;
            if (previous) {
                const double monotonicGap = row->ResourceSampledAt - previous->sampledAt;
                const double wallGap = row->ResourceSampledWallTime - previous->wallSampledAt;
                // Longer gaps say nothing about the time between, so the episode is not carried
                // over. With a sample every 2 seconds, two in a row may be missing: the gap is
                // then exactly 6.
                continuity = monotonicGap > 0 && monotonicGap <= kContinuitySeconds && wallGap > 0
                             && wallGap <= kContinuitySeconds;
                if (continuity) {
                    memorySince = previous->memorySince;
                    cpuSince = previous->cpuSince;
                    memoryHigh = previous->memoryHigh;
                    cpuHigh = previous->cpuHigh;
                }
            }
            // Memory needs no earlier sample, so a percentage is there from the first one. A total
            // of 0 means the size is not known, and would divide by zero. For example, 4 GiB of 16
            // GiB is 25 percent, just enough to start an episode.
            if (row->HasMemoryFootprint && state.PhysicalMemoryBytes != 0) {
                row->MemoryPercent = static_cast<double>(row->MemoryFootprintBytes) * 100.0
                                     / static_cast<double>(state.PhysicalMemoryBytes);
                row->HasMemoryPercent = true;
                double since = 0;
                memoryHigh = WarningEpisode(row->MemoryPercent, kMemoryRise, kMemoryFall, kMemoryHold,
                                            row->ResourceSampledAt, memorySince, memoryHigh, since);
                memorySince = since;
            } else {
                memoryHigh = false;
                memorySince = 0;
            }
            double percent = 0;
            // Continuity holds only when there is a previous sample, so previous is not null
            // wherever HasCPUPercent is true.
            row->HasCPUPercent = continuity && CPUPercentBetween(row.get(), previous, percent);
            if (row->HasCPUPercent) {
                row->CPUPercent = percent;
                // The percentage covers the time since the previous sample, so the load is counted
                // from there. With samples every 2 seconds from second 100, the first high value
                // comes at 102 but the episode starts at 100, and the warning stands at 110, not
                // 112.
                if (cpuSince <= 0 && percent >= kCPURise) {
                    cpuSince = previous->sampledAt;
                }
                double since = 0;
                cpuHigh = WarningEpisode(percent, kCPURise, kCPUFall, kCPUHold, row->ResourceSampledAt, cpuSince,
                                         cpuHigh, since);
                cpuSince = since;
            } else {
                cpuHigh = false;
                cpuSince = 0;
            }
            if (memoryHigh) {
                // The flags were set to 0 above and each is added at most once, so adding works
                // like setting a bit.
                row->ResourceWarningFlags += ProcessEntry::kWarningHighMemory;
            }
            if (cpuHigh) {
                row->ResourceWarningFlags += ProcessEntry::kWarningHighCPU;
            }
            nextHistory.insert(key, ResourceSample{row->ResourceSampledAt, row->ResourceSampledWallTime,
                                                   row->ResourceUserTicks, row->ResourceSystemTicks,
                                                   row->ResourceWallTicks, memorySince, cpuSince, memoryHigh, cpuHigh});
        }
        // Stands outside the block above because it has stamps of its own: a row without usable
        // resource figures can still carry this warning.
        if (row->ResponsivenessKnown && row->IsNotResponding
            && IsFreshCapture(row->ResponsivenessSampledAt, row->ResponsivenessSampledWallTime, monotonicNow,
                              wallNow)) {
            row->ResourceWarningFlags += ProcessEntry::kWarningNotResponding;
        }
        nextRows.insert(row->PID, row);
    }
    // Replaced only after the loop, because previous points into the old history.
    state.ResourceHistory = std::move(nextHistory);
    state.WarningRowsByPID = std::move(nextRows);
}

// Leaves both containers present but empty, so lookups find nothing and the next observation
// starts without history. Clearing the stamps and the known flags also keeps CurrentWarningFlags
// from reporting anything for these rows.
void ResetResourceRows(const ProcessRows& rows)
{
    ProcessCatalogState& state = ProcessCatalogInternal::State();
    state.ResourceHistory.emplace();
    state.WarningRowsByPID.emplace();
    for (const auto& row : rows) {
        row->ResourceWarningFlags = 0;
        row->CPUPercent = 0;
        row->HasCPUPercent = false;
        row->MemoryPercent = 0;
        row->HasMemoryPercent = false;
        row->HasResourceUsage = false;
        row->ResourceSampledAt = 0;
        row->ResourceSampledWallTime = 0;
        row->ResponsivenessKnown = false;
        row->IsNotResponding = false;
        row->ResponsivenessSampledAt = 0;
        row->ResponsivenessSampledWallTime = 0;
    }
}

// Judges age at the moment of asking, not of observing, so a warning lapses once its sample is
// over 8 seconds old, even if no refresh comes.
qint64 CurrentWarningFlags(const ProcessEntry* row)
{
    if (ProcessCatalogInternal::State().Closing || !row || row->ResourceWarningFlags == 0) {
        return 0;
    }
    Platform::ProcessTable& table = Platform::Processes();
    const double monotonicNow = table.MonotonicSeconds();
    const double wallNow = table.WallSeconds();
    qint64 flags = 0;
    if (IsFreshCapture(row->ResourceSampledAt, row->ResourceSampledWallTime, monotonicNow, wallNow)) {
        if (row->HasMemoryPercent && (row->ResourceWarningFlags & ProcessEntry::kWarningHighMemory)) {
            flags += ProcessEntry::kWarningHighMemory;
        }
        if (row->HasCPUPercent && (row->ResourceWarningFlags & ProcessEntry::kWarningHighCPU)) {
            flags += ProcessEntry::kWarningHighCPU;
        }
    }
    if (row->ResponsivenessKnown && row->IsNotResponding
        && IsFreshCapture(row->ResponsivenessSampledAt, row->ResponsivenessSampledWallTime, monotonicNow, wallNow)) {
        flags += ProcessEntry::kWarningNotResponding;
    }
    return flags;
}

qint64 WarningFlagsForProcess(const ProcessEntry* entry)
{
    // Has to come before the map is read, since taking samples in can replace it.
    ProcessCatalogInternal::TakeSamples();
    const ProcessCatalogState& state = ProcessCatalogInternal::State();
    if (state.Closing || !entry || !state.WarningRowsByPID) {
        return 0;
    }
    const auto row = state.WarningRowsByPID->value(entry->PID);
    if (!row || !entry->IsReadable || !row->IsReadable || entry->StartSeconds == 0 || entry->StartToken.isEmpty()
        || entry->ExecutablePath.isEmpty()) {
        return 0;
    }
    // The PID may have passed to another process since the caller got its entry. The flags come
    // from the observed row, not from the entry given.
    if (!SameInstance(*row, *entry)) {
        return 0;
    }
    return CurrentWarningFlags(row.get());
}

qint64 WarningFlagsForApplication(const ApplicationEntry* entry)
{
    ProcessCatalogInternal::TakeSamples();
    const ProcessCatalogState& state = ProcessCatalogInternal::State();
    if (state.Closing || !entry || !state.WarningRowsByPID) {
        return 0;
    }
    if (!entry->IsRunning || entry->IsFolder || entry->IsFile || entry->IsSeparator) {
        return 0;
    }
    // Checked before the cast: 4294967297, for instance, would be narrowed to PID 1 and find
    // another process's row.
    if (entry->ProcessID < 1 || entry->ProcessID > std::numeric_limits<qint32>::max()) {
        return 0;
    }
    const auto row = state.WarningRowsByPID->value(static_cast<qint32>(entry->ProcessID));
    if (!row || !HasIdentity(*row) || !row->Application) {
        return 0;
    }
    const ApplicationEntry& attached = *row->Application;
    // The launch token tells a restarted application from the one observed, even when PID and
    // bundle are the same.
    if (attached.ProcessID != entry->ProcessID || attached.LaunchToken != entry->LaunchToken
        || attached.BundleIdentifier != entry->BundleIdentifier || attached.BundlePath != entry->BundlePath) {
        return 0;
    }
    return CurrentWarningFlags(row.get());
}

} // namespace ProcessCatalog
