#pragma once

// The deferred halves of the application actions: launching and its late
// errors, the relaunch poll, and the checks of hide, show and Hide All. The
// catalogue cancels them at shutdown.
#include "catalog/ApplicationEntry.h"

#include <QString>
#include <QVariantMap>

#include <memory>

namespace Platform {
class RunningApplication;
}

namespace ApplicationCatalog {

// Keys of the deferred calls, for cancelling them.
inline const QString kCheckPendingVisibilityCall = QStringLiteral("ApplicationCatalog.CheckPendingVisibility");
inline const QString kCheckHideAllRequestsCall = QStringLiteral("ApplicationCatalog.CheckHideAllRequests");
inline const QString kPollRelaunchesCall = QStringLiteral("ApplicationCatalog.PollRelaunches");
inline const QString kShowLaunchErrorsCall = QStringLiteral("ApplicationCatalog.ShowLaunchErrors");

// The end of an asynchronous open: the tag it was started with, the
// application that opened (or none) and the desktop's error (empty: none).
void LaunchCompleted(const QVariantMap& tag, const std::shared_ptr<Platform::RunningApplication>& application,
                     const QString& error);
void Launch(const ApplicationEntryRef& entry);
void CheckPendingVisibility();
void CheckHideAllRequests();
void PollRelaunches();
void ShowLaunchErrors();

} // namespace ApplicationCatalog
