#include "core/CorePreferencesDomain.h"

#include "core/DebugLog.h"
#include "foundation/CoreFoundationExtension.h"
#include "platform/PreferenceDomain.h"
#include "platform/ProductIdentity.h"

namespace CorePreferences {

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

QVariant AppGetKeyBVK(const QString& domain, const QString& key)
{
    const Platform::PlistValue value = Platform::Preferences().CopyValue(key, ResolveDomain(domain));
    if (value.IsNil()) {
        return {};
    }
    return CoreFoundationExtension::ValueAsFwBVK(value);
}

bool AppSetKeyBVK(const QString& domain, const QString& key, const QVariant& value)
{
    const QString resolved = ResolveDomain(domain);
    Platform::Preferences().SetValue(key, CoreFoundationExtension::ValueAsCFBVK(value), resolved);
    return SynchronizeBVK(resolved, false, true);
}

bool AppRemoveKeyBVK(const QString& domain, const QString& key)
{
    const QString resolved = ResolveDomain(domain);
    Platform::Preferences().RemoveValue(key, resolved);
    return SynchronizeBVK(resolved, false, true);
}

bool SynchronizeBVK(const QString& domain, bool anyUser, bool anyHost)
{
    Q_UNUSED(anyUser);
    Q_UNUSED(anyHost);
    if (Platform::Preferences().Synchronize(ResolveDomain(domain))) {
        return true;
    }
    CoreBasicUI::DebugLogBVK(SynchronizeFailureText(QStringLiteral("The preferences could not be saved to disk.")));
    return false;
}

} // namespace CorePreferences
