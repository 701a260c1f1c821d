#pragma once

// Activity sampling: runs the program's sampling tool on one process of the
// user at a time, watches the run with a 100 ms tick, a deadline, output caps
// and a verified stop, and publishes its progress and its report in the
// properties below for the Sample Activity window. Main thread only.
#include <QString>

#include <memory>

class ApplicationEntry;
class ProcessEntry;
class ActivitySampleTask;

namespace ApplicationDiagnostics {

// Stages of the newest run.
enum ProgressStates : qint64 { kIdle = 0, kRunning = 1, kComplete = 2, kFailed = 3, kCancelled = 4 };

// ---- Published state ----
quint64 CurrentJobID();
bool IsBusy();
qint64 ProgressState();
QString ReportText();
QString LastError();
QString LastStartError();
bool IsStopping();
QString StatusText();
QString TargetTitle();
qint64 TargetPID();
quint64 Revision();

// ---- Availability and eligibility ----
bool IsAvailable();
bool CanSample(const std::shared_ptr<ApplicationEntry>& entry);
bool CanSampleProcess(const ProcessEntry* entry);

// ---- Runs ----
bool Start(const std::shared_ptr<ApplicationEntry>& entry);
bool StartProcess(const std::shared_ptr<ProcessEntry>& entry);
void Cancel(quint64 jobID);
void Shutdown();

// ---- For the engine's own parts ----
double MonotonicSeconds();
quint32 CallerUserID();
qint32 OwnProcessID();
bool ReadTargetIdentity(const std::shared_ptr<ApplicationEntry>& entry, quint64& seconds, quint64& microseconds,
                        QString& message);
bool ReadProcessTargetIdentity(const std::shared_ptr<ProcessEntry>& entry, quint64& seconds, quint64& microseconds,
                               QString& message);
bool ReadCurrentTargetIdentity(quint64& seconds, quint64& microseconds, QString& message);

bool StartTarget(const std::shared_ptr<ApplicationEntry>& entry, const std::shared_ptr<ProcessEntry>& process);
void FailStart(const QString& message);

void TaskTerminated(ActivitySampleTask* task, quint64 jobID);
void ScheduleTick();
void Tick(quint64 jobID);
void DrainAvailable();
qint64 AvailableOutputBytes();
qint64 AvailableErrorBytes();
void RequestStop(const QString& reason, const QString& message);
void CaptureOwnedChild();
void ForceStopOwnedTool();

void FinishTask();
QString DiagnosticReason();
void CloseReaders();
bool ReleaseTask();

} // namespace ApplicationDiagnostics
