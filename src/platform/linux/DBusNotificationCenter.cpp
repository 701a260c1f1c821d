/*
 * Schedules notifications, sends them to the desktop's service over D-Bus and turns its signals
 * back into delegate calls. A request waits in mPending until its timer fires, goes out through
 * Notify, and is kept in mShown under the id the service answers with, where clicks, closes and
 * removals look it up. mOwner and mOwnerLosses tie ids and the cached settings answer to the
 * service instance that gave them, so neither outlives a change of owner. The delegate is called
 * later from the event loop, and skipped if it is gone by then.
 */
#include "platform/linux/DBusNotificationCenter.h"

#include <QCoreApplication>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

namespace Platform::Linux {

namespace {

const QString kNotifyService = QStringLiteral("org.freedesktop.Notifications");
const QString kNotifyPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kNotifyInterface = QStringLiteral("org.freedesktop.Notifications");

// Starting options for WillPresent in Fire, where only a result of zero has an effect: the
// notification is not sent.
constexpr qint64 kPresentAsBannerAndInList = 24;

// Falls back from message to name to a fixed text, so the result is never empty: Notify reports
// success with an empty error.
QString ErrorText(const QDBusError& error)
{
    if (!error.message().isEmpty()) {
        return error.message();
    }
    return error.name().isEmpty() ? QStringLiteral("The notification service gave no answer.") : error.name();
}

// Calls fn(watcher) once the call has answered or timed out.
template <class Fn>
void OnFinished(QObject* context, const QDBusPendingCall& call, Fn fn)
{
    // The context is the watcher's parent and the receiver of the signal, so destroying it drops
    // calls still open and fn never runs on a dead object.
    auto* watcher = new QDBusPendingCallWatcher(call, context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, fn](QDBusPendingCallWatcher*) {
        // The watcher is still emitting and fn reads it next, so it must not be deleted at once.
        watcher->deleteLater();
        fn(*watcher);
    });
}

} // namespace

DBusNotificationCenter::DBusNotificationCenter(QString connectionName)
    : mConnectionName(std::move(connectionName))
{
}

DBusNotificationCenter::~DBusNotificationCenter()
{
    // The arguments have to equal those in Watch, or the disconnect finds no match.
    if (mWatching) {
        QDBusConnection bus = Bus();
        bus.disconnect(QString(), kNotifyPath, kNotifyInterface, QStringLiteral("ActionInvoked"), this,
                       SLOT(ActionInvoked(QDBusMessage)));
        bus.disconnect(QString(), kNotifyPath, kNotifyInterface, QStringLiteral("NotificationClosed"), this,
                       SLOT(NotificationClosed(QDBusMessage)));
    }
}

// The result is a handle to a shared connection, so asking again opens no second one. A name that
// was never registered gives a handle that is not connected, which the callers test for.
QDBusConnection DBusNotificationCenter::Bus() const
{
    return mConnectionName.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(mConnectionName);
}

bool DBusNotificationCenter::IsAvailable()
{
    return Bus().isConnected();
}

void DBusNotificationCenter::SetDelegate(std::weak_ptr<NotificationCenterDelegate> delegate)
{
    mDelegate = std::move(delegate);
    // Without a connection this does nothing, and the next settings read or request tries again.
    Watch();
}

// Signals are taken from any sender and checked against the owner that this
// object tracks itself: naming the service in the match would make the
// connection look the owner up with a blocking call.
void DBusNotificationCenter::Watch()
{
    QDBusConnection bus = Bus();
    if (mWatching || !bus.isConnected()) {
        return;
    }
    // Set only once there is a connection, so a failed attempt can be repeated but a successful
    // one is not.
    mWatching = true;
    mWatcher = new QDBusServiceWatcher(kNotifyService, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(mWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &DBusNotificationCenter::OwnerChanged);
    bus.connect(QString(), kNotifyPath, kNotifyInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(ActionInvoked(QDBusMessage)));
    bus.connect(QString(), kNotifyPath, kNotifyInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(NotificationClosed(QDBusMessage)));
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("/org/freedesktop/DBus"),
                                                      QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("GetNameOwner"));
    ask << kNotifyService;
    // Answers and owner changes arrive in the order the bus saw them, so the
    // later one always holds.
    OnFinished(this, bus.asyncCall(ask, kCallTimeoutMs), [this](QDBusPendingCallWatcher& watcher) {
        const QDBusPendingReply<QString> reply = watcher;
        // The bus answers with an error when nobody holds the name; mOwner then stays as it is.
        if (reply.isValid()) {
            mOwner = reply.value();
        }
    });
}

void DBusNotificationCenter::OwnerChanged(const QString& service, const QString& oldOwner, const QString& newOwner)
{
    if (service != kNotifyService) {
        return;
    }
    // Ids are the service's own: a new owner hands them out again from the
    // start, so a click on its notification must never be taken for ours.
    if (!oldOwner.isEmpty() || (!mOwner.isEmpty() && mOwner != newOwner)) {
        ++mOwnerLosses;
        mShown.clear();
        mShownOrder.clear();
    }
    mOwner = newOwner;
}

// A signal carries the sender's unique name, such as ":1.7", so it is compared with mOwner and not
// with kNotifyService. While no owner is known, each signal is refused.
bool DBusNotificationCenter::FromServiceOwner(const QDBusMessage& message) const
{
    return !mOwner.isEmpty() && message.service() == mOwner && message.path() == kNotifyPath
           && message.interface() == kNotifyInterface;
}

QDBusMessage DBusNotificationCenter::ServiceCall(const QString& method) const
{
    return QDBusMessage::createMethodCall(kNotifyService, kNotifyPath, kNotifyInterface, method);
}

// The service has no permission model: whoever can reach it may notify.
bool DBusNotificationCenter::RequestAuthorization(qint64 options, const QVariant& tag, QString& error)
{
    Q_UNUSED(options);
    if (!Bus().isConnected()) {
        error = QStringLiteral("The session bus cannot be reached.");
        return false;
    }
    // Queued so that the delegate hears of it after this method has returned, as with a real
    // reply; with this object as context the call is dropped if it is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, tag] {
            if (auto delegate = Delegate()) {
                delegate->AuthorizationCompleted(true, QString(), tag);
            }
        },
        Qt::QueuedConnection);
    return true;
}

// Answers from the cache, or calls GetCapabilities and then GetServerInformation and counts the
// service as available only when both succeed. A return of true promises one SettingsCompleted,
// with null for unavailable, as long as this object and the delegate live.
bool DBusNotificationCenter::GetNotificationSettings(const QVariant& tag, QString& error)
{
    QDBusConnection bus = Bus();
    if (!bus.isConnected()) {
        error = QStringLiteral("The session bus cannot be reached.");
        return false;
    }
    // Has to come before the cache test, which relies on the tracked owner.
    Watch();
    // A running service does not change what it can do, and a name nobody
    // holds stays so until an owner comes: while the owner of the last answer
    // is still the one (or still none), that answer stands, so a periodic
    // read costs no call and no wake-up for its reply. A failure while an
    // owner holds the name (a time-out) is asked again.
    if (mSettingsAnswer != SettingsAnswer::Unknown && mOwner == mSettingsOwner && mOwnerLosses == mSettingsLosses) {
        const bool available = mSettingsAnswer == SettingsAnswer::Available;
        QMetaObject::invokeMethod(
            this,
            [this, tag, available] {
                const NotificationSettings settings{2, 2, 2};
                if (auto delegate = Delegate()) {
                    // The pointer is to a local and ends with the call.
                    delegate->SettingsCompleted(available ? &settings : nullptr, tag);
                }
            },
            Qt::QueuedConnection);
        return true;
    }
    // Taken before the call goes out: an answer that crosses a change of owner is then filed under
    // the old one and fails the test at the next read.
    const QString owner = mOwner;
    const quint64 losses = mOwnerLosses;
    OnFinished(this, bus.asyncCall(ServiceCall(QStringLiteral("GetCapabilities")), kCallTimeoutMs),
               [this, tag, owner, losses](QDBusPendingCallWatcher& capabilitiesWatcher) {
                   const QDBusPendingReply<QStringList> capabilities = capabilitiesWatcher;
                   if (!capabilities.isValid()) {
                       NoteSettingsAnswer(false, owner, losses);
                       if (auto delegate = Delegate()) {
                           delegate->SettingsCompleted(nullptr, tag);
                       }
                       return;
                   }
                   const QStringList found = capabilities.value();
                   OnFinished(this,
                              Bus().asyncCall(ServiceCall(QStringLiteral("GetServerInformation")), kCallTimeoutMs),
                              [this, tag, found, owner, losses](QDBusPendingCallWatcher& informationWatcher) {
                                  const QDBusPendingReply<QString, QString, QString, QString> information =
                                      informationWatcher;
                                  auto delegate = Delegate();
                                  if (!information.isValid()) {
                                      NoteSettingsAnswer(false, owner, losses);
                                      if (delegate) {
                                          delegate->SettingsCompleted(nullptr, tag);
                                      }
                                      return;
                                  }
                                  // Stored only when both calls succeeded; a failed read leaves
                                  // the earlier list in place for Notify.
                                  mCapabilities = found;
                                  NoteSettingsAnswer(true, owner, losses);
                                  const NotificationSettings settings{2, 2, 2};
                                  if (delegate) {
                                      delegate->SettingsCompleted(&settings, tag);
                                  }
                              });
               });
    return true;
}

// Keeps an answer only when it agrees with the owner known at sending: success with an owner, or
// failure without one. Success without a known owner can happen when the call itself started the
// service, or when GetNameOwner has not answered yet; it stays Unknown and is asked again.
void DBusNotificationCenter::NoteSettingsAnswer(bool available, const QString& owner, quint64 losses)
{
    mSettingsAnswer = SettingsAnswer::Unknown;
    if (available ? !owner.isEmpty() : owner.isEmpty()) {
        mSettingsAnswer = available ? SettingsAnswer::Available : SettingsAnswer::NoService;
        mSettingsOwner = owner;
        mSettingsLosses = losses;
    }
}

bool DBusNotificationCenter::AddNotificationRequest(const NotificationRequest& request, const QVariant& tag,
                                                    QString& error)
{
    if (!Bus().isConnected()) {
        error = QStringLiteral("The session bus cannot be reached.");
        return false;
    }
    if (request.Identifier.isEmpty()) {
        error = QStringLiteral("The notification has no identifier.");
        return false;
    }
    // A request with an identifier still waiting replaces the old one, which gets no RequestAdded.
    // Were the old timer left running, it would fire the new request early, because Fire looks up
    // by identifier alone.
    RemovePendingNotificationRequests({request.Identifier});
    Watch();
    auto* trigger = new QTimer(this);
    trigger->setSingleShot(true);
    const QString identifier = request.Identifier;
    connect(trigger, &QTimer::timeout, this, [this, identifier] { Fire(identifier); });
    mPending.insert(identifier, {request, tag, trigger});
    // A negative wait becomes 0 and 1.5 seconds become 1500 ms. Even at 0 the timer fires from the
    // event loop, after this method has returned.
    trigger->start(static_cast<int>(qMax(0.0, request.TriggerSeconds) * 1000.0));
    return true;
}

void DBusNotificationCenter::Fire(const QString& identifier)
{
    const auto it = mPending.find(identifier);
    if (it == mPending.end()) {
        return;
    }
    // Copied and erased before the delegate is called, so a delegate that adds or removes requests
    // meets a consistent mPending and no iterator is held across the call.
    const Pending pending = it.value();
    mPending.erase(it);
    if (pending.Trigger) {
        // This runs inside the timer's own timeout signal, so the timer must outlive it.
        pending.Trigger->deleteLater();
    }
    // The delegate is asked only while the application is active; otherwise the notification goes
    // straight out.
    if (qGuiApp && QGuiApplication::applicationState() == Qt::ApplicationActive) {
        qint64 options = kPresentAsBannerAndInList;
        if (auto delegate = Delegate()) {
            delegate->WillPresent(identifier, options);
        }
        // Holding a notification back counts as success: the error is empty, and nothing enters
        // mShown.
        if (options == 0) {
            if (auto delegate = Delegate()) {
                delegate->RequestAdded(identifier, QString(), pending.Tag);
            }
            return;
        }
    }
    Notify(pending);
}

void DBusNotificationCenter::Notify(const Pending& pending)
{
    const NotificationRequest& request = pending.Request;
    // The list is empty until a settings read has succeeded; until then the body goes out
    // unescaped and no action is offered.
    const bool markup = mCapabilities.contains(QStringLiteral("body-markup"));
    QStringList actions;
    if (mCapabilities.contains(QStringLiteral("actions"))) {
        // A flat list of key and label pairs; the key comes back as the second argument of
        // ActionInvoked.
        actions << DefaultNotificationAction() << QStringLiteral("Open");
    }
    QDBusMessage call = ServiceCall(QStringLiteral("Notify"));
    // The D-Bus signature follows from the C++ types, so the quint32 and qint32 casts matter. The
    // 0 replaces no earlier notification, and -1 leaves the display time to the service. A service
    // with markup parses the body, so an ampersand in it has to be escaped.
    call << QCoreApplication::applicationName() << quint32(0) << QString() << request.Title
         << (markup ? request.Body.toHtmlEscaped() : request.Body) << actions << QVariantMap() << qint32(-1);
    const QString identifier = request.Identifier;
    const QVariantMap userInfo = request.UserInfo;
    const QVariant tag = pending.Tag;
    const quint64 losses = mOwnerLosses;
    OnFinished(this, Bus().asyncCall(call, kCallTimeoutMs),
               [this, identifier, userInfo, tag, losses](QDBusPendingCallWatcher& watcher) {
                   const QDBusPendingReply<quint32> reply = watcher;
                   QString error;
                   if (reply.isValid()) {
                       // If the owner left between call and answer, say losses 0 then and 1 now,
                       // the id could soon name a notification of the new owner, so it is not
                       // kept. RequestAdded still reports success, since the old service did
                       // accept it.
                       if (losses == mOwnerLosses) {
                           Remember(reply.value(), {identifier, userInfo});
                       }
                   } else {
                       error = ErrorText(reply.error());
                   }
                   if (auto delegate = Delegate()) {
                       delegate->RequestAdded(identifier, error, tag);
                   }
               });
}

void DBusNotificationCenter::Remember(quint32 id, const Shown& shown)
{
    // A repeated id keeps its place and only gets new content; a second entry in mShownOrder would
    // later evict it too early.
    if (!mShown.contains(id)) {
        mShownOrder.push_back(id);
    }
    mShown.insert(id, shown);
    // The 257th id pushes out the oldest. That notification may still be on screen, but its clicks
    // are ignored and RemoveDeliveredNotifications no longer finds it.
    while (mShownOrder.size() > static_cast<size_t>(kRememberedNotifications)) {
        mShown.remove(mShownOrder.front());
        mShownOrder.pop_front();
    }
}

void DBusNotificationCenter::Forget(quint32 id)
{
    // mShown and mShownOrder have to hold the same ids; an unknown id changes neither.
    if (mShown.remove(id) > 0) {
        std::erase(mShownOrder, id);
    }
}

void DBusNotificationCenter::RemovePendingNotificationRequests(const QStringList& identifiers)
{
    for (const QString& identifier : identifiers) {
        const auto it = mPending.find(identifier);
        if (it == mPending.end()) {
            continue;
        }
        if (it->Trigger) {
            // deleteLater leaves the timer alive until the event loop runs, so it is stopped
            // first; a late timeout could find a replacement under the same identifier.
            it->Trigger->stop();
            it->Trigger->deleteLater();
        }
        mPending.erase(it);
    }
}

void DBusNotificationCenter::RemoveDeliveredNotifications(const QStringList& identifiers)
{
    // Collected first, because Forget changes mShown and would break the loop's iterator. One
    // identifier can match several ids if it was used again after delivery. A notification whose
    // Notify call is still unanswered has no id yet and is not found.
    QList<quint32> ids;
    for (auto it = mShown.cbegin(); it != mShown.cend(); ++it) {
        if (identifiers.contains(it->Identifier)) {
            ids.append(it.key());
        }
    }
    for (quint32 id : std::as_const(ids)) {
        Forget(id);
        QDBusMessage call = ServiceCall(QStringLiteral("CloseNotification"));
        call << id;
        // The result is ignored; OnFinished is used here to have the watcher deleted.
        OnFinished(this, Bus().asyncCall(call, kCallTimeoutMs), [](QDBusPendingCallWatcher&) {});
    }
}

void DBusNotificationCenter::ActionInvoked(const QDBusMessage& message)
{
    const QVariantList arguments = message.arguments();
    // The match takes signals from any sender, so owner, count and types are checked before an
    // argument is used.
    if (!FromServiceOwner(message) || arguments.size() != 2 || arguments.at(0).metaType().id() != QMetaType::UInt
        || arguments.at(1).metaType().id() != QMetaType::QString) {
        return;
    }
    const auto it = mShown.constFind(arguments.at(0).toUInt());
    if (it == mShown.cend()) {
        return;
    }
    const NotificationResponse response{arguments.at(1).toString(), it->Identifier, it->UserInfo};
    // The entry stays in mShown, so a further action on the same notification is delivered too,
    // until it is closed, removed, evicted or its owner leaves.
    if (auto delegate = Delegate()) {
        delegate->ResponseReceived(&response);
    }
}

void DBusNotificationCenter::NotificationClosed(const QDBusMessage& message)
{
    const QVariantList arguments = message.arguments();
    if (!FromServiceOwner(message) || arguments.isEmpty() || arguments.at(0).metaType().id() != QMetaType::UInt) {
        return;
    }
    // Only the id is read; one that RemoveDeliveredNotifications already forgot is ignored.
    Forget(arguments.at(0).toUInt());
}

// The desktops' own notification panels, tried in turn.
bool DBusNotificationCenter::OpenNotificationSettings()
{
    const QList<QStringList> candidates{
        {QStringLiteral("gnome-control-center"), QStringLiteral("notifications")},
        {QStringLiteral("systemsettings"), QStringLiteral("kcm_notifications")},
        {QStringLiteral("xfce4-notifyd-config")},
    };
    for (const QStringList& candidate : candidates) {
        const QString program = QStandardPaths::findExecutable(candidate.first());
        // The first entry is the program and the rest are its arguments, none for the last
        // candidate. Success means that the process started, not that a panel appeared.
        if (!program.isEmpty() && QProcess::startDetached(program, candidate.mid(1))) {
            return true;
        }
    }
    return false;
}

} // namespace Platform::Linux
