#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

class QDBusServiceWatcher;

namespace Platform::Linux {

// Whether the session bus has a StatusNotifierItem host, as the tray icon
// sees it: a watcher owns org.kde.StatusNotifierWatcher and says a host is
// registered. Kept current from the bus's owner changes and the watcher's
// own signals, with calls that never wait, so asking costs nothing on the
// bus.
class StatusNotifierWatch final : public QObject {
    Q_OBJECT
public:
    explicit StatusNotifierWatch(const QDBusConnection& bus, QObject* parent = nullptr);

    // False until the first answers have come.
    bool Known() const { return mOwnerKnown && mHostKnown; }
    bool HostRegistered() const { return !mOwner.isEmpty() && mHost; }

private slots:
    void HostsChanged(const QDBusMessage& message);

private:
    void OwnerIs(const QString& owner);
    void AskHost();

    QDBusConnection mBus;
    QDBusServiceWatcher* mWatcher = nullptr;
    QString mOwner;
    bool mOwnerKnown = false;
    bool mHostKnown = false;
    bool mHost = false;
    // Drops the answer of a question that a newer one replaced.
    quint64 mAsked = 0;
};

} // namespace Platform::Linux
