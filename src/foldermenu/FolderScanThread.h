#pragma once

#include "foldermenu/FolderScanRequest.h"
#include "foundation/LockedResult.h"

#include <QMutex>
#include <QThread>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

// The worker of one folder request: lists one folder level or verifies one
// chosen item, then publishes exactly one result. It reads only its own
// request; the main thread takes the result from its update or from the
// folder pump, whichever comes first.
class FolderScanThread : public QThread {
    Q_OBJECT
public:
    // The clock gives seconds since 1970 and must be safe from the worker.
    FolderScanThread(std::shared_ptr<const FolderScanRequest> request, std::function<double()> clock);

    const std::shared_ptr<const FolderScanRequest> Request;
    // Main thread only.
    bool UICompleted = false;
    bool OpenTimedOut = false;

    // Any thread.
    void RequestCancel();
    // Main thread: the published result once, then nothing.
    std::optional<QVariantMap> TakeResult();

    // Hands the published result to the folder menus.
    void UserInterfaceUpdate();

protected:
    void run() override;

private:
    bool IsCancelled();
    void PublishResult(const QVariantMap& result);

    std::function<double()> mClock;
    QMutex mCancelLock;
    bool mCancelled = false;
    LockedResult<QVariantMap> mResult;
};
