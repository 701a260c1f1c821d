#pragma once

#include <QString>
#include <QVariantMap>

class QObject;
class SampleReportReadThread;

// One import of a saved sample report at a time, numbered with job ids: starts
// the reader thread, passes cancel requests on, hands the result to the window
// that asked and releases the finished reader. Main thread only.
namespace SampleReportImportController {

// A reader is held, also after its result was handed over until it is released.
bool IsBusy();
QString LastError();
// Starts a reader for the path on behalf of the window (a SampleImportReceiver);
// the job id, or 0 with the reason in LastError.
quint64 Start(QObject* window, const QString& path);
void Cancel(quint64 jobID);
// The reader's result, on the main thread.
void Completed(SampleReportReadThread* worker, const QVariantMap& result);
void ScheduleReap();
void Reap();

} // namespace SampleReportImportController
