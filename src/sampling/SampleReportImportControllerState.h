#pragma once

#include <QString>

#include <memory>

class SampleReportReadThreadBVK;

namespace SampleReportImportController::Detail {

struct ImportState {
    std::unique_ptr<SampleReportReadThreadBVK> mWorker;
    quint64 mNextID = 0;
    QString mLastError;
    bool mReapPending = false;
};

ImportState& State();
extern const QString kReapKey;

} // namespace SampleReportImportController::Detail
