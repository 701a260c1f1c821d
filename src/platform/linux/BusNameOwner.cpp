/*
 * Keeps the owner of one bus name current from two sources: the watcher's change signal and the
 * answer to a single GetNameOwner call. Both write the same field from the event loop, and both
 * watchers are children of this object, so neither reports after it is gone.
 */
#include "platform/linux/BusNameOwner.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

namespace Platform::Linux {

namespace {
// Milliseconds until an unanswered call finishes with an error; nothing blocks meanwhile.
constexpr int kOwnerAnswerMs = 15000;
}

BusNameOwner::BusNameOwner(const QDBusConnection& connection, const QString& name, QObject* parent)
    : QObject(parent)
    , mName(name)
{
    // Without a connection the owner stays empty, so Sent is false for every sender.
    if (!connection.isConnected()) {
        return;
    }
    mWatcher = new QDBusServiceWatcher(name, connection, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(mWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString& service, const QString&, const QString& newOwner) {
                if (service == mName) {
                    // Empty when the name was released, which makes Sent refuse everyone until a
                    // new owner appears.
                    mOwner = newOwner;
                }
            });
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("/org/freedesktop/DBus"),
                                                      QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("GetNameOwner"));
    ask << name;
    // The watch's rule went to the bus first, and the bus keeps the order:
    // whichever of the answer and a change comes later holds.
    auto* answer = new QDBusPendingCallWatcher(connection.asyncCall(ask, kOwnerAnswerMs), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QString> reply = *call;
        if (reply.isValid()) {
            mOwner = reply.value();
        } else if (reply.error().name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
            // Other errors, such as a timeout, say nothing about the owner, so a value the change
            // signal has set stays.
            mOwner.clear();
        }
    });
}

} // namespace Platform::Linux
