#pragma once

#include "platform/SessionNotices.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QVariantMap>

namespace Platform::Linux {

class BusNameOwner;

// The subscriptions of one watch of LogindSessionNotices.
class LogindWatch final : public QObject, public SessionWatch {
    Q_OBJECT
public:
    LogindWatch(const QDBusConnection& connection, std::function<void()> handler);
    ~LogindWatch() override;

    // Subscribes to the manager's signal and asks for the program's session;
    // false when the bus refuses the subscription.
    bool Start();

private Q_SLOTS:
    void OnPrepareForSleep(bool sleeping, const QDBusMessage& message);
    void OnLock(const QDBusMessage& message);
    void OnPropertiesChanged(const QString& interfaceName, const QVariantMap& changed, const QStringList& invalidated,
                             const QDBusMessage& message);

private:
    bool FromLogind(const QDBusMessage& message);
    void WatchSession(const QString& path);
    void Notify();

    QDBusConnection mConnection;
    std::function<void()> mHandler;
    QString mSessionPath;
    BusNameOwner* mLogind = nullptr;
};

} // namespace Platform::Linux
