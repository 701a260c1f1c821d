#include "platform/linux/StatusNotifierWatch.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace Platform::Linux {

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
constexpr int kNotifierAnswerMs = 5000;

} // namespace

// Signals are matched from any sender and checked against the owner here:
// naming the service in the match would make Qt look its owner up with a
// call that waits.
StatusNotifierWatch::StatusNotifierWatch(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , mBus(bus)
{
    if (!mBus.isConnected()) {
        mOwnerKnown = true;
        mHostKnown = true;
        return;
    }
    mWatcher = new QDBusServiceWatcher(kWatcherService, mBus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(mWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString& service, const QString&, const QString& newOwner) {
                if (service == kWatcherService) {
                    OwnerIs(newOwner);
                }
            });
    for (const char* member : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"}) {
        mBus.connect(QString(), kWatcherPath, kWatcherService, QString::fromLatin1(member), this,
                     SLOT(HostsChanged(QDBusMessage)));
    }
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("/org/freedesktop/DBus"),
                                                      QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("GetNameOwner"));
    ask << kWatcherService;
    // The watch's rule reached the bus first and the bus keeps the order:
    // whichever of the answer and a change comes later holds.
    auto* answer = new QDBusPendingCallWatcher(mBus.asyncCall(ask, kNotifierAnswerMs), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QString> reply = *call;
        if (reply.isValid()) {
            OwnerIs(reply.value());
        } else if (!mOwnerKnown || reply.error().name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
            OwnerIs(QString());
        }
    });
}

void StatusNotifierWatch::OwnerIs(const QString& owner)
{
    mOwner = owner;
    mOwnerKnown = true;
    if (mOwner.isEmpty()) {
        ++mAsked;
        mHost = false;
        mHostKnown = true;
        return;
    }
    AskHost();
}

void StatusNotifierWatch::HostsChanged(const QDBusMessage& message)
{
    if (!mOwner.isEmpty() && message.service() == mOwner) {
        AskHost();
    }
}

// Asked of the owner by its unique name: a watcher that has gone is not
// started again for it.
void StatusNotifierWatch::AskHost()
{
    QDBusMessage ask = QDBusMessage::createMethodCall(mOwner, kWatcherPath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    ask << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    const quint64 asked = ++mAsked;
    auto* answer = new QDBusPendingCallWatcher(mBus.asyncCall(ask, kNotifierAnswerMs), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this, asked](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        if (asked != mAsked) {
            return;
        }
        const QDBusPendingReply<QDBusVariant> reply = *call;
        mHost = reply.isValid() && reply.value().variant().toBool();
        mHostKnown = true;
    });
}

} // namespace Platform::Linux
