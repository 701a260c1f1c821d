/*
 * Declares the state that the import controller shares with its test helpers: the held reader, the
 * last job ID, the last error and the reap flag.
 */
#pragma once

#include <QString>

#include <memory>

class SampleReportReadThread;

namespace SampleReportImportController::Detail {

struct ImportState {
    std::unique_ptr<SampleReportReadThread> mWorker;
    quint64 mNextID = 0;
    QString mLastError;
    bool mReapPending = false;
};

ImportState& State();
extern const QString kReapKey;

} // namespace SampleReportImportController::Detail
