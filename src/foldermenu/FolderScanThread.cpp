/*
 * Runs one scan on its own thread, stores the result behind a lock and queues a call that hands it
 * over on the thread the object belongs to.
 */
#include "foldermenu/FolderScanThread.h"

#include "foldermenu/FolderMenuController.h"
#include "foldermenu/FolderScanner.h"

FolderScanThread::FolderScanThread(std::shared_ptr<const FolderScanRequest> request, std::function<double()> clock)
    : Request(std::move(request))
    , mClock(std::move(clock))
{
}

// Only sets a flag; the scan ends when it next asks.
void FolderScanThread::RequestCancel()
{
    QMutexLocker lock(&mCancelLock);
    mCancelled = true;
}

bool FolderScanThread::IsCancelled()
{
    QMutexLocker lock(&mCancelLock);
    return mCancelled;
}

void FolderScanThread::PublishResult(const QVariantMap& result)
{
    mResult.Publish(result);
}

std::optional<QVariantMap> FolderScanThread::TakeResult()
{
    return mResult.Take();
}

// Does nothing if the result was already taken elsewhere, so Completed is not called twice from
// here.
void FolderScanThread::UserInterfaceUpdate()
{
    if (auto result = TakeResult()) {
        FolderMenuController::Completed(this, *result);
    }
}

void FolderScanThread::run()
{
    PublishResult(FolderScanner::Run(
        *Request, [this] { return IsCancelled(); }, mClock));
    // Only wakes the main thread; the result travels through the lock.
    QMetaObject::invokeMethod(this, &FolderScanThread::UserInterfaceUpdate, Qt::QueuedConnection);
}
