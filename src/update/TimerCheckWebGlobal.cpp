/*
 * On each timeout, runs the update check and the web notice check, each under its own preference,
 * once startup has been handled.
 */
#include "update/TimerCheckWebGlobal.h"

#include "core/CorePreferences.h"
#include "core/Startup.h"
#include "update/CoreBasicUIServices.h"
#include "update/CoreWhiteLabelWeb.h"

TimerCheckWebGlobal::TimerCheckWebGlobal(QObject* parent)
    : QTimer(parent)
{
    connect(this, &QTimer::timeout, this, &TimerCheckWebGlobal::Action);
}

void TimerCheckWebGlobal::Action()
{
    // A timeout before that is dropped, not queued.
    if (!Startup::ApplicationStartupHandled()) {
        return;
    }
    if (CorePreferences::GetPrefsBoolValue(PreferenceKeys::CheckUpdatesAtStartup)) {
        CoreBasicUI::ShowCheckForUpdates(QString(), true);
    }
    // The setting is inverted: true turns the notices off.
    if (!CorePreferences::GetPrefsBoolValue(PreferenceKeys::WebNoticesCheckDisabled)) {
        CoreWhiteLabel::CheckForWebNotices();
    }
}
