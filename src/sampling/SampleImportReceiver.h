#pragma once

#include <QVariantMap>

// What the report reader hands its result to: the window that asked for the
// import. The result has the keys "reportData" (text), "reportName" (text),
// "failure" (text) and "cancelled" (Boolean).
class SampleImportReceiver {
public:
    virtual ~SampleImportReceiver() = default;
    virtual void ReceiveImportedReport(quint64 jobID, const QVariantMap& result) = 0;
};
