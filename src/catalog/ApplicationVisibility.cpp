/*
 * Asks the platform to hide or show one instance and then watches whether it happened.
 * RequestVisibilityChange adds a record to four parallel lists, and CheckPendingVisibility polls
 * them until the state matches, the instance is gone or the deadline passes. Failures go to the
 * Hide All request named by the group, or to mLaunchErrors when the group is empty.
 */
#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogActions.h"
#include "catalog/ApplicationCatalogDeferredActions.h"
#include "catalog/ApplicationCatalogState.h"
#include "core/DebugLog.h"
#include "foundation/DeferredCalls.h"
#include "platform/ApplicationControl.h"

#include <exception>

namespace ApplicationCatalog {

namespace {

// Time allowed for a change to show: a request made at second 10 fails from second 12 on.
constexpr double kVisibilitySeconds = 2.0;

void ScheduleVisibilityCheck(int ms)
{
    DeferredCalls::CallLater(kCheckPendingVisibilityCall, ms, [] { CheckPendingVisibility(); });
}

// One index names the same request in each of the four lists, so they must shrink together.
void RemoveRequest(ApplicationCatalogState& state, qsizetype i)
{
    state.mVisibilityEntries.removeAt(i);
    state.mVisibilityTargets.removeAt(i);
    state.mVisibilityDeadlines.removeAt(i);
    state.mVisibilityGroups.removeAt(i);
}

} // namespace

void RequestVisibilityChange(const ApplicationEntryRef& entry, const RunningRef& application, bool hide,
                             const QString& group)
{
    ApplicationCatalogState& state = State();
    if (!entry || !application) {
        return;
    }
    // A new request replaces an unfinished one for the same instance. If one was dropped, its
    // change may still be under way, so the current state proves nothing: after a pending hide, a
    // show is sent even though the application still looks visible.
    const bool dropped = CancelVisibilityVerification(entry);
    if (!dropped && application->IsHidden() == hide) {
        ++state.Revision;
        return;
    }
    const bool accepted = hide ? Platform::Applications().Hide(*application)
                               : Platform::Applications().Unhide(*application);
    state.mVisibilityEntries.append(entry->Copy());
    state.mVisibilityTargets.append(hide);
    state.mVisibilityDeadlines.append(ActionSeconds() + kVisibilitySeconds);
    state.mVisibilityGroups.append(group);
    if (!accepted) {
        DebugLogging::LogDebugLine(QStringLiteral(
            "Vantrel: visibility request returned false; verifying the selected instance's resulting state."));
    }
    ScheduleVisibilityCheck(1);
}

void CheckPendingVisibility()
{
    ApplicationCatalogState& state = State();
    if (state.mShuttingDown) {
        return;
    }
    if (MenuIsTracking()) {
        ScheduleVisibilityCheck(50);
        return;
    }
    const double now = ActionSeconds();
    for (qsizetype i = state.mVisibilityEntries.size() - 1; i >= 0; --i) {
        const QString saved = LastError();
        const ApplicationEntryRef entry = state.mVisibilityEntries.at(i);
        const bool wantHidden = state.mVisibilityTargets.at(i);
        const QString group = state.mVisibilityGroups.at(i);
        bool finished = false;
        QString message;
        try {
            // Members of a Hide All need the wider check, which also accepts the program's own
            // process and programs without a path.
            const RunningRef live = group.isEmpty() ? ValidateRunning(entry) : ValidateHideAllRunning(entry);
            if (!live) {
                finished = true;
                // An instance that quit needs no message in a Hide All. For a single request, the
                // text left by the validation explains why it was lost.
                message = group.isEmpty() ? LastError() : QString();
            } else if (live->IsHidden() == wantHidden) {
                finished = true;
                ++state.Revision;
            } else if (now >= state.mVisibilityDeadlines.at(i)) {
                finished = true;
                message = entry->Title
                          + (wantHidden ? QStringLiteral(" is still visible and could not be hidden.")
                                        : QStringLiteral(" is still hidden and could not be shown."));
            }
        } catch (const std::exception& exception) {
            finished = true;
            message = QStringLiteral("The visibility of ") + entry->Title + QStringLiteral(" could not be verified. ")
                      + QString::fromUtf8(exception.what());
        }
        // Put back after each record, and only after the validation's text has been copied into
        // the message.
        SetLastError(saved);
        if (!finished) {
            continue;
        }
        RemoveRequest(state, i);
        if (message.isEmpty()) {
            continue;
        }
        if (!group.isEmpty()) {
            RecordHideAllFailure(group, message);
        } else {
            state.mLaunchErrors.append(message);
        }
    }
    if (!state.mVisibilityEntries.isEmpty()) {
        ScheduleVisibilityCheck(50);
    }
    if (!state.mLaunchErrors.isEmpty()) {
        DeferredCalls::CallLater(kShowLaunchErrorsCall, 1, [] { ShowLaunchErrors(); });
    }
}

// Drops the pending checks for the same instance and tells the caller whether there were any. The
// change already asked for is not undone.
bool CancelVisibilityVerification(const ApplicationEntryRef& entry)
{
    ApplicationCatalogState& state = State();
    if (!entry) {
        return false;
    }
    bool removed = false;
    for (qsizetype i = state.mVisibilityEntries.size() - 1; i >= 0; --i) {
        const ApplicationEntryRef& stored = state.mVisibilityEntries.at(i);
        // Process number and launch token must both agree. Two empty paths are accepted
        // explicitly, for programs that have no desktop entry.
        if (stored && stored->ProcessID == entry->ProcessID
            && stored->LaunchToken.compare(entry->LaunchToken, Qt::CaseInsensitive) == 0
            && (SamePath(stored->BundlePath, entry->BundlePath)
                || (stored->BundlePath.isEmpty() && entry->BundlePath.isEmpty()))) {
            RemoveRequest(state, i);
            removed = true;
        }
    }
    // With no records left, the scheduled check has nothing to do.
    if (state.mVisibilityEntries.isEmpty()) {
        DeferredCalls::Cancel(kCheckPendingVisibilityCall);
    }
    return removed;
}

} // namespace ApplicationCatalog
