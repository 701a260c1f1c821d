/*
 * Runs one scan for its request off the main thread, keeps the result behind a lock and queues a
 * call that passes it to the menu controller.
 */
#include "foldermenu/FolderScanThreadBVK.h"

#include "foldermenu/FolderMenuController.h"
#include "foldermenu/FolderScanner.h"

FolderScanThreadBVK::FolderScanThreadBVK(std::shared_ptr<const FolderScanRequestBVK> request,
                                         std::function<double()> clock)
    : Request(std::move(request))
    , mClock(std::move(clock))
{
}

// Does not interrupt the thread: a file-system call under way finishes before the flag is seen.
void FolderScanThreadBVK::RequestCancel()
{
    QMutexLocker lock(&mCancelLock);
    mCancelled = true;
}

bool FolderScanThreadBVK::IsCancelled()
{
    QMutexLocker lock(&mCancelLock);
    return mCancelled;
}

void FolderScanThreadBVK::PublishResult(const QVariantMap& result)
{
    mResult.Publish(result);
}

std::optional<QVariantMap> FolderScanThreadBVK::TakeResult()
{
    return mResult.Take();
}

// The result can be taken once, so a second update finds nothing and leaves the controller alone.
void FolderScanThreadBVK::UserInterfaceUpdate()
{
    if (auto result = TakeResult()) {
        FolderMenuController::Completed(this, *result);
    }
}

void FolderScanThreadBVK::run()
{
    PublishResult(FolderScanner::Run(
        *Request, [this] { return IsCancelled(); }, mClock));
    // Only wakes the main thread; the result travels through the lock.
    QMetaObject::invokeMethod(this, &FolderScanThreadBVK::UserInterfaceUpdate, Qt::QueuedConnection);
}
