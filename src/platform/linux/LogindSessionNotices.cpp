/*
 * Turns logind's D-Bus signals into one callback without arguments. Watch picks the connection and
 * returns a LogindWatch, whose Start subscribes to PrepareForSleep and then asks which session
 * this process belongs to. The answer comes later through the event loop and adds the Lock and
 * PropertiesChanged subscriptions on that session's path. Each slot filters its signal, checks the
 * sender and ends in Notify, so the handler does not learn which event it was.
 */
#include "platform/linux/LogindSessionNotices.h"

#include "platform/linux/BusNameOwner.h"
#include "platform/linux/LogindWatch.h"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>

#include <unistd.h>

namespace Platform::Linux {

namespace {

const QString kLogindService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSession = QStringLiteral("org.freedesktop.login1.Session");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

} // namespace

LogindSessionNotices::LogindSessionNotices(const QString& connectionName)
    : mConnectionName(connectionName)
{
}

std::unique_ptr<SessionWatch> LogindSessionNotices::Watch(std::function<void()> handler, QString& error)
{
    const QDBusConnection connection = mConnectionName.isEmpty() ? QDBusConnection::systemBus()
                                                                 : QDBusConnection(mConnectionName);
    // The error text stays untouched here and is filled only for a refused subscription, so a
    // caller can tell the two null results apart.
    if (!connection.isConnected()) {
        return nullptr; // no system bus: nothing to watch
    }
    auto watch = std::make_unique<LogindWatch>(connection, std::move(handler));
    if (!watch->Start()) {
        error = QStringLiteral("the system bus refused a subscription to logind's signals");
        return nullptr;
    }
    return watch;
}

LogindWatch::LogindWatch(const QDBusConnection& connection, std::function<void()> handler)
    : mConnection(connection)
    , mHandler(std::move(handler))
    , mLogind(new BusNameOwner(connection, kLogindService, this))
{
}

LogindWatch::~LogindWatch()
{
    // Qt removes a subscription only when the arguments match those given to connect, so these
    // must change together with the ones in Start and WatchSession.
    mConnection.disconnect(QString(), kManagerPath, kManager, QStringLiteral("PrepareForSleep"), this,
                           SLOT(OnPrepareForSleep(bool, QDBusMessage)));
    if (!mSessionPath.isEmpty()) {
        mConnection.disconnect(QString(), mSessionPath, kSession, QStringLiteral("Lock"), this,
                               SLOT(OnLock(QDBusMessage)));
        mConnection.disconnect(QString(), mSessionPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                               SLOT(OnPropertiesChanged(QString, QVariantMap, QStringList, QDBusMessage)));
    }
}

bool LogindWatch::Start()
{
    if (!mConnection.connect(QString(), kManagerPath, kManager, QStringLiteral("PrepareForSleep"), this,
                             SLOT(OnPrepareForSleep(bool, QDBusMessage)))) {
        return false;
    }
    // The session is asked for without waiting: start-up goes on, and the
    // session's notices count from the answer on.
    QDBusMessage ask = QDBusMessage::createMethodCall(kLogindService, kManagerPath, kManager,
                                                      QStringLiteral("GetSessionByPID"));
    // The method takes an unsigned 32-bit number; a plain pid_t would go out as a signed one and
    // not match its signature.
    ask << quint32(::getpid());
    auto* pending = new QDBusPendingCallWatcher(mConnection.asyncCall(ask), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *call;
        // An error reply, as for a process outside any session, leaves only the sleep notices
        // working.
        if (reply.isValid() && FromLogind(reply.reply())) {
            WatchSession(reply.value().path());
        }
    });
    return true;
}

void LogindWatch::WatchSession(const QString& path)
{
    // The first path stays for good: the destructor undoes the subscriptions of one path only.
    if (path.isEmpty() || !mSessionPath.isEmpty()) {
        return;
    }
    mSessionPath = path;
    mConnection.connect(QString(), path, kSession, QStringLiteral("Lock"), this, SLOT(OnLock(QDBusMessage)));
    mConnection.connect(QString(), path, kProperties, QStringLiteral("PropertiesChanged"), this,
                        SLOT(OnPropertiesChanged(QString, QVariantMap, QStringList, QDBusMessage)));
}

// The signals are matched from any sender and checked against the owner
// followed without waiting (BusNameOwner).
bool LogindWatch::FromLogind(const QDBusMessage& message)
{
    // On a received message this is the sender's unique name, such as ":1.7", so comparing it with
    // kLogindService would not match.
    return mLogind->Sent(message.service());
}

void LogindWatch::OnPrepareForSleep(bool sleeping, const QDBusMessage& message)
{
    // The signal comes with true before sleep and with false after waking; only the first counts.
    if (sleeping && FromLogind(message)) {
        Notify();
    }
}

void LogindWatch::OnLock(const QDBusMessage& message)
{
    if (FromLogind(message)) {
        Notify();
    }
}

void LogindWatch::OnPropertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                                      const QStringList& invalidated, const QDBusMessage& message)
{
    Q_UNUSED(invalidated);
    // The map holds only what changed: without "Active" in it nothing is reported, with true
    // neither, with false the handler runs.
    const auto active = changed.constFind(QStringLiteral("Active"));
    if (interfaceName == kSession && active != changed.constEnd() && !active->toBool() && FromLogind(message)) {
        Notify();
    }
}

void LogindWatch::Notify()
{
    // Calling an empty std::function would throw.
    if (mHandler) {
        mHandler();
    }
}

} // namespace Platform::Linux
