/*
 * Opens a chosen item in two passes. A target that is not Ready goes from PerformOpen to
 * QueueOpen, which queues a verification request for a worker. CompleteOpen turns the worker's
 * result into a Ready copy carrying either a URL or a failure text, and hands it to the status
 * menu's action queue; PerformOpen given such a copy opens it or shows the text. Meanwhile a
 * repeating watch answers requests that take too long. The queue, jobs and watch timer live in the
 * shared state.
 */
#include "foldermenu/FolderMenuState.h"

#include "catalog/ApplicationCatalog.h"
#include "core/DebugLog.h"
#include "foldermenu/FolderMenuTexts.h"
#include "foundation/RuntimeException.h"
#include "platform/FileOpener.h"
#include "statusmenu/StatusMenuItem.h"
#include "windows/WindowHelpers.h"
#include "windows/messages/MsgBox.h"

#include <QUrl>

namespace FolderMenuController {

namespace {

// This limits both the wait for verification and the life of the verified answer. PumpWork has its
// own 5.0 for open requests, so the two values have to change together.
constexpr double kWindowSeconds = 5.0;

// A request queued at 100.0 is overdue from 105.0 on. A time before 100.0 also counts as overdue,
// since a clock set back would otherwise prolong the wait.
bool IsOverdue(const FolderScanRequest& request, double now)
{
    return now < request.Queued || now - request.Queued >= kWindowSeconds;
}

QVariant VerificationResultValue(const QVariantMap& result, const QString& key)
{
    const auto value = result.constFind(key);
    if (value == result.constEnd()) {
        // CompleteOpen catches this and logs it; no answer is queued in that case.
        throw RuntimeException(QStringLiteral("The verification result has no \"%1\".").arg(key));
    }
    return *value;
}

} // namespace

void PerformOpen(const TargetPtr& target)
{
    if (FolderMenus().mClosing || !target || !target->RootEntry) {
        return;
    }
    // A pin that is no longer current ends the request silently, whereas a root that cannot be
    // matched below is reported to the user.
    if (!ApplicationCatalog::IsFolderPinCurrent(target->RootEntry->StableID)) {
        return;
    }
    const EntryPtr root = CurrentFolderRoot(target->RootEntry, target->RootIdentity);
    if (!root) {
        ShowOpenError(QStringLiteral("This pinned folder changed. Reopen its menu."));
        return;
    }
    // The root is replaced on a copy, so the caller's target keeps the entry it came with.
    const TargetPtr copy = CopyTarget(target);
    copy->RootEntry = root;
    if (!copy->Ready) {
        QueueOpen(copy);
        return;
    }
    if (!copy->Failure.isEmpty()) {
        ShowOpenError(copy->Failure);
        return;
    }
    const double now = Now();
    // With a deadline of 105.0 the answer is accepted from 100.0 up to, but not including, 105.0.
    // The lower bound catches a clock that was set back.
    if (now < copy->Deadline - kWindowSeconds || now >= copy->Deadline) {
        ShowOpenError(QStringLiteral("This file request expired. Choose the item again."));
        return;
    }
    // Anything but a file URL is dropped without a message; the scheme may be in upper or lower
    // case.
    if (!copy->URL.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) {
        return;
    }
    bool opened = false;
    // An exception leaves opened false, so it is logged and the user still gets the message below.
    try {
        opened = Platform::Opener().OpenWithDefault(QUrl(copy->URL, QUrl::StrictMode));
    } catch (const std::exception& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel verified file open: ") + QString::fromUtf8(error.what()));
    }
    if (!opened) {
        // Sending the user to the file manager that just failed helps no one:
        // say which program did not answer.
        ShowOpenError(copy->Kind == QLatin1String("folder")
                          ? QStringLiteral("The folder could not be shown: no file manager is set up to open "
                                           "folders on this desktop.")
                          : QStringLiteral("This file could not be opened: no application is set up to open it, "
                                           "or it could not start."));
    }
}

void QueueOpen(const TargetPtr& target)
{
    FolderMenuState& state = FolderMenus();
    auto request = std::make_shared<FolderScanRequest>();
    request->Entry = CopyFolderIdentity(target->RootEntry);
    // Keys from CacheKeyFor contain hex digits only, so the prefix keeps an open request from
    // matching a listing of the same path when QueueScan compares keys.
    request->CacheKey = QStringLiteral("open-") + CacheKeyFor(request->Entry, target->RelativePath, target->Identity);
    request->Generation = state.mGeneration;
    request->RootIdentity = target->RootIdentity;
    request->Mode = QStringLiteral("open");
    request->Target = CopyTarget(target);
    request->Queued = Now();
    // Choosing the same item again while it waits adds nothing, and the first request keeps its
    // time, so repeated clicks do not extend the five seconds.
    for (const RequestPtr& queued : std::as_const(state.mQueue)) {
        if (queued->IsOpen() && queued->CacheKey.compare(request->CacheKey, Qt::CaseInsensitive) == 0) {
            return;
        }
    }
    // A running check blocks a second one for the same item, but one already completed or timed
    // out does not, so the user can try again.
    for (const FolderScanThread* job : std::as_const(state.mJobs)) {
        if (job->Request->IsOpen() && job->Request->CacheKey.compare(request->CacheKey, Qt::CaseInsensitive) == 0
            && !job->UICompleted && !job->OpenTimedOut) {
            return;
        }
    }
    // A full queue gives up its oldest listing to make room. If all the waiting requests are open
    // requests, the new one is refused with a message.
    if (state.mQueue.size() >= 64) {
        bool dropped = false;
        for (qsizetype i = 0; i < state.mQueue.size(); ++i) {
            if (!state.mQueue.at(i)->IsOpen()) {
                state.mQueue.removeAt(i);
                dropped = true;
                break;
            }
        }
        if (!dropped) {
            ShowOpenError(QStringLiteral("Folder access is busy. Try again after the pending request finishes."));
            return;
        }
    }
    state.mQueue.append(request);
    SchedulePump();
    ScheduleOpenWatch();
}

// At most one watch is pending. The timer is single-shot and created once; WatchOpenRequests
// starts it again while open requests remain.
void ScheduleOpenWatch()
{
    FolderMenuState& state = FolderMenus();
    if (state.mClosing || state.mOpenWatchPending) {
        return;
    }
    state.mOpenWatchPending = true;
    if (!state.WatchTimer) {
        state.WatchTimer = new QTimer;
        state.WatchTimer->setSingleShot(true);
        QObject::connect(state.WatchTimer, &QTimer::timeout, state.WatchTimer, &WatchOpenRequests);
    }
    state.WatchTimer->start(250);
}

void WatchOpenRequests()
{
    FolderMenuState& state = FolderMenus();
    state.mOpenWatchPending = false;
    if (state.mClosing) {
        return;
    }
    const double now = Now();
    bool pending = false;
    // Going backwards keeps the indexes still to be visited valid after a removal. The shared
    // pointer taken below keeps the request alive once it has left the queue.
    for (qsizetype i = state.mQueue.size() - 1; i >= 0; --i) {
        const RequestPtr request = state.mQueue.at(i);
        if (!request->IsOpen()) {
            continue;
        }
        if (IsOverdue(*request, now)) {
            state.mQueue.removeAt(i);
            TimedOutTarget(request->Target);
        } else {
            pending = true;
        }
    }
    for (FolderScanThread* job : std::as_const(state.mJobs)) {
        if (!job->Request->IsOpen() || job->UICompleted || job->OpenTimedOut) {
            continue;
        }
        if (IsOverdue(*job->Request, now)) {
            // The job stays in mJobs and occupies a worker slot until PumpWork removes it. The
            // flag keeps later watches from reporting it again.
            job->OpenTimedOut = true;
            job->RequestCancel();
            TimedOutTarget(job->Request->Target);
        } else {
            pending = true;
        }
    }
    if (pending) {
        ScheduleOpenWatch();
    }
}

void TimedOutTarget(const TargetPtr& target)
{
    const TargetPtr answer = CopyTarget(target);
    if (!answer) {
        return;
    }
    // Ready together with a failure text makes PerformOpen show the message instead of queueing
    // another check.
    answer->Ready = true;
    answer->Failure = QStringLiteral("Folder access is taking too long. Open ") + FolderMenuTexts::FileManager()
                      + QStringLiteral(" or try again after the system finishes accessing the folder.");
    StatusMenuItem::QueueFolderAction(answer);
}

void CompleteOpen(FolderScanThread* worker, const QVariantMap& result)
{
    try {
        if (VerificationResultValue(result, QStringLiteral("cancelled")).toBool()) {
            return;
        }
        const FolderScanRequest& request = *worker->Request;
        // A result that arrives too late is answered as a timeout, even if the check itself
        // succeeded.
        if (IsOverdue(request, Now())) {
            worker->OpenTimedOut = true;
            TimedOutTarget(request.Target);
            return;
        }
        const TargetPtr answer = CopyTarget(request.Target);
        answer->Ready = true;
        // The deadline runs from the time of queueing, not from the end of the check: queued at
        // 100.0 and verified at 103.0, the answer has two seconds left.
        answer->Deadline = request.Queued + kWindowSeconds;
        const EntryPtr root =
            CurrentFolderRoot(request.Entry,
                              VerificationResultValue(result, QStringLiteral("rootIdentity")).toString());
        if (!root) {
            answer->Failure = QStringLiteral("This pinned folder changed. Reopen its menu.");
        } else {
            answer->RootEntry = root;
            answer->Failure = VerificationResultValue(result, QStringLiteral("failure")).toString();
            if (answer->Failure.isEmpty() && result.contains(QStringLiteral("openURL"))) {
                answer->URL = result.value(QStringLiteral("openURL")).toString();
                auto resolved = CopyFolderIdentity(request.Entry);
                resolved->BundlePath = VerificationResultValue(result, QStringLiteral("resolvedRootPath")).toString();
                resolved->Bookmark = VerificationResultValue(result, QStringLiteral("resolvedBookmark")).toString();
                resolved->Title = VerificationResultValue(result, QStringLiteral("resolvedTitle")).toString();
                // The resolved path, bookmark and title replace the root only if the pin is still
                // the requested one and the catalog accepts them. Otherwise the answer keeps the
                // current root.
                if (ApplicationCatalog::IsFolderPinCurrentIdentity(request.Entry)
                    && ApplicationCatalog::AcceptFolderResolution(request.Entry, resolved)) {
                    answer->RootEntry = resolved;
                }
            } else if (answer->Failure.isEmpty()) {
                answer->Failure = QStringLiteral("This item could not be verified. Reopen its parent menu.");
            }
        }
        StatusMenuItem::QueueFolderAction(answer);
    } catch (const std::exception& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel file verification result: ")
                                   + QString::fromUtf8(error.what()));
    }
}

void ShowOpenError(const QString& message)
{
    const auto& hook = FolderMenus().MessageHook;
    // A hook takes the message instead, so no window is activated and no box appears.
    if (hook) {
        hook(message);
        return;
    }
    WindowHelpers::ActivateApplication();
    MessageBoxes::MsgBox(message, false, true, false, nullptr);
}

} // namespace FolderMenuController
