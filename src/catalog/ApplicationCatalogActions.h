#pragma once

#include "catalog/ApplicationEntry.h"

#include <QString>

#include <functional>
#include <memory>

namespace Platform {
class RunningApplication;
}
class ApplicationHideAllRequest;

// The actions on application entries: the dispatcher, the identity test of
// running instances, hide and show with their verification, and Hide All.
// Each empties or keeps the catalogue's last error as it says and leaves one
// sentence there on failure. Main thread only.
namespace ApplicationCatalog {

using RunningRef = std::shared_ptr<Platform::RunningApplication>;
using HideAllRequestRef = std::shared_ptr<ApplicationHideAllRequest>;

// "open", "pin", "unpin", "exclude", "restore", "reveal", "hide", "show",
// "quit", "forcequit", "relaunch", in any letter case; confirmed only
// matters to "forcequit".
void PerformAction(const QString& action, const ApplicationEntryRef& entry, bool confirmed);

// The live instance the entry names (process id, entry file, launch token and
// identifier all alike), asked afresh; none with the reason in LastError,
// also for the program itself and for another user's process.
RunningRef ValidateRunning(const ApplicationEntryRef& entry);
// The same for a program that matches no desktop entry (started from a
// terminal): named by its process id and launch token alone.
RunningRef ValidateUnmatchedRunning(const ApplicationEntryRef& entry);
// Whether the application matches no desktop entry.
bool IsUnmatched(const RunningRef& application);
// The same test without a trace: the reason sentence is only handed back.
RunningRef ValidateRunningReason(const ApplicationEntryRef& entry, QString& reason);
// The running application now known under the process id; none when gone.
RunningRef FreshInstance(qint64 pid);
// A fresh entry of the running application a process row belongs to, with
// its pinned and excluded state from the catalogue, while the same instance
// (process id, launch token, identifier and entry file) still runs; none
// otherwise.
ApplicationEntryRef ApplicationForProcessInfo(const ApplicationEntryRef& entry);
// Whether the identifier names the desktop's file manager (never quit).
bool IsDesktopShell(const QString& bundleIdentifier);

// ---- Hide and show, verified ---------------------------------------------------
void RequestVisibilityChange(const ApplicationEntryRef& entry, const RunningRef& application, bool hide,
                             const QString& group);
bool CancelVisibilityVerification(const ApplicationEntryRef& entry);

// ---- Hide All --------------------------------------------------------------------
HideAllRequestRef CaptureHideAll();
void HideAll(const HideAllRequestRef& request);
void RecordHideAllFailure(const QString& token, const QString& message);
RunningRef ValidateHideAllRunning(const ApplicationEntryRef& entry);
void CancelHideAllActivation();
ApplicationEntryRef CaptureHideAllEntry(const RunningRef& application);
QString RawHideAllPath(const RunningRef& application);
ApplicationEntryRef CanonicalHideAllEntry(const ApplicationEntryRef& entry);
// The one message of a finished request with failures.
QString HideAllReport(const QStringList& failures);

// ---- Clocks and the status menu ----------------------------------------------------
// Monotonic seconds for every deadline of the actions.
double ActionSeconds();
// The status menu is open: deferred work waits.
bool MenuIsTracking();
// Shows one sentence in a modal message box.
void ShowActionMessage(const QString& sentence);

} // namespace ApplicationCatalog
