/*
 * Takes in the results and clicks a notification service reports, checks and shortens their data,
 * and queues them as maps marked by "kind". Enqueue is the one way in and TakeEvents the way out;
 * a wake function tells the consumer when an empty queue gets its first event. WillPresent instead
 * answers its caller directly. One lock guards the queue, the wake function and both flags, and
 * after StopAccepting nothing more is queued or handed out.
 */
#include "notifications/ResourceNotificationCenter.h"

namespace {

const QString kOwnPrefix = QStringLiteral("Vantrel.Resource.");
constexpr qint64 kPresentAsBannerAndInList = 24;

} // namespace

void ResourceNotificationCenter::SetPresentationAllowed(bool allowed)
{
    std::lock_guard lock(mLock);
    // Once StopAccepting has run, a late call cannot turn presentation back on.
    mAllowPresentation = allowed && mAccepting;
}

// Both flags and the queue change under one lock, so no other call sees a half-stopped state.
// Nothing here sets mAccepting again.
void ResourceNotificationCenter::StopAccepting()
{
    std::lock_guard lock(mLock);
    mAccepting = false;
    mAllowPresentation = false;
    mEvents.clear();
}

QList<QVariantMap> ResourceNotificationCenter::TakeEvents()
{
    std::lock_guard lock(mLock);
    if (!mAccepting) {
        return {};
    }
    QList<QVariantMap> taken;
    // The swap leaves the queue empty, which arms the wake for the next event.
    taken.swap(mEvents);
    return taken;
}

// Setting the function does not call it, even if events are already waiting; those have to be
// taken without a wake.
void ResourceNotificationCenter::SetWake(std::function<void()> wake)
{
    std::lock_guard lock(mLock);
    mWake = std::move(wake);
}

void ResourceNotificationCenter::Enqueue(QVariantMap event)
{
    std::function<void()> wake;
    {
        std::lock_guard lock(mLock);
        if (!mAccepting) {
            return;
        }
        // A full queue loses its oldest event, so the newest always gets in.
        if (mEvents.size() >= kQueueLimit) {
            mEvents.removeFirst();
        }
        // Must be tested before the append. Three events arriving between two takes cause one
        // wake, so the consumer has to take the whole queue each time.
        if (mEvents.isEmpty()) {
            wake = mWake;
        }
        mEvents.append(std::move(event));
    }
    // Called on a copy and after the lock is released, so the function may call TakeEvents, which
    // takes the same lock. It can still run just after StopAccepting and then finds no events.
    if (wake) {
        wake();
    }
}

bool ResourceNotificationCenter::IsOwnIdentifier(const QString& identifier)
{
    return identifier.startsWith(kOwnPrefix, Qt::CaseInsensitive);
}

QString ResourceNotificationCenter::MessageFor(const QString& error)
{
    return error.left(kErrorLimit);
}

QString ResourceNotificationCenter::TagValue(const QVariant& tag)
{
    // Checks the type first because toString would also convert other values: a number 5 gives an
    // empty tag, not "5".
    if (tag.metaType().id() != QMetaType::QString) {
        return {};
    }
    return tag.toString().left(kIdentifierLimit);
}

const QStringList& ResourceNotificationCenter::PayloadKeys()
{
    static const QStringList keys{
        QStringLiteral("namespace"),  QStringLiteral("schema"),      QStringLiteral("pid"),
        QStringLiteral("uid"),        QStringLiteral("euid"),        QStringLiteral("seconds"),
        QStringLiteral("micros"),     QStringLiteral("token"),       QStringLiteral("path"),
        QStringLiteral("name"),       QStringLiteral("gui"),         QStringLiteral("bundleID"),
        QStringLiteral("bundlePath"), QStringLiteral("launchToken"), QStringLiteral("bundleName"),
    };
    return keys;
}

// Copies the payload only if it has exactly the listed keys, each holding a string. An empty map
// means refusal, which is unambiguous because a good copy has 15 entries.
QVariantMap ResourceNotificationCenter::CopyPayload(const QVariantMap& userInfo)
{
    const QStringList& keys = PayloadKeys();
    // Equal size plus every key found below rules out extra keys: 16 entries fail here, and 15
    // with one foreign key fail at the missing one.
    if (userInfo.size() != keys.size()) {
        return {};
    }
    QVariantMap copy;
    for (const QString& key : keys) {
        const auto it = userInfo.constFind(key);
        if (it == userInfo.cend() || it->metaType().id() != QMetaType::QString) {
            return {};
        }
        const QString text = it->toString();
        // Too long a value is refused, not cut as tags and errors are; a length of exactly
        // kPayloadValueLimit passes.
        if (text.size() > kPayloadValueLimit || text.contains(QChar(u'\0'))) {
            return {};
        }
        copy.insert(key, text);
    }
    return copy;
}

void ResourceNotificationCenter::AuthorizationCompleted(bool granted, const QString& error, const QVariant& tag)
{
    Enqueue({{QStringLiteral("kind"), QStringLiteral("authorization")},
             {QStringLiteral("granted"), granted},
             {QStringLiteral("error"), MessageFor(error)},
             {QStringLiteral("tag"), TagValue(tag)}});
}

void ResourceNotificationCenter::SettingsCompleted(const Platform::NotificationSettings* settings, const QVariant& tag)
{
    if (!settings) {
        // The service did not answer: the pane shows it is unavailable.
        Enqueue({{QStringLiteral("kind"), QStringLiteral("settings")},
                 {QStringLiteral("tag"), TagValue(tag)},
                 {QStringLiteral("failed"), true}});
        return;
    }
    // The fields are copied into the event, so the settings object is needed only during this
    // call.
    Enqueue({{QStringLiteral("kind"), QStringLiteral("settings")},
             {QStringLiteral("tag"), TagValue(tag)},
             {QStringLiteral("authorization"), settings->Authorization},
             {QStringLiteral("alertSetting"), settings->AlertSetting},
             {QStringLiteral("centerSetting"), settings->CenterSetting}});
}

void ResourceNotificationCenter::RequestAdded(const QString& identifier, const QString& error, const QVariant& tag)
{
    const QString tagText = TagValue(tag);
    // Without an identifier the tag names the request, so a failure can still be matched to it; a
    // name lacking the prefix is ignored.
    const QString named = identifier.isEmpty() ? tagText : identifier;
    if (!IsOwnIdentifier(named)) {
        return;
    }
    Enqueue({{QStringLiteral("kind"), QStringLiteral("delivery")},
             {QStringLiteral("tag"), tagText},
             {QStringLiteral("error"), MessageFor(error)},
             {QStringLiteral("identifier"), named}});
}

void ResourceNotificationCenter::ResponseReceived(const Platform::NotificationResponse* response)
{
    if (!response || response->ActionIdentifier != Platform::DefaultNotificationAction()) {
        return;
    }
    const QString& identifier = response->RequestIdentifier;
    // An overlong identifier is refused, since a shortened one would no longer name the same
    // request.
    if (!IsOwnIdentifier(identifier) || identifier.size() > kIdentifierLimit) {
        return;
    }
    const QVariantMap payload = CopyPayload(response->UserInfo);
    if (payload.isEmpty()) {
        return;
    }
    Enqueue({{QStringLiteral("kind"), QStringLiteral("click")},
             {QStringLiteral("identifier"), identifier},
             {QStringLiteral("payload"), payload}});
}

void ResourceNotificationCenter::WillPresent(const QString& identifier, qint64& options)
{
    if (!IsOwnIdentifier(identifier)) {
        return;
    }
    // Options for other identifiers stay as the caller set them. For our own the default is to
    // show nothing, replaced only while both flags are set.
    options = 0;
    std::lock_guard lock(mLock);
    if (mAccepting && mAllowPresentation) {
        options = kPresentAsBannerAndInList;
    }
}
