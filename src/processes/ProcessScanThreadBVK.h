#pragma once

#include "processes/ProcessScanResult.h"

#include <QList>
#include <QMutex>
#include <QThread>

#include <functional>

// One background pass over the system's processes: the captured application
// ids first, then, when asked, every other process; at most 32,768 ids and
// 2.0 seconds of reading. Posts exactly one result to the main thread,
// whether the pass completed, was cut short, cancelled or failed. Runs once.
class ProcessScanThreadBVK : public QThread {
    Q_OBJECT
public:
    static constexpr int kMaxProcessIds = 32768;
    static constexpr double kReadingDeadlineSeconds = 2.0;

    ProcessScanThreadBVK(quint64 generation, bool includeAll, bool includeOwned, const QList<qint32>& pids);

    // Asks the pass to stop at its next check; returns at once.
    void RequestCancel();

    // The pass itself, on the calling thread; the thread runs it once and
    // posts what it returns.
    ProcessScanResult RunPass();

    // Receives each posted result on the main thread; the process catalogue
    // when none is set.
    using ResultHandler = std::function<void(ProcessScanThreadBVK*, const ProcessScanResult&)>;
    void SetResultHandler(ResultHandler handler) { mResultHandler = std::move(handler); }

    const quint64 Generation;
    const bool IncludeAll;
    const bool IncludeOwned;
    // Main thread only: the result has reached the catalogue.
    bool UICompleted = false;

protected:
    void run() override;

private:
    bool IsCancelled() const;
    void UserInterfaceUpdate(const ProcessScanResult& result);

    const QList<qint32> mPIDs;
    mutable QMutex mCancelLock;
    bool mCancelled = false;
    ResultHandler mResultHandler;
};
