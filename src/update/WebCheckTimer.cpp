#include "update/WebCheckTimer.h"

#include "core/CorePreferences.h"
#include "core/Startup.h"
#include "update/ProductWeb.h"
#include "update/ProgramServices.h"

WebCheckTimer::WebCheckTimer(QObject* parent)
    : QTimer(parent)
{
    connect(this, &QTimer::timeout, this, &WebCheckTimer::Action);
}

void WebCheckTimer::Action()
{
    if (!Startup::ApplicationStartupHandled()) {
        return;
    }
    if (CorePreferences::GetPrefsBoolValue(PreferenceKeys::CheckUpdatesAtStartup)) {
        ProgramServices::ShowCheckForUpdates(QString(), true);
    }
    if (!CorePreferences::GetPrefsBoolValue(PreferenceKeys::WebNoticesCheckDisabled)) {
        ProductWeb::CheckForWebNotices();
    }
}
