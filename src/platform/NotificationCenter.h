#pragma once

#include "platform/ServiceSlot.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace Platform {

// The action of a click on the notification itself.
inline QString DefaultNotificationAction()
{
    return QStringLiteral("default");
}

// What the notification service lets the program do, in the values the
// program keeps: authorization 0 not determined, 1 denied, 2 authorized,
// 3 provisional; alert and centre settings 0 not supported, 1 disabled,
// 2 enabled.
struct NotificationSettings {
    qint64 Authorization = 0;
    qint64 AlertSetting = 0;
    qint64 CenterSetting = 0;
};

// One notification the program asks to show after a short delay.
struct NotificationRequest {
    QString Identifier;
    QString Title;
    QString Body; // plain text; the back end escapes it where the service reads markup
    QString ThreadIdentifier;
    QVariantMap UserInfo;
    double TriggerSeconds = 0.1;
};

// A click on one of the program's notifications. UserInfo is the copy the
// back end kept when the notification was sent, never data from the service.
struct NotificationResponse {
    QString ActionIdentifier;
    QString RequestIdentifier;
    QVariantMap UserInfo;
};

// Receives the answers of the notification service. Every call may come on
// any thread.
class NotificationCenterDelegate {
public:
    virtual ~NotificationCenterDelegate() = default;

    virtual void AuthorizationCompleted(bool granted, const QString& error, const QVariant& tag) = 0;
    // settings is null when the service gave none.
    virtual void SettingsCompleted(const NotificationSettings* settings, const QVariant& tag) = 0;
    // identifier is empty when the service named no request.
    virtual void RequestAdded(const QString& identifier, const QString& error, const QVariant& tag) = 0;
    virtual void ResponseReceived(const NotificationResponse* response) = 0;
    // Asked before one of the program's notifications shows while the
    // program is the active one; options 0 keeps it hidden.
    virtual void WillPresent(const QString& identifier, qint64& options) = 0;
};

// The desktop's notification service. Requests never wait for the service:
// their outcomes reach the delegate later. Main thread only.
class NotificationCenter {
public:
    virtual ~NotificationCenter() = default;

    virtual bool IsAvailable() = 0;
    // The back end holds the delegate weakly; one at a time.
    virtual void SetDelegate(std::weak_ptr<NotificationCenterDelegate> delegate) = 0;

    // False with a sentence in error when the request could not be sent.
    virtual bool RequestAuthorization(qint64 options, const QVariant& tag, QString& error) = 0;
    virtual bool GetNotificationSettings(const QVariant& tag, QString& error) = 0;
    virtual bool AddNotificationRequest(const NotificationRequest& request, const QVariant& tag, QString& error) = 0;

    // Withdraws requests that have not been shown yet.
    virtual void RemovePendingNotificationRequests(const QStringList& identifiers) = 0;
    // Takes shown notifications off the screen.
    virtual void RemoveDeliveredNotifications(const QStringList& identifiers) = 0;

    // Opens the desktop's notification settings; false when none could be opened.
    virtual bool OpenNotificationSettings() = 0;
};

inline NotificationCenter& Notifications()
{
    return ServiceSlot<NotificationCenter>::Get();
}

} // namespace Platform
