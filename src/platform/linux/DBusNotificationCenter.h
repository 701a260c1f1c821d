#pragma once

#include "platform/NotificationCenter.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

namespace Platform::Linux {

// org.freedesktop.Notifications on the session bus. Every call to the
// service is asynchronous with a time-out, so a service that never answers
// costs a time-out and never holds up the event loop. The program keeps its
// own copy of each notification's user info: a click is taken only from the
// current owner of the service name, only for an id this object received,
// and it hands back that copy.
class DBusNotificationCenter final : public QObject, public NotificationCenter {
    Q_OBJECT
public:
    static constexpr int kCallTimeoutMs = 15000;
    // Notifications whose clicks are still taken; older ones are forgotten.
    static constexpr int kRememberedNotifications = 256;

    // The named connection, or the session bus when none is named.
    explicit DBusNotificationCenter(QString connectionName = QString());
    ~DBusNotificationCenter() override;

    bool IsAvailable() override;
    void SetDelegate(std::weak_ptr<NotificationCenterDelegate> delegate) override;
    bool RequestAuthorization(qint64 options, const QVariant& tag, QString& error) override;
    bool GetNotificationSettings(const QVariant& tag, QString& error) override;
    bool AddNotificationRequest(const NotificationRequest& request, const QVariant& tag, QString& error) override;
    void RemovePendingNotificationRequests(const QStringList& identifiers) override;
    void RemoveDeliveredNotifications(const QStringList& identifiers) override;
    bool OpenNotificationSettings() override;

    // The unique bus name that owns the service now; empty when none does.
    QString ServiceOwner() const { return mOwner; }
    // What the last settings read found the service able to do.
    QStringList Capabilities() const { return mCapabilities; }

private Q_SLOTS:
    void ActionInvoked(const QDBusMessage& message);
    void NotificationClosed(const QDBusMessage& message);
    void OwnerChanged(const QString& service, const QString& oldOwner, const QString& newOwner);

private:
    struct Pending {
        NotificationRequest Request;
        QVariant Tag;
        QPointer<QTimer> Trigger;
    };
    struct Shown {
        QString Identifier;
        QVariantMap UserInfo;
    };

    QDBusConnection Bus() const;
    void Watch();
    bool FromServiceOwner(const QDBusMessage& message) const;
    QDBusMessage ServiceCall(const QString& method) const;
    void NoteSettingsAnswer(bool available, const QString& owner, quint64 losses);
    void Fire(const QString& identifier);
    void Notify(const Pending& pending);
    void Remember(quint32 id, const Shown& shown);
    void Forget(quint32 id);
    std::shared_ptr<NotificationCenterDelegate> Delegate() const { return mDelegate.lock(); }

    QString mConnectionName;
    std::weak_ptr<NotificationCenterDelegate> mDelegate;
    bool mWatching = false;
    QDBusServiceWatcher* mWatcher = nullptr;
    QString mOwner;
    bool mOwnerSeen = false;
    // Counts the times an owner left the name; a Notify answer from before
    // a loss names an id of a service that is gone.
    quint64 mOwnerLosses = 0;
    QStringList mCapabilities;
    // The last settings read's answer, and the owner (with its count of
    // losses) that gave it.
    enum class SettingsAnswer { Unknown, Available, NoService };
    SettingsAnswer mSettingsAnswer = SettingsAnswer::Unknown;
    QString mSettingsOwner;
    quint64 mSettingsLosses = 0;
    QHash<QString, Pending> mPending;
    QHash<quint32, Shown> mShown;
    std::deque<quint32> mShownOrder;
};

} // namespace Platform::Linux
