#pragma once

#include "notifications/ResourceNotificationCenter.h"
#include "notifications/ResourceNotifications.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

// One high-use episode of one process.
struct ResourceEpisode {
    qint64 Notified = 0;      // warnings already announced in this episode
    double LastAlert = 0;     // monotonic time of the last alert; 0 none yet
    double LastAlertWall = 0; // wall time of the same alert
    double Seen = 0;          // monotonic time of the last pass that saw it eligible
    double SeenWall = 0;
    QString LastRequest; // identifier of the last alert made for it
};

// A notification request this program made.
struct ResourceOwnedRequest {
    QString Key;      // process key, also the episode's key
    qint64 Flags = 0; // warnings it announced for the first time
};

// The module's state; main thread only.
struct ResourceNotificationsState {
    bool Initialized = false;
    bool Closing = false;
    std::shared_ptr<ResourceNotificationCenter> Center;
    QPointer<QTimer> Timer;
    quint32 UserID = 0;
    qint32 OwnPID = 0;
    qint64 AuthorizationStatus = 0; // -2 unavailable, -1 not read yet, else the service's value
    qint64 AlertSetting = 0;
    qint64 NotificationCenterSetting = 0;
    bool PermissionPending = false;
    // Why the last press of the permission button did nothing, for the pane
    // to tell once; the status line keeps saying what is true.
    QString ActionFailure;
    bool SettingsPending = false;
    double LastSettingsRequest = 0;
    double LastPolicyCheck = 0;
    bool LastBackgroundMonitoring = false;
    // Whether the alerts watched every scan at the last policy check.
    bool LastWatching = false;
    quint64 Serial = 0;
    QString SettingsTag;
    QString AuthorizationTag;
    QString LastError;
    std::optional<QHash<QString, ResourceEpisode>> Episodes;
    std::optional<QMap<QString, ResourceOwnedRequest>> OwnedRequests;
    double LastBatch = 0;
    std::optional<QVariantMap> PendingClick;
};

namespace ResourceNotificationsInternal {
ResourceNotificationsState& State();
// The clocks every sample is stamped with.
double MonotonicNow();
double WallNow();
// Starts the module's timer again when it had stopped for want of work.
void KeepTicking();
} // namespace ResourceNotificationsInternal
