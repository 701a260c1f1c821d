/*
 * Requests are kept in lists rather than carried out, and the bool result says whether one was
 * taken, not how it was answered. Removals and authorization requests are always accepted; adding
 * can be refused by the test.
 */
#include "platform/sim/SimNotificationCenter.h"

namespace Platform::Sim {

bool SimNotificationCenter::RequestAuthorization(qint64 options, const QVariant& tag, QString& error)
{
    mAuthorizationOptions.append(options);
    mAuthorizationTags.append(tag);
    return true;
}

bool SimNotificationCenter::GetNotificationSettings(const QVariant& tag, QString& error)
{
    mSettingsTags.append(tag);
    return true;
}

bool SimNotificationCenter::AddNotificationRequest(const NotificationRequest& request, const QVariant& tag,
                                                   QString& error)
{
    // The refusal is tested before the append, so a refused request never shows up in Added().
    if (!mAddRefusal.isEmpty()) {
        error = mAddRefusal;
        return false;
    }
    mAdded.append({request, tag});
    return true;
}

void SimNotificationCenter::RemovePendingNotificationRequests(const QStringList& identifiers)
{
    mPendingRemovals.append(identifiers);
}

void SimNotificationCenter::RemoveDeliveredNotifications(const QStringList& identifiers)
{
    mDeliveredRemovals.append(identifiers);
}

bool SimNotificationCenter::OpenNotificationSettings()
{
    ++mOpenSettingsCount;
    return mOpenSettingsResult;
}

} // namespace Platform::Sim
