/*
 * Runs the folder workers from a queue shared by listings and open requests. QueueScan adds or
 * renews a listing, SchedulePump gathers calls into one timer shot, and PumpWork collects results,
 * removes finished jobs and starts new ones while a slot is free. CacheSnapshot keeps a bounded
 * set of listings. Shutdown sets mClosing, which makes the queueing and pumping functions return
 * early, and then empties the shared state.
 */
#include "foldermenu/FolderMenuState.h"

#include "catalog/ApplicationCatalog.h"
#include "core/DebugLog.h"
#include "foldermenu/FolderMenuTexts.h"
#include "foundation/LetGoWorkers.h"
#include "statusmenu/StatusMenuItem.h"

#include <QDateTime>
#include <QDeadlineTimer>

namespace FolderMenuController {

namespace {

constexpr qsizetype kQueueLimit = 64;
// A worker told to stop still counts against this limit until its thread has finished and PumpWork
// has removed it.
constexpr qsizetype kWorkerLimit = 2;
constexpr qsizetype kCacheLimit = 64;

// Workers get a function by value, and the fallback reads the system time directly, so neither has
// to reach into the main thread's state.
std::function<double()> WorkerClock()
{
    const auto& clock = FolderMenus().Clock;
    if (clock) {
        return clock;
    }
    return [] { return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0; };
}

// The slot is a reference to the pointer in the shared state, so the timer made on the first call
// is stored there and reused.
QTimer* DeferredCall(QTimer*& slot, void (*call)())
{
    if (!slot) {
        slot = new QTimer;
        slot->setSingleShot(true);
        QObject::connect(slot, &QTimer::timeout, slot, call);
    }
    return slot;
}

// Removes the least recently queued listing request; false when every queued
// request is an open request.
bool DropOldestListing(QList<RequestPtr>& queue)
{
    for (qsizetype i = 0; i < queue.size(); ++i) {
        if (!queue.at(i)->IsOpen()) {
            queue.removeAt(i);
            return true;
        }
    }
    return false;
}

} // namespace

void QueueScan(const EntryPtr& entry, const QString& relativePath, const QString& cacheKey,
               const QString& expectedIdentity, const QString& rootIdentity)
{
    FolderMenuState& state = FolderMenus();
    if (state.mClosing || !ApplicationCatalog::IsFolderPinCurrentIdentity(entry)) {
        return;
    }
    for (qsizetype i = 0; i < state.mQueue.size(); ++i) {
        if (state.mQueue.at(i)->CacheKey == cacheKey) {
            // PumpWork takes listings from the end of the queue, so moving a repeated request
            // there with a new time makes it the next listing to run and keeps it from expiring.
            RequestPtr again = state.mQueue.takeAt(i);
            again->Queued = Now();
            state.mQueue.append(again);
            SchedulePump();
            return;
        }
    }
    // A job for the same key will already deliver this listing, so no second one is queued.
    for (const FolderScanThread* job : std::as_const(state.mJobs)) {
        if (job->Request->CacheKey == cacheKey) {
            return;
        }
    }
    auto request = std::make_shared<FolderScanRequest>();
    request->Entry = CopyFolderIdentity(entry);
    request->RelativePath = relativePath;
    request->ExpectedIdentity = expectedIdentity;
    request->RootIdentity = rootIdentity;
    request->Queued = Now();
    request->CacheKey = cacheKey;
    request->Generation = state.mGeneration;
    // Room is made only when the queue is full. If all 64 entries are open requests, the new
    // listing is dropped without a message.
    if (state.mQueue.size() >= kQueueLimit && !DropOldestListing(state.mQueue)) {
        return;
    }
    state.mQueue.append(request);
    SchedulePump();
}

void SchedulePump()
{
    FolderMenuState& state = FolderMenus();
    if (state.mClosing || state.mPumpPending) {
        return;
    }
    state.mPumpPending = true;
    // Requests made within these 10 ms share one pump, because mPumpPending turns further calls
    // away.
    DeferredCall(state.PumpTimer, &Pump)->start(10);
}

void Pump()
{
    // The flag is cleared before the work so that PumpWork can schedule the next pass itself.
    FolderMenus().mPumpPending = false;
    PumpWork();
}

void PumpWork()
{
    FolderMenuState& state = FolderMenus();
    if (state.mClosing) {
        return;
    }
    bool stopping = false;
    // Going backwards lets a job be removed without skipping another. A completed job is deleted
    // only after its thread has finished; until then, stopping asks for another pass.
    for (qsizetype i = state.mJobs.size() - 1; i >= 0; --i) {
        FolderScanThread* job = state.mJobs.at(i);
        if (auto result = job->TakeResult()) {
            Completed(job, *result);
        }
        if (job->UICompleted) {
            if (job->isFinished()) {
                state.mJobs.removeAt(i);
                delete job;
            } else {
                stopping = true;
            }
        }
    }
    for (;;) {
        if (state.mJobs.size() >= kWorkerLimit || state.mQueue.isEmpty()) {
            if (stopping) {
                SchedulePump();
            }
            return;
        }
        // The oldest open request goes first; without one, the newest listing does. From L1, L2,
        // O1, L3 the order is O1, L3, L2, L1.
        qsizetype chosen = state.mQueue.size() - 1;
        for (qsizetype i = 0; i < state.mQueue.size(); ++i) {
            if (state.mQueue.at(i)->IsOpen()) {
                chosen = i;
                break;
            }
        }
        const RequestPtr request = state.mQueue.takeAt(chosen);
        const double now = Now();
        // A listing queued at 100.0 may start until just before 110.0, an open request until just
        // before 105.0. A time earlier than 100.0 makes either one stale.
        const double window = request->IsOpen() ? 5.0 : 10.0;
        const bool fresh = now >= request->Queued && now - request->Queued < window;
        // Someone is waiting for an open request, so a stale one gets a timeout answer, while a
        // stale listing is simply discarded below.
        if (request->IsOpen() && !fresh) {
            TimedOutTarget(request->Target);
        }
        if (!fresh || !ApplicationCatalog::IsFolderPinCurrentIdentity(request->Entry)) {
            continue;
        }
        auto* job = new FolderScanThread(request, WorkerClock());
        state.mJobs.append(job);
        job->start(QThread::LowestPriority);
        // A very short run may already be over here, so a refused start is recognised by the
        // thread being neither running nor finished.
        if (!job->isRunning() && !job->isFinished()) {
            DebugLogging::LogDebugLine(
                QStringLiteral("Vantrel folder worker could not start: the thread was refused."));
            if (request->IsOpen()) {
                // No worker will report on this request, so the failure answer is made here; the
                // loop then goes on to the next request.
                const TargetPtr answer = CopyTarget(request->Target);
                answer->Ready = true;
                answer->Failure = QStringLiteral("This file request could not start. Try again or open its folder in ")
                                  + FolderMenuTexts::FileManager() + QLatin1Char('.');
                StatusMenuItem::QueueFolderAction(answer);
            }
            state.mJobs.removeOne(job);
            delete job;
        }
    }
}

// mCacheKeys holds the same keys as mCache in order of insertion. Replacing a listing keeps its
// place in that order.
void CacheSnapshot(const QString& key, const SnapshotPtr& snapshot)
{
    FolderMenuState& state = FolderMenus();
    state.mHasCache = true;
    if (state.mCache.contains(key)) {
        state.mCache.insert(key, snapshot);
        return;
    }
    // At 64 entries a new key pushes out the one inserted first, however recently that one was
    // used.
    if (state.mCacheKeys.size() >= kCacheLimit) {
        state.mCache.remove(state.mCacheKeys.takeFirst());
    }
    state.mCacheKeys.append(key);
    state.mCache.insert(key, snapshot);
}

void Shutdown()
{
    FolderMenuState& state = FolderMenus();
    // This is set first so that nothing called during the shutdown can queue or schedule new work.
    // It stays set afterwards.
    state.mClosing = true;
    state.mGeneration += 1;
    EndTracking();
    if (state.PumpTimer) {
        state.PumpTimer->stop();
    }
    if (state.WatchTimer) {
        state.WatchTimer->stop();
    }
    state.mOpenWatchPending = false;
    state.mPumpPending = false;
    state.mQueue.clear();
    // All the workers are asked to stop before the first wait, so they wind down at the same time.
    for (FolderScanThread* job : std::as_const(state.mJobs)) {
        job->RequestCancel();
    }
    // A worker is never destroyed while it runs: each gets what is left of
    // one bounded wait, and one still running is let go for the process to
    // end with.
    QDeadlineTimer deadline(state.ShutdownWaitMs);
    for (FolderScanThread* job : std::as_const(state.mJobs)) {
        // With 2000 ms in all, a first worker that takes 1500 ms leaves 500 ms for the second.
        if (job->wait(deadline)) {
            delete job;
        } else {
            // Its signals are cut off, so a worker that ends later no longer reaches any receiver.
            job->disconnect();
            LetGoWorkers::Note();
        }
    }
    state.mJobs.clear();
    state.mHasCache = false;
    state.mCache.clear();
    state.mCacheKeys.clear();
    state.mBuildingBudget.reset();
    state.mHasTypeIcons = false;
    state.mTypeIcons.clear();
    state.mFolderIcon = QIcon();
    state.mDocumentIcon = QIcon();
    StatusMenuItem::CancelFolderActions();
}

} // namespace FolderMenuController
