/*
 * Carries a process's identity through a notification and back. PayloadFor writes it as a flat map
 * of strings, and EntryFromPayload rebuilds an entry from the map that returns with a click,
 * checking type, length and range through TextField and UnsignedField. The two ends have to change
 * together, since the reader expects an exact number of keys. The rebuilt entry is still only a
 * claim about a process, which OpenNotificationTarget has validated before use.
 */
#include "notifications/ResourceNotifications.h"

#include "catalog/ApplicationEntry.h"
#include "notifications/ResourceNotificationCenter.h"
#include "notifications/ResourceNotificationsState.h"
#include "platform/ProductIdentity.h"
#include "processes/ProcessEntry.h"

namespace {

// Built during static initialization, so BundleIdentifier must work before main runs.
const QString kNamespace = ProductIdentity::BundleIdentifier() + QStringLiteral(".resource");
const QString kRequestIdentifierKey = QStringLiteral("requestIdentifier");
constexpr int kNameLimit = 256;
// The 15 fields of PayloadFor plus the requestIdentifier added by HandleClick; a new payload field
// needs this count raised as well.
constexpr qsizetype kPayloadKeysOnReturn = 16;
constexpr quint64 kGreatestPID = 2147483647;
constexpr quint64 kGreatestSeconds = 9999999999ULL;
constexpr quint64 kGreatestMicros = 999999;

} // namespace

namespace ResourceNotifications {

// Numbers are written as decimal text because the reader accepts nothing but strings. Names are
// cut to the length the reader allows, and the bundle fields are written even when empty, so the
// number of keys stays the same.
QVariantMap PayloadFor(const ProcessEntry& entry)
{
    QVariantMap payload;
    payload.insert(QStringLiteral("namespace"), kNamespace);
    payload.insert(QStringLiteral("schema"), QStringLiteral("1"));
    payload.insert(QStringLiteral("pid"), QString::number(entry.PID));
    payload.insert(QStringLiteral("uid"), QString::number(entry.UserID));
    payload.insert(QStringLiteral("euid"), QString::number(entry.EffectiveUserID));
    payload.insert(QStringLiteral("seconds"), QString::number(entry.StartSeconds));
    payload.insert(QStringLiteral("micros"), QString::number(entry.StartMicroseconds));
    payload.insert(QStringLiteral("token"), entry.StartToken);
    payload.insert(QStringLiteral("path"), entry.ExecutablePath);
    payload.insert(QStringLiteral("name"), entry.Name.left(kNameLimit));
    payload.insert(QStringLiteral("gui"), QStringLiteral("0"));
    payload.insert(QStringLiteral("bundleID"), QString());
    payload.insert(QStringLiteral("bundlePath"), QString());
    payload.insert(QStringLiteral("launchToken"), QString());
    payload.insert(QStringLiteral("bundleName"), QString());
    if (entry.IsGUI && entry.Application) {
        const ApplicationEntry& application = *entry.Application;
        payload.insert(QStringLiteral("gui"), QStringLiteral("1"));
        payload.insert(QStringLiteral("bundleID"), application.BundleIdentifier);
        payload.insert(QStringLiteral("bundlePath"), application.BundlePath);
        payload.insert(QStringLiteral("launchToken"), application.LaunchToken);
        payload.insert(QStringLiteral("bundleName"), application.Title.left(kNameLimit));
    }
    return payload;
}

// The length is counted in UTF-16 units. text may hold a value even when the result is false, so
// callers must go by the return value.
bool TextField(const QVariantMap& payload, const QString& key, qint64 greatestLength, QString& text)
{
    text.clear();
    const auto it = payload.constFind(key);
    if (it == payload.cend() || it->metaType().id() != QMetaType::QString) {
        return false;
    }
    text = it->toString();
    if (text.size() > greatestLength) {
        return false;
    }
    return !text.contains(QChar(u'\0'));
}

// Accepts digits only, with no sign, space or leading zero: "0" passes and "07" does not. Twenty
// characters are enough for the largest 64-bit number.
bool UnsignedField(const QVariantMap& payload, const QString& key, quint64 greatest, quint64& value)
{
    value = 0;
    QString text;
    if (!TextField(payload, key, 20, text) || text.isEmpty()) {
        return false;
    }
    if (text.size() > 1 && text.startsWith(QLatin1Char('0'))) {
        return false;
    }
    for (const QChar character : std::as_const(text)) {
        if (character < QLatin1Char('0') || character > QLatin1Char('9')) {
            return false;
        }
        const quint64 digit = static_cast<quint64>(character.unicode() - u'0');
        // Tested before multiplying, so the value cannot overflow. With greatest 501 and value 50,
        // digit 1 gives 500 / 10 = 50 and passes, while digit 2 gives 499 / 10 = 49, below 50, and
        // is refused. The first test keeps the subtraction from wrapping below zero.
        if (digit > greatest || (greatest - digit) / 10 < value) {
            return false;
        }
        value = value * 10 + digit;
    }
    return true;
}

std::shared_ptr<ProcessEntry> EntryFromPayload(const QVariantMap& payload)
{
    const ResourceNotificationsState& state = ResourceNotificationsInternal::State();
    if (payload.size() != kPayloadKeysOnReturn) {
        return nullptr;
    }
    QString space, schema, token, path, name, gui, bundleID, bundlePath, launchToken, bundleName, request;
    quint64 pid = 0, uid = 0, euid = 0, seconds = 0, micros = 0;
    if (!TextField(payload, QStringLiteral("namespace"), 64, space)
        || space.compare(kNamespace, Qt::CaseInsensitive) != 0) {
        return nullptr;
    }
    if (!TextField(payload, QStringLiteral("schema"), 4, schema) || schema != QStringLiteral("1")) {
        return nullptr;
    }
    if (!UnsignedField(payload, QStringLiteral("pid"), kGreatestPID, pid) || pid < 2) {
        return nullptr;
    }
    // The user ID is the upper bound as well as the expected value: for user 501, the text 502
    // fails while parsing and 50 fails the comparison.
    if (!UnsignedField(payload, QStringLiteral("uid"), state.UserID, uid) || uid != state.UserID
        || !UnsignedField(payload, QStringLiteral("euid"), state.UserID, euid) || euid != state.UserID) {
        return nullptr;
    }
    if (!UnsignedField(payload, QStringLiteral("seconds"), kGreatestSeconds, seconds) || seconds == 0
        || !UnsignedField(payload, QStringLiteral("micros"), kGreatestMicros, micros)) {
        return nullptr;
    }
    if (!TextField(payload, QStringLiteral("token"), 64, token)
        || !TextField(payload, QStringLiteral("path"), 4096, path) || !path.startsWith(QLatin1Char('/'))
        || !TextField(payload, QStringLiteral("name"), kNameLimit, name)) {
        return nullptr;
    }
    if (!TextField(payload, QStringLiteral("gui"), 1, gui)
        || (gui != QStringLiteral("0") && gui != QStringLiteral("1"))) {
        return nullptr;
    }
    if (!TextField(payload, QStringLiteral("bundleID"), 512, bundleID)
        || !TextField(payload, QStringLiteral("bundlePath"), 4096, bundlePath)
        || !TextField(payload, QStringLiteral("launchToken"), 64, launchToken)
        || !TextField(payload, QStringLiteral("bundleName"), kNameLimit, bundleName)) {
        return nullptr;
    }
    if (!TextField(payload, kRequestIdentifierKey, ResourceNotificationCenter::kIdentifierLimit, request)
        || !ResourceNotificationCenter::IsOwnIdentifier(request)) {
        return nullptr;
    }
    // The token must repeat the start time: seconds 1700000000 and micros 5 need the token
    // 1700000000:5, without padding.
    if (token != QString::number(seconds) + QLatin1Char(':') + QString::number(micros)) {
        return nullptr;
    }
    auto entry = std::make_shared<ProcessEntry>();
    entry->PID = static_cast<qint32>(pid);
    if (entry->PID == state.OwnPID) {
        return nullptr;
    }
    entry->UserID = entry->UID = static_cast<quint32>(uid);
    entry->EffectiveUserID = entry->EUID = static_cast<quint32>(euid);
    entry->StartSeconds = seconds;
    entry->StartMicroseconds = micros;
    entry->StartToken = token;
    entry->ExecutablePath = path;
    entry->Name = name;
    entry->IsReadable = true;
    entry->IsCurrentUser = true;
    // A process without an application must carry no bundle data at all, as PayloadFor leaves
    // these fields empty for it.
    if (gui != QStringLiteral("1")) {
        if (!bundleID.isEmpty() || !bundlePath.isEmpty() || !launchToken.isEmpty() || !bundleName.isEmpty()) {
            return nullptr;
        }
        return entry;
    }
    // An application needs an identifier, an absolute path and a launch token; its title may be
    // empty.
    if (bundleID.isEmpty() || !bundlePath.startsWith(QLatin1Char('/')) || launchToken.isEmpty()) {
        return nullptr;
    }
    auto application = std::make_shared<ApplicationEntry>();
    application->ProcessID = entry->PID;
    application->BundleIdentifier = bundleID;
    application->BundlePath = bundlePath;
    application->LaunchToken = launchToken;
    application->Title = bundleName;
    application->IsRunning = true;
    entry->Application = application;
    entry->IsGUI = true;
    return entry;
}

} // namespace ResourceNotifications
