/*
 * Builds and posts the alert for one process, and withdraws requests that are still pending.
 * SendAlert checks the conditions again, records the request under a numbered identifier and hands
 * it to the notification service. It returns true only when the request was taken, and Observe
 * then marks the flags as announced. The records in OwnedRequests let HandleDelivery find the
 * episode if delivery fails later.
 */
#include "notifications/ResourceNotifications.h"

#include "core/DebugLog.h"
#include "notifications/ResourceNotificationTexts.h"
#include "notifications/ResourceNotificationsState.h"
#include "platform/NotificationCenter.h"
#include "processes/ProcessCatalog.h"
#include "processes/ProcessEntry.h"

#include <cmath>
#include <exception>

namespace {

const QString kIdentifierPrefix = QStringLiteral("Vantrel.Resource.");
constexpr int kTitleLimit = 256;
constexpr int kOwnedRequestLimit = 511;
constexpr double kTriggerSeconds = 0.1;

// Halves round away from zero, so 87.5 becomes 88. CPU use is measured against one core and can
// pass 100: 250.4 becomes 250.
QString WholePercent(double value)
{
    return QString::number(std::round(value), 'f', 0);
}

} // namespace

namespace ResourceNotifications {

using ResourceNotificationsInternal::State;

// announced chooses the sentences, while newFlags goes into the record. With CPU already announced
// and memory new, the text names both, but a failed delivery re-arms memory alone.
bool SendAlert(const std::shared_ptr<ProcessEntry>& entry, qint64 announced, qint64 newFlags, const QString& key)
{
    ResourceNotificationsState& state = State();
    if (!CanMonitor() || !state.Center || !state.OwnedRequests) {
        return false;
    }
    if (!Eligible(entry.get())) {
        return false;
    }
    const qint64 current = ProcessCatalog::WarningFlagsForProcess(entry.get());
    if (HasFlag(announced, kFlagMemory) && (!MemoryAlertsEnabled() || !HasFlag(current, kFlagMemory))) {
        return false;
    }
    if (HasFlag(announced, kFlagCPU) && (!CPUAlertsEnabled() || !HasFlag(current, kFlagCPU))) {
        return false;
    }
    // At 512 records the pending requests are withdrawn and the map is emptied, so it does not
    // grow past 512.
    if (state.OwnedRequests->size() > kOwnedRequestLimit) {
        CancelPendingRequests();
    }
    ++state.Serial;
    // Alerts for one process share this thread, while the serial added below keeps their
    // identifiers apart: after the prefix comes, for example, 812.1700000000:5.9.
    const QString thread = kIdentifierPrefix + QString::number(entry->PID) + QLatin1Char('.') + entry->StartToken;
    const QString identifier = thread + QLatin1Char('.') + QString::number(state.Serial);
    QStringList sentences;
    if (HasFlag(announced, kFlagCPU)) {
        sentences << QStringLiteral("CPU use has stayed high (") + WholePercent(entry->CPUPercent)
                         + QStringLiteral("% of one core).");
    }
    if (HasFlag(announced, kFlagMemory)) {
        sentences << QStringLiteral("Memory use has stayed high (") + WholePercent(entry->MemoryPercent)
                         + QStringLiteral("% of system RAM).");
    }
    try {
        Platform::NotificationRequest request;
        request.Identifier = identifier;
        request.Title = entry->Name.left(kTitleLimit);
        request.Body = sentences.join(QLatin1Char(' '));
        request.ThreadIdentifier = thread;
        request.UserInfo = PayloadFor(*entry);
        request.TriggerSeconds = kTriggerSeconds;
        if (!CanMonitor()) {
            return false;
        }
        // Recorded before posting, so that a delivery event can find it. If posting fails the
        // record remains, but Observe leaves Notified without the new flags and can try again in a
        // later pass.
        state.OwnedRequests->insert(identifier, {key, newFlags});
        if (state.Episodes) {
            const auto episode = state.Episodes->find(key);
            if (episode != state.Episodes->end()) {
                episode->LastRequest = identifier;
            }
        }
        QString error;
        if (!Platform::Notifications().AddNotificationRequest(request, identifier, error)) {
            state.LastError = ResourceNotificationTexts::kDeliveryFailed;
            DebugLogging::LogDebugLine(QStringLiteral("Vantrel resource alert: ") + error);
            return false;
        }
    } catch (const std::exception& error) {
        state.LastError = ResourceNotificationTexts::kDeliveryFailed;
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel resource alert: ") + QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

void CancelPendingRequests()
{
    ResourceNotificationsState& state = State();
    if (!state.Center || !state.OwnedRequests) {
        return;
    }
    const QStringList identifiers = state.OwnedRequests->keys();
    if (!identifiers.isEmpty()) {
        try {
            Platform::Notifications().RemovePendingNotificationRequests(identifiers);
        } catch (const std::exception& error) {
            DebugLogging::LogDebugLine(QStringLiteral("Vantrel notification cancellation: ")
                                       + QString::fromUtf8(error.what()));
        }
    }
    // Cleared even if the withdrawal threw. Without its record a later failed delivery re-arms
    // nothing, and the episodes keep the flags they have announced.
    state.OwnedRequests->clear();
}

} // namespace ResourceNotifications
