/*
 * Connects the preference calls to the platform's store, converting between QVariant and
 * property-list values. Each call resolves its domain first, and setting or removing a key then
 * runs through SynchronizeDomain, where failures are logged and the save notice is kept up to
 * date.
 */
#include "core/CorePreferencesDomain.h"

#include "core/DebugLog.h"
#include "core/SettingsSaveNotice.h"
#include "foundation/PlistConversion.h"
#include "platform/PreferenceDomain.h"
#include "platform/ProductIdentity.h"

namespace CorePreferences {

// LastError is read at the moment of the call, so this has to run before another store operation
// can change it. With the reason "denied" the line ends in " (denied)".
QString SynchronizeFailureText(const QString& line)
{
    const QString reason = Platform::Preferences().LastError();
    return reason.isEmpty() ? line : line + QStringLiteral(" (") + reason + QLatin1Char(')');
}

QString ResolveDomain(const QString& domain)
{
    // The empty domain is the program's own: the program's keys never land
    // among every application's settings.
    if (domain.isEmpty()) {
        return ProductIdentity::BundleIdentifier();
    }
    if (domain.compare(Platform::PreferenceDomain::AnyApplication(), Qt::CaseInsensitive) == 0) {
        return Platform::PreferenceDomain::AnyApplication();
    }
    return domain;
}

QVariant AppGetKey(const QString& domain, const QString& key)
{
    const Platform::PlistValue value = Platform::Preferences().CopyValue(key, ResolveDomain(domain));
    // A nil value becomes an invalid QVariant, which the getters take as the sign to use their
    // default.
    if (value.IsNil()) {
        return {};
    }
    return PlistConversion::ValueFromPlist(value);
}

bool AppSetKey(const QString& domain, const QString& key, const QVariant& value)
{
    const QString resolved = ResolveDomain(domain);
    Platform::Preferences().SetValue(key, PlistConversion::ValueAsPlist(value), resolved);
    return SynchronizeDomain(resolved, false, true);
}

bool AppRemoveKey(const QString& domain, const QString& key)
{
    const QString resolved = ResolveDomain(domain);
    Platform::Preferences().RemoveValue(key, resolved);
    return SynchronizeDomain(resolved, false, true);
}

bool SynchronizeDomain(const QString& domain, bool anyUser, bool anyHost)
{
    Q_UNUSED(anyUser);
    Q_UNUSED(anyHost);
    // Callers may pass a name that is already resolved; resolving it again gives the same name.
    const QString resolved = ResolveDomain(domain);
    // Only the program's own domain drives the save notice, so a result for another domain neither
    // raises nor clears it.
    const bool own = resolved == ProductIdentity::BundleIdentifier();
    if (Platform::Preferences().Synchronize(resolved)) {
        if (own) {
            SettingsSaveNotice::SaveSucceeded();
        }
        return true;
    }
    if (own && Platform::Preferences().LastFailureWasDiskFull()) {
        SettingsSaveNotice::SaveFailedForSpace();
    }
    DebugLogging::LogDebugLine(SynchronizeFailureText(QStringLiteral("The preferences could not be saved to disk.")));
    return false;
}

} // namespace CorePreferences
