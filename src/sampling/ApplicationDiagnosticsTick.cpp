/*
 * Drives a running sample by a deferred tick about every 100 ms. Tick drains the tool's two pipes
 * into capped buffers, watches the deadline and finishes the run once the tool has exited and both
 * pipes are empty; while the engine stays busy it schedules the next tick. Timeouts, full buffers,
 * pipe errors, cancel and shutdown go through RequestStop, which keeps the first reason and asks
 * the tool to terminate, and later ticks kill a tool that lingers. The state is used without a
 * lock here, so calls must not overlap across threads.
 */
#include "sampling/ApplicationDiagnostics.h"

#include "core/DebugLog.h"
#include "foundation/DeferredCalls.h"
#include "foundation/PlatformWords.h"
#include "platform/ProcessTable.h"
#include "sampling/ActivitySampleTask.h"
#include "sampling/ApplicationDiagnosticsState.h"

#include <exception>
#include <optional>

namespace ApplicationDiagnostics {

using Detail::State;

namespace {

constexpr qint64 kSampleOutputCap = 4194304;
constexpr qint64 kSampleErrorCap = 65536;
// While the tool runs, a tick takes at most one chunk per pipe, so 4194304 bytes of output need at
// least 64 ticks, over six seconds at 100 ms each.
constexpr qint64 kSampleOutputChunk = 65536;
constexpr qint64 kSampleErrorChunk = 8192;
// Both times count from mStopStarted: terminate at 0 s, kill attempts on each tick from 2 s on,
// and one warning after more than 5 s if the tool still runs.
constexpr double kSampleKillAfterSeconds = 2.0;
constexpr double kSampleWarnAfterSeconds = 5.0;

bool SampleToolRunning()
{
    return State().mTask && State().mTask->Tool().IsRunning();
}

// The tool's identity record when it is still the child this program started
// as the user, with no system or privilege-changing flags.
std::optional<Platform::ProcessIdentity> OwnedSampleChildRecord(qint32 pid)
{
    std::optional<Platform::ProcessIdentity> record = Platform::Processes().Identity(pid);
    const quint32 caller = CallerUserID();
    // A process ID can be reused once its process is gone, so parent and user IDs must match too.
    // A caller with user ID 0 gets no record, and therefore no forced stop.
    if (!record || record->PID != pid || static_cast<qint32>(record->ParentPID) != OwnProcessID() || caller == 0
        || record->EffectiveUserID != caller || record->UserID != caller || record->SavedUserID != caller
        || (record->Flags & (Platform::kProcessFlagSystem | Platform::kProcessFlagPrivilegeChanging)) != 0) {
        return std::nullopt;
    }
    return record;
}

// One chunk of one pipe into its buffer, under its cap.
void DrainSamplePipe(qint64 available, qint64 chunk, qint64 cap, QByteArray& buffer, bool output,
                     const QString& capMessage)
{
    if (available <= 0 || !State().mTask) {
        return;
    }
    Platform::SampleToolTask& tool = State().mTask->Tool();
    const QByteArray block = output ? tool.ReadOutput(qMin(available, chunk)) : tool.ReadError(qMin(available, chunk));
    if (block.isEmpty()) {
        return;
    }
    // Filling the cap exactly is allowed. With 4190000 bytes held, a block of 65536 would make
    // 4255536, so the block is dropped and the run is stopped with the reason "limit".
    if (buffer.size() + block.size() > cap) {
        RequestStop(QStringLiteral("limit"), capMessage);
        CloseReaders();
        return;
    }
    // Once a stop is asked for, the tool's further output is read and dropped.
    if (State().mStopReason.isEmpty()) {
        buffer.append(block);
    }
}

} // namespace

void ScheduleTick()
{
    Detail::EngineState& s = State();
    // One tick is pending at most; the flag makes repeated calls from Cancel, TaskTerminated and
    // Tick harmless.
    if (!s.IsBusy || s.mTickScheduled) {
        return;
    }
    s.mTickScheduled = true;
    // The job ID is captured by value, so Tick can tell a call left over from an earlier run.
    const quint64 job = s.CurrentJobID;
    DeferredCalls::CallLater(Detail::kTickKey, 100, [job] { Tick(job); });
}

void Tick(quint64 jobID)
{
    Detail::EngineState& s = State();
    if (jobID != s.CurrentJobID) {
        return;
    }
    // Cleared before the work, or the ScheduleTick at the end would see a tick as still pending
    // and the chain would end.
    s.mTickScheduled = false;
    if (!s.IsBusy || !s.mTask || s.mInTick) {
        return;
    }
    // Keeps a Tick that is entered again during the work below from draining or finishing the same
    // task twice.
    s.mInTick = true;
    try {
        DrainAvailable();
        if (s.mTask) {
            if (s.mTask->Tool().IsRunning()) {
                if (s.mStopReason.isEmpty()) {
                    if (MonotonicSeconds() >= s.mDeadline) {
                        RequestStop(QStringLiteral("timeout"),
                                    QStringLiteral("The activity sample took too long and was stopped. Try ")
                                        + PlatformWords::SystemMonitor() + QStringLiteral(" for this application."));
                    }
                } else if (MonotonicSeconds() - s.mStopStarted >= kSampleKillAfterSeconds) {
                    ForceStopOwnedTool();
                }
                // The flag limits the warning to once per run; the run stays busy and goes on
                // ticking until the tool exits.
                if (!s.mStopReason.isEmpty() && MonotonicSeconds() - s.mStopStarted > kSampleWarnAfterSeconds
                    && !s.mStopWarningShown) {
                    s.mStopWarningShown = true;
                    s.LastError = QStringLiteral(
                        "The sampling tool has not exited yet. Vantrel will keep its process handle until it finishes.");
                    s.StatusText = s.LastError;
                    ++s.Revision;
                }
            } else {
                // The tool may have written its last output just before it exited. What one more
                // chunk per pipe doesn't clear is left to the next tick, and FinishTask waits
                // until nothing is left.
                DrainAvailable();
                if (AvailableOutputBytes() == 0 && AvailableErrorBytes() == 0) {
                    FinishTask();
                }
            }
        }
    } catch (const std::exception& error) {
        // A failure becomes a stop request instead of ending the tick chain: mInTick is still
        // cleared below, and the next tick follows up on the tool.
        CloseReaders();
        RequestStop(QStringLiteral("error"),
                    QStringLiteral("Activity sampling failed. ") + QString::fromStdString(error.what()));
    }
    s.mInTick = false;
    if (s.IsBusy) {
        ScheduleTick();
    }
}

void DrainAvailable()
{
    Detail::EngineState& s = State();
    DrainSamplePipe(AvailableOutputBytes(), kSampleOutputChunk, kSampleOutputCap, s.mOutput, true,
                    QStringLiteral("The activity sample exceeded the report-size limit and was stopped."));
    DrainSamplePipe(AvailableErrorBytes(), kSampleErrorChunk, kSampleErrorCap, s.mErrors, false,
                    QStringLiteral("The sampling tool produced too much diagnostic output and was stopped."));
}

qint64 AvailableOutputBytes()
{
    if (!State().mTask) {
        return 0;
    }
    const qint64 n = State().mTask->Tool().AvailableOutputBytes();
    // A negative count means the pipe failed. Returning 0 after the stop request lets Tick's check
    // for empty pipes pass, so the run can still finish.
    if (n < 0) {
        RequestStop(QStringLiteral("error"), QStringLiteral("The sampling tool's output pipe could not be read."));
        CloseReaders();
        return 0;
    }
    return n;
}

qint64 AvailableErrorBytes()
{
    if (!State().mTask) {
        return 0;
    }
    const qint64 n = State().mTask->Tool().AvailableErrorBytes();
    if (n < 0) {
        RequestStop(QStringLiteral("error"), QStringLiteral("The sampling tool's diagnostic pipe could not be read."));
        CloseReaders();
        return 0;
    }
    return n;
}

void RequestStop(const QString& reason, const QString& message)
{
    Detail::EngineState& s = State();
    if (!s.IsBusy) {
        return;
    }
    // The first reason wins: a cancel that follows a timeout keeps "timeout", its message and its
    // start time, so repeated requests can't put off the kill. They do send Terminate again.
    if (s.mStopReason.isEmpty()) {
        s.mStopReason = reason;
        s.mStopMessage = message;
        s.mStopStarted = MonotonicSeconds();
        s.IsStopping = true;
        s.StatusText = QStringLiteral("Stopping activity sample…");
        s.ReportText.clear();
        ++s.Revision;
    }
    // Tick also calls this from its own exception handler, where an error thrown by Terminate
    // would escape and leave mInTick set. It is logged instead.
    try {
        if (SampleToolRunning()) {
            State().mTask->Tool().Terminate();
        }
    } catch (const std::exception& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not stop its sampling tool: ")
                                   + QString::fromStdString(error.what()));
    }
}

void CaptureOwnedChild()
{
    Detail::EngineState& s = State();
    try {
        if (!s.mTask) {
            return;
        }
        const qint32 pid = s.mTask->Tool().ProcessIdentifier();
        if (pid < 1) {
            return;
        }
        // Stored before the identity is checked. If the check fails, the start time isn't taken
        // from this child, and a start time of zero bars the forced stop.
        s.mChildPID = pid;
        const std::optional<Platform::ProcessIdentity> record = OwnedSampleChildRecord(pid);
        // Microseconds are the part below one second, so a value above 999999 marks a record that
        // can't be used.
        if (!record || record->StartSeconds == 0 || record->StartMicroseconds > 999999) {
            return;
        }
        s.mChildStartSeconds = record->StartSeconds;
        s.mChildStartMicroseconds = record->StartMicroseconds;
    } catch (const std::exception& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not read its sampling tool's identity: ")
                                   + QString::fromStdString(error.what()));
    }
}

void ForceStopOwnedTool()
{
    Detail::EngineState& s = State();
    if (!SampleToolRunning() || s.mChildPID < 1 || s.mChildStartSeconds == 0
        || s.mTask->Tool().ProcessIdentifier() != s.mChildPID) {
        return;
    }
    const std::optional<Platform::ProcessIdentity> record = OwnedSampleChildRecord(s.mChildPID);
    // The same process ID with another start time is another process, so the record is read afresh
    // right before the kill and must match what CaptureOwnedChild stored.
    if (!record || record->StartSeconds != s.mChildStartSeconds
        || record->StartMicroseconds != s.mChildStartMicroseconds) {
        return;
    }
    s.mTask->Tool().Kill();
}

void Cancel(quint64 jobID)
{
    // Zero is never a job, and the ID of an earlier run is ignored, so a late cancel can't stop a
    // newer sample.
    if (State().IsBusy && jobID != 0 && jobID == State().CurrentJobID) {
        RequestStop(QStringLiteral("cancel"), QStringLiteral("Activity sampling was canceled."));
        // The stop needs ticks to reach the kill and the finish; this adds one if none is pending.
        ScheduleTick();
    }
}

void Shutdown()
{
    Detail::EngineState& s = State();
    s.mShuttingDown = true;
    ++Detail::gShutdownCount;
    // Doesn't wait for the tool: a busy run is only asked to stop and ends in later ticks.
    if (s.IsBusy) {
        RequestStop(QStringLiteral("shutdown"),
                    QStringLiteral("Activity sampling was canceled because Vantrel is closing."));
        ScheduleTick();
    } else {
        // Call and flag are dropped together; a flag left set would make ScheduleTick return early
        // from then on.
        DeferredCalls::Cancel(Detail::kTickKey);
        s.mTickScheduled = false;
    }
}

void TaskTerminated(ActivitySampleTask* task, quint64 jobID)
{
    // Notices from a replaced task or an earlier job are ignored. A valid one only schedules a
    // tick, because Tick must empty the pipes before the run is finished.
    if (task == State().mTask.get() && jobID == State().CurrentJobID && State().IsBusy) {
        ScheduleTick();
    }
}

} // namespace ApplicationDiagnostics
