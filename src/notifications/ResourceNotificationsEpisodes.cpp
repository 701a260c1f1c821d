/*
 * Picks, from a list of process rows, the high CPU or memory use that deserves an alert. Observe
 * drives it: it drops old episodes, filters rows through Eligible, compares the current warning
 * flags with those the episode has already announced, and hands what is new to SendAlert. Episodes
 * live in the shared module state under ProcessKey, so a process keeps its record between passes.
 * Ages are checked on both the monotonic and the wall clock, apart from the spacing between
 * passes, which uses the monotonic clock alone.
 */
#include "notifications/ResourceNotifications.h"

#include "notifications/ResourceNotificationsState.h"
#include "processes/ProcessCatalog.h"
#include "processes/ProcessEntry.h"
#include "processes/RunningApplicationSource.h"

#include <exception>

namespace {

constexpr double kCooldownSeconds = 600.0;
constexpr double kPassSpacingSeconds = 10.0;
constexpr int kAlertsPerPass = 3;
constexpr int kEpisodeLimit = 512;
// Has to stay above kCooldownSeconds: a pruned episode takes its last alert time with it, and a
// new record starts without a cooldown.
constexpr double kHistorySeconds = 3600.0;
constexpr double kFreshSampleSeconds = 8.0;
constexpr double kCPURearmPercent = 60.0;
constexpr double kMemoryRearmPercent = 20.0;

using RunningApplicationSource::ActivationPolicy;

// Both ages must lie between 0 and 8 seconds inclusive. A sample taken at 100 is fresh at 108 and
// stale at 108.1, and one stamped later than now, as after a clock was set back, is refused.
bool FreshSample(const ProcessEntry& entry, double now, double nowWall)
{
    return entry.ResourceSampledAt > 0 && now >= entry.ResourceSampledAt
           && now - entry.ResourceSampledAt <= kFreshSampleSeconds && entry.ResourceSampledWallTime > 0
           && nowWall >= entry.ResourceSampledWallTime
           && nowWall - entry.ResourceSampledWallTime <= kFreshSampleSeconds;
}

// A process of a running application: watched when it is a regular
// application, and when it runs in the background only if the user asked.
bool ApplicationEligible(const ProcessEntry& entry)
{
    try {
        if (!entry.Application) {
            return false;
        }
        const auto running = RunningApplicationSource::ForProcess(entry.PID);
        if (!running || running->IsTerminated) {
            return false;
        }
        switch (running->Policy) {
        case ActivationPolicy::Regular:
            return true;
        case ActivationPolicy::Accessory:
            return ResourceNotifications::IncludesBackgroundProcesses();
        default:
            return false;
        }
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

namespace ResourceNotifications {

using ResourceNotificationsInternal::State;

// Tests one bit by division, so flag has to be a power of two. With value 6 and flag 4 the
// quotient is 1, odd, so the flag is set; with flag 1 it is 6, even, so it is not. A negative
// value has no flags.
bool HasFlag(qint64 value, qint64 flag)
{
    if (flag == 0) {
        return false;
    }
    const qint64 quotient = value / flag;
    return quotient >= 0 && quotient % 2 == 1;
}

// The check comes first because subtracting an unset flag would disturb other bits: 4 without flag
// 2 must stay 4, not become 2.
qint64 RemoveFlag(qint64 value, qint64 flag)
{
    return HasFlag(value, flag) ? value - flag : value;
}

// The start token tells apart processes that had the same PID at different times. The NUL
// separators keep neighbouring numbers from running together, so PID 1 with user 23 differs from
// PID 12 with user 3.
QString ProcessKey(const ProcessEntry* entry)
{
    if (!entry) {
        return {};
    }
    const QChar separator(u'\0');
    const QString text = QString::number(entry->PID) + separator + QString::number(entry->UserID) + separator
                         + QString::number(entry->EffectiveUserID) + separator + entry->StartToken + separator
                         + entry->ExecutablePath;
    return QString::fromLatin1(text.toUtf8().toHex());
}

bool CooldownReady(double lastAlert, double lastAlertWall, double now, double nowWall)
{
    if (lastAlert <= 0 && lastAlertWall <= 0) {
        return true;
    }
    return now >= lastAlert && nowWall >= lastAlertWall && now - lastAlert >= kCooldownSeconds
           && nowWall - lastAlertWall >= kCooldownSeconds;
}

bool Eligible(const ProcessEntry* entry)
{
    const ResourceNotificationsState& state = State();
    if (!entry || !entry->IsReadable || !entry->IsCurrentUser) {
        return false;
    }
    if (entry->PID <= 1 || entry->PID == state.OwnPID) {
        return false;
    }
    if (entry->UserID != state.UserID || entry->EffectiveUserID != state.UserID) {
        return false;
    }
    if (entry->StartSeconds == 0 || entry->StartToken.isEmpty() || entry->ExecutablePath.isEmpty()) {
        return false;
    }
    if (!entry->IsGUI) {
        return IncludesBackgroundProcesses();
    }
    return ApplicationEligible(*entry);
}

void PruneHistory(double now, double nowWall)
{
    ResourceNotificationsState& state = State();
    if (!state.Episodes) {
        return;
    }
    // Keys are gathered first, since removing from the hash inside the loop would upset its
    // iterators.
    QStringList stale;
    for (auto it = state.Episodes->cbegin(); it != state.Episodes->cend(); ++it) {
        const double seen = it->Seen;
        const double seenWall = it->SeenWall;
        if (seen <= 0
            || (now >= seen && nowWall >= seenWall && now - seen >= kHistorySeconds
                && nowWall - seenWall >= kHistorySeconds)) {
            stale.append(it.key());
        }
    }
    for (const QString& key : std::as_const(stale)) {
        state.Episodes->remove(key);
    }
}

void Observe(const QList<std::shared_ptr<ProcessEntry>>& rows)
{
    ResourceNotificationsState& state = State();
    if (!CanMonitor() || !state.Episodes) {
        return;
    }
    const double now = ResourceNotificationsInternal::MonotonicNow();
    const double nowWall = ResourceNotificationsInternal::WallNow();
    PruneHistory(now, nowWall);
    int sent = 0;
    for (const auto& entry : rows) {
        if (!Eligible(entry.get())) {
            continue;
        }
        const qint64 warnings = ProcessCatalog::WarningFlagsForProcess(entry.get());
        qint64 announced = 0;
        if (CPUAlertsEnabled() && HasFlag(warnings, kFlagCPU)) {
            announced += kFlagCPU;
        }
        if (MemoryAlertsEnabled() && HasFlag(warnings, kFlagMemory)) {
            announced += kFlagMemory;
        }
        const QString key = ProcessKey(entry.get());
        if (key.isEmpty()) {
            continue;
        }
        auto found = state.Episodes->find(key);
        if (found == state.Episodes->end()) {
            // A record is made only when there is something to announce. At the limit new
            // processes get none, and so no alert, while known ones are still updated.
            if (announced == 0 || state.Episodes->size() >= kEpisodeLimit) {
                continue;
            }
            found = state.Episodes->insert(key, ResourceEpisode());
        }
        ResourceEpisode& episode = *found;
        episode.Seen = now;
        episode.SeenWall = nowWall;
        qint64 notified = episode.Notified;
        // A warning that merely went away does not re-arm. After a CPU alert, 75% keeps the flag
        // and 59% in a fresh sample drops it, so a value that wavers in between is not announced
        // again.
        if (FreshSample(*entry, now, nowWall)) {
            if (entry->HasCPUPercent && entry->CPUPercent < kCPURearmPercent) {
                notified = RemoveFlag(notified, kFlagCPU);
            }
            if (entry->HasMemoryPercent && entry->MemoryPercent < kMemoryRearmPercent) {
                notified = RemoveFlag(notified, kFlagMemory);
            }
        }
        episode.Notified = notified;
        qint64 fresh = 0;
        if (HasFlag(announced, kFlagMemory) && !HasFlag(notified, kFlagMemory)) {
            fresh += kFlagMemory;
        }
        if (HasFlag(announced, kFlagCPU) && !HasFlag(notified, kFlagCPU)) {
            fresh += kFlagCPU;
        }
        // Notified does not hold the fresh flags yet, so a warning held back here or by the checks
        // below can be tried again in a later pass.
        if (fresh == 0 || sent >= kAlertsPerPass) {
            continue;
        }
        if (!CooldownReady(episode.LastAlert, episode.LastAlertWall, now, nowWall)) {
            continue;
        }
        if (state.LastBatch > 0 && (now < state.LastBatch || now - state.LastBatch < kPassSpacingSeconds)) {
            continue;
        }
        // SendAlert may write the episode's last request; look the record up again after it.
        if (!SendAlert(entry, announced, fresh, key)) {
            continue;
        }
        const auto sentFor = state.Episodes->find(key);
        if (sentFor != state.Episodes->end()) {
            // Plain addition works because fresh holds only flags that are missing from notified.
            sentFor->Notified = notified + fresh;
            sentFor->LastAlert = now;
            sentFor->LastAlertWall = nowWall;
        }
        ++sent;
    }
    // Set after the loop, so the alerts of one pass do not block each other. With a batch at 1000,
    // a pass at 1006 sends nothing and one at 1010 may.
    if (sent > 0) {
        state.LastBatch = now;
    }
}

} // namespace ResourceNotifications
