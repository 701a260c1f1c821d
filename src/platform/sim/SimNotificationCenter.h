/*
 * Stands in for the notification service in memory. Calls from the program append to lists that a
 * test reads back, while setters choose availability, the refusal text and the result of opening
 * the settings. Nothing is answered on its own: the test takes a recorded tag and replies through
 * Delegate().
 */
#pragma once

#include "platform/NotificationCenter.h"

#include <QList>

namespace Platform::Sim {

// Records every request; a test answers them through the delegate it was
// given, as the service would.
class SimNotificationCenter final : public NotificationCenter {
public:
    // Request and tag stay together because the tag is what matches a later answer to its request.
    struct Sent {
        NotificationRequest Request;
        QVariant Tag;
    };

    bool IsAvailable() override { return mAvailable; }
    void SetDelegate(std::weak_ptr<NotificationCenterDelegate> delegate) override { mDelegate = std::move(delegate); }
    bool RequestAuthorization(qint64 options, const QVariant& tag, QString& error) override;
    bool GetNotificationSettings(const QVariant& tag, QString& error) override;
    bool AddNotificationRequest(const NotificationRequest& request, const QVariant& tag, QString& error) override;
    void RemovePendingNotificationRequests(const QStringList& identifiers) override;
    void RemoveDeliveredNotifications(const QStringList& identifiers) override;
    bool OpenNotificationSettings() override;

    void SetAvailable(bool available) { mAvailable = available; }
    // A non-empty refusal makes the request fail with it.
    void SetAddRefusal(const QString& refusal) { mAddRefusal = refusal; }
    void SetOpenSettingsResult(bool opened) { mOpenSettingsResult = opened; }

    // Null when no delegate was set or its owner has released it, so test the result before using
    // it.
    std::shared_ptr<NotificationCenterDelegate> Delegate() const { return mDelegate.lock(); }
    // Entry i here and entry i of AuthorizationOptions() come from the same call, as both lists
    // grow together.
    const QList<QVariant>& AuthorizationTags() const { return mAuthorizationTags; }
    const QList<qint64>& AuthorizationOptions() const { return mAuthorizationOptions; }
    const QList<QVariant>& SettingsTags() const { return mSettingsTags; }
    const QList<Sent>& Added() const { return mAdded; }
    // One entry per call: removing two identifiers at once adds a single list of two.
    const QList<QStringList>& PendingRemovals() const { return mPendingRemovals; }
    const QList<QStringList>& DeliveredRemovals() const { return mDeliveredRemovals; }
    int OpenSettingsCount() const { return mOpenSettingsCount; }

private:
    // Held weakly, so this object does not keep the delegate alive.
    std::weak_ptr<NotificationCenterDelegate> mDelegate;
    bool mAvailable = true;
    QString mAddRefusal;
    bool mOpenSettingsResult = true;
    QList<QVariant> mAuthorizationTags;
    QList<qint64> mAuthorizationOptions;
    QList<QVariant> mSettingsTags;
    QList<Sent> mAdded;
    QList<QStringList> mPendingRemovals;
    QList<QStringList> mDeliveredRemovals;
    int mOpenSettingsCount = 0;
};

} // namespace Platform::Sim
