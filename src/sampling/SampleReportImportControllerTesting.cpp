/*
 * Lets tests preset the job counter and return the import controller to its initial state.
 */
#include "sampling/SampleReportImportControllerTesting.h"

#include "foundation/DeferredCalls.h"
#include "sampling/SampleReportImportControllerState.h"
#include "sampling/SampleReportReadThread.h"

namespace SampleReportImportControllerTesting {

using SampleReportImportController::Detail::State;

void SetNextID(quint64 id)
{
    State().mNextID = id;
}

void Reset()
{
    DeferredCalls::Cancel(SampleReportImportController::Detail::kReapKey);
    // The cancel request shortens the wait, as the reader asks for it before every piece; the wait
    // must come before the reset, which destroys the thread object.
    if (State().mWorker) {
        State().mWorker->RequestCancel();
        State().mWorker->wait();
    }
    State().mWorker.reset();
    State().mNextID = 0;
    State().mLastError.clear();
    State().mReapPending = false;
}

} // namespace SampleReportImportControllerTesting
