/*
 * Builds the sentences once, as shared inline constants: failures, the state of the permission,
 * and titles for the action that goes with it. Those that send the user to the desktop's settings
 * join in PlatformWords::NotificationSettings(). The joining is part of static initialisation, so
 * that function must work without an application object and without statics that another source
 * file sets up.
 */
#pragma once

#include "foundation/PlatformWords.h"

#include <QString>

// The sentences resource notifications show, in the desktop's words.
namespace ResourceNotificationTexts {

// Initialize sets this when setting up the service throws; a service that merely reports itself
// unavailable leaves the error text as it was.
inline const QString kUnavailable = QStringLiteral(
    "Notifications are unavailable. Start a notification service on the desktop.");
inline const QString kPermissionRequestFailed = QStringLiteral(
    "The desktop could not request notification permission. Check its notification service.");
inline const QString kPermissionRefused = QStringLiteral(
    "The desktop could not allow notifications. Check Vantrel in its notification settings.");
inline const QString kSettingsReadFailed = QStringLiteral(
    "Notification settings could not be read. Check the desktop's notification service.");
// Tick makes this the last error when a settings read has gone unanswered for more than 15
// seconds.
inline const QString kSettingsTimedOut = QStringLiteral(
    "Notification settings are unavailable. Try again from Notifications settings.");
// The place name stands in mid-sentence, so it must be a bare name: "Settings" would give "Open
// Settings and allow Vantrel."
inline const QString kOpenSettingsFailed = QStringLiteral("Open ") + PlatformWords::NotificationSettings()
                                           + QStringLiteral(" and allow Vantrel.");
inline const QString kSettingsUnopened = QStringLiteral("Vantrel could not open ")
                                         + PlatformWords::NotificationSettings()
                                         + QStringLiteral("; open them from the desktop's menu.");
inline const QString kDeliveryFailed = QStringLiteral(
    "An alert could not be delivered. Check the desktop's notification service.");
inline const QString kProcessGone = QStringLiteral(
    "That process is no longer running or its identity cannot be verified.");

inline const QString kStatusWaiting = QStringLiteral("Waiting for the desktop's notification permission…");
inline const QString kStatusNotDetermined = QStringLiteral(
    "Allow Vantrel to notify you when an enabled alert is triggered.");
// The full stop is added after the place name, so a name that brought its own would show two.
inline const QString kStatusDenied = QStringLiteral("Notifications are off for Vantrel in ")
                                     + PlatformWords::NotificationSettings() + QLatin1Char('.');
inline const QString kStatusAllowed = QStringLiteral(
    "Notifications are allowed. The desktop's notification service controls how they appear.");
inline const QString kStatusAlertsDisabled = QStringLiteral("Alerts are off in ")
                                             + PlatformWords::NotificationSettings() + QLatin1Char('.');
inline const QString kStatusQuiet = QStringLiteral("Notifications are delivered quietly. Change this in ")
                                    + PlatformWords::NotificationSettings() + QLatin1Char('.');
inline const QString kStatusChecking = QStringLiteral("Checking notification settings…");

inline const QString kActionWaiting = QStringLiteral("Waiting for the desktop…");
inline const QString kActionAllow = QStringLiteral("Allow Notifications…");
inline const QString kActionSettings = QStringLiteral("Notification Settings…");

} // namespace ResourceNotificationTexts
