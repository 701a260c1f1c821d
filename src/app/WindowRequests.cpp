/*
 * Joins signals of the process catalogue, the resource notifications and the crash reporter to the
 * functions that answer them. Connect sets up everything and calls ConnectReportWindows, which can
 * also be run by itself.
 */
#include "app/WindowRequests.h"

#include "app/App.h"
#include "bugreporter/BugReporterWindows.h"
#include "diagnostics/CrashReportRequests.h"
#include "notifications/ResourceNotificationEvents.h"
#include "notifications/ResourceNotifications.h"
#include "processes/ProcessCatalog.h"
#include "processes/ProcessCatalogEvents.h"

namespace WindowRequests {

void Connect()
{
    // Comes before the check for the application object, so crash reports reach their windows even
    // without one.
    ConnectReportWindows();
    // The application object is the connections' context: they end with it.
    App* app = App::Instance();
    if (!app) {
        return;
    }
    // These connections are added, not replaced: a second call to Connect would make every
    // receiver below run twice per signal.
    const ProcessCatalogEvents* events = &ProcessCatalog::Events();
    QObject::connect(events, &ProcessCatalogEvents::MonitorTicked, app, &ResourceNotifications::Heartbeat);
    QObject::connect(events, &ProcessCatalogEvents::ScanCompleted, app, &ResourceNotifications::Observe);
    QObject::connect(events, &ProcessCatalogEvents::ApplicationInfoRequested, app, &App::ShowProcessApplicationInfo);
    QObject::connect(events, &ProcessCatalogEvents::SampleRequested, app, &App::ShowProcessSample);
    QObject::connect(&ResourceNotifications::Events(), &ResourceNotificationEvents::ProcessInfoRequested, app,
                     &App::ShowProcessInfo);
}

void ConnectReportWindows()
{
    CrashReportRequests& reports = CrashReportRequests::Instance();
    // Drops whatever listened to these signals before, so calling this again does not open two
    // windows for one report.
    QObject::disconnect(&reports, nullptr, nullptr, nullptr);
    // Direct: the crash handler waits for the modal window.
    QObject::connect(&reports, &CrashReportRequests::crashReportWanted, &reports, &BugReporterWindows::ShowCrashModal,
                     Qt::DirectConnection);
    QObject::connect(&reports, &CrashReportRequests::lastRunReportWanted, &reports,
                     [](const QString& log) { BugReporterWindows::ShowFloating(log); });
}

} // namespace WindowRequests
