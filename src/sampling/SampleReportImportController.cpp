/*
 * Runs one import at a time, from Start through Completed to Reap. Start creates the reader
 * thread, which reports back through Completed; that hands the result to the window and schedules
 * Reap, which polls until the thread has ended and then frees it. The reader is held during all of
 * this, so Start refuses a new import until the reap is done.
 */
#include "sampling/SampleReportImportController.h"

#include "core/DebugLog.h"
#include "foundation/DeferredCalls.h"
#include "sampling/SampleImportReceiver.h"
#include "sampling/SampleReportImportControllerState.h"
#include "sampling/SampleReportReadThread.h"

#include <exception>

namespace SampleReportImportController::Detail {

ImportState& State()
{
    static ImportState state;
    return state;
}

const QString kReapKey = QStringLiteral("SampleReportImportController.Reap");

} // namespace SampleReportImportController::Detail

namespace SampleReportImportController {

using Detail::State;

namespace {
// The highest job ID given out: with mNextID at 2147483646 Start still returns 2147483647, and the
// call after that is refused. IDs never wrap to 0, which stands for failure.
constexpr quint64 kLastImportID = 2147483647;
}

bool IsBusy()
{
    return State().mWorker != nullptr;
}

QString LastError()
{
    return State().mLastError;
}

quint64 Start(QObject* window, const QString& path)
{
    Detail::ImportState& s = State();
    s.mLastError.clear();
    if (!window || path.isEmpty()) {
        s.mLastError = QStringLiteral("Choose a sample report to import.");
        return 0;
    }
    if (s.mWorker) {
        s.mLastError = QStringLiteral("Another sample report is still being read. Try again when it has finished.");
        return 0;
    }
    if (s.mNextID >= kLastImportID) {
        s.mLastError = QStringLiteral("A new import cannot be started. Reopen Vantrel to continue.");
        return 0;
    }
    const quint64 job = ++s.mNextID;
    try {
        s.mWorker = std::make_unique<SampleReportReadThread>(job, window, path);
        s.mWorker->start(QThread::LowPriority);
    } catch (const std::exception& error) {
        s.mLastError = QStringLiteral("The sample report reader could not start. ") + QString::fromUtf8(error.what());
        // The constructor may have thrown, leaving no worker. One that exists is marked completed,
        // since no result will come to do so and Reap would never release it.
        if (s.mWorker) {
            s.mWorker->UICompleted = true;
            s.mWorker->RequestCancel();
            ScheduleReap();
        }
        return 0;
    }
    return job;
}

void Cancel(quint64 jobID)
{
    if (jobID != 0 && State().mWorker && State().mWorker->JobID() == jobID) {
        State().mWorker->RequestCancel();
    }
}

void Completed(SampleReportReadThread* worker, const QVariantMap& result)
{
    // Only the held reader may deliver.
    if (!worker || worker != State().mWorker.get()) {
        return;
    }
    // Set before the handover, so the reader is released even if the receiver throws.
    worker->UICompleted = true;
    try {
        // OwnerReference turns null when the window is destroyed; the cast then gives null and the
        // result is dropped.
        if (auto* receiver = dynamic_cast<SampleImportReceiver*>(worker->OwnerReference.data())) {
            receiver->ReceiveImportedReport(worker->JobID(), result);
        }
    } catch (const std::exception& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel sample import completion: ")
                                   + QString::fromUtf8(error.what()));
    }
    ScheduleReap();
}

void ScheduleReap()
{
    if (!State().mReapPending) {
        State().mReapPending = true;
        DeferredCalls::CallLater(Detail::kReapKey, 50, [] { Reap(); });
    }
}

void Reap()
{
    Detail::ImportState& s = State();
    s.mReapPending = false;
    if (!s.mWorker || !s.mWorker->UICompleted) {
        return;
    }
    // The result is posted from inside run(), so it can arrive before the thread has ended.
    // Destroying a running QThread aborts the program, hence another try 50 ms later.
    if (s.mWorker->isRunning()) {
        ScheduleReap();
        return;
    }
    s.mWorker->wait();
    s.mWorker->OwnerReference.clear();
    s.mWorker.reset();
}

} // namespace SampleReportImportController
