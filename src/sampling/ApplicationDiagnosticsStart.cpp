/*
 * Starts a run on an application or a process and returns whether the tool is running under the
 * engine's watch. Both entry points lead to StartTarget, which clears the last run's state, copies
 * the target, reads its identity twice and launches the tool. A refusal while busy or closing
 * changes only LastStartError, whereas later failures before the launch are published by
 * FailStart. IsBusy is set just before the launch and stays set until the task is released.
 */
#include "sampling/ApplicationDiagnostics.h"

#include "catalog/ApplicationEntry.h"
#include "platform/SampleTool.h"
#include "processes/ProcessEntry.h"
#include "sampling/ActivitySampleTask.h"
#include "sampling/ApplicationDiagnosticsState.h"

#include <exception>
#include <stdexcept>

namespace ApplicationDiagnostics {

using Detail::State;

bool Start(const std::shared_ptr<ApplicationEntry>& entry)
{
    return StartTarget(entry, nullptr);
}

bool StartProcess(const std::shared_ptr<ProcessEntry>& entry)
{
    return StartTarget(nullptr, entry);
}

// An empty message is replaced by a general sentence, so a failed start always has something to
// show. IsBusy is not touched: this is called only when no tool is running.
void FailStart(const QString& message)
{
    const QString sentence = message.isEmpty()
                                 ? QStringLiteral("Activity sampling could not start. Reopen Vantrel and try again.")
                                 : message;
    Detail::EngineState& s = State();
    s.LastError = sentence;
    s.LastStartError = sentence;
    s.ProgressState = kFailed;
    s.IsStopping = false;
    s.StatusText = sentence;
    s.ReportText.clear();
    ++s.Revision;
}

bool StartTarget(const std::shared_ptr<ApplicationEntry>& entry, const std::shared_ptr<ProcessEntry>& process)
{
    Detail::EngineState& s = State();
    s.LastStartError.clear();
    if (s.IsBusy) {
        s.LastStartError = QStringLiteral(
            "Another activity sample is still running. Cancel it or wait for it to finish.");
        return false;
    }
    if (s.mShuttingDown) {
        s.LastStartError = QStringLiteral("Vantrel is closing.");
        return false;
    }
    // Unsigned addition wraps to 0 after the largest value, and the numbering then goes on with 1,
    // so no run gets the number 0.
    s.CurrentJobID = s.CurrentJobID + 1 == 0 ? 1 : s.CurrentJobID + 1;
    s.ProgressState = kIdle;
    s.ReportText.clear();
    s.LastError.clear();
    s.IsStopping = false;
    s.StatusText = QStringLiteral("Preparing activity sample…");
    s.TargetTitle = QStringLiteral("Application");
    s.TargetPID = 0;
    s.mOutput.clear();
    s.mErrors.clear();
    // FinishTask judges by this reason first. A "cancel" left from the last run would mark the new
    // one as cancelled.
    s.mStopReason.clear();
    s.mStopMessage.clear();
    s.mFinishing = false;
    s.mStopWarningShown = false;
    s.mChildPID = 0;
    // Zero means that the tool's own process has not been identified; the check after the launch
    // relies on it.
    s.mChildStartSeconds = 0;
    s.mChildStartMicroseconds = 0;
    ++s.Revision;

    if (!entry && !process) {
        FailStart(QStringLiteral("Choose a running application or process to sample."));
        return false;
    }
    // Title and pid are published before the remaining checks, so a failure there is shown with
    // the target it concerns.
    if (process) {
        s.TargetTitle = process->Name;
        s.TargetPID = process->PID;
    } else {
        s.TargetTitle = entry->Title;
        s.TargetPID = entry->ProcessID;
    }
    if (!IsAvailable()) {
        FailStart(QStringLiteral("Sample Activity is unavailable. It requires Vantrel's sampling tool, a "
                                 "non-sandboxed build, and an ordinary signed-in user session."));
        return false;
    }
    // Both are cleared first so that only one is set afterwards, as ReadCurrentTargetIdentity
    // expects.
    s.mTarget.reset();
    s.mProcessTarget.reset();
    if (process) {
        s.mProcessTarget = process->Copy();
    } else {
        s.mTarget = entry->Copy();
    }
    QString message;
    // Stores the start time that the read just before the launch and the one in FinishTask are
    // compared with.
    if (!ReadCurrentTargetIdentity(s.mTargetStartSeconds, s.mTargetStartMicroseconds, message)) {
        FailStart(message);
        return false;
    }

    QString failure;
    try {
        if (s.mShuttingDown) {
            failure = QStringLiteral("Vantrel is closing.");
        } else {
            quint64 seconds = 0;
            quint64 microseconds = 0;
            // A second read right before the launch shortens the time in which the pid could pass
            // to another process unnoticed.
            if (!ReadCurrentTargetIdentity(seconds, microseconds, message)) {
                failure = message;
            } else if (seconds != s.mTargetStartSeconds || microseconds != s.mTargetStartMicroseconds) {
                failure = QStringLiteral(
                    "The selected application instance changed. Reopen Vantrel and select it again.");
            }
        }
        if (failure.isEmpty()) {
            Platform::SampleToolLauncher& tools = Platform::SampleTools();
            // In the order of the tool's usage line: pid, 3 seconds, 10 ms, so at most about 300
            // samples. The report goes to standard output instead of a file on disk.
            const QStringList arguments{QString::number(s.TargetPID), QStringLiteral("3"), QStringLiteral("10"),
                                        QStringLiteral("-file"), QStringLiteral("/dev/stdout")};
            s.IsBusy = true;
            s.ProgressState = kRunning;
            s.StatusText = QStringLiteral("Sampling ") + s.TargetTitle + QStringLiteral("…");
            // Sampling takes 3 of these 15 seconds, which leaves about 12 for starting up and
            // writing the report. The monotonic clock is not moved by changes to the system time.
            s.mDeadline = MonotonicSeconds() + 15.0;
            ++s.Revision;
            QString launchFailure;
            std::unique_ptr<Platform::SampleToolTask> tool = tools.Launch(tools.ToolPath(), arguments, launchFailure);
            if (!tool) {
                throw std::runtime_error(launchFailure.toStdString());
            }
            s.mTask = std::make_unique<ActivitySampleTask>(std::move(tool), s.CurrentJobID);
            CaptureOwnedChild();
            // A missing start time matters only while the tool runs. One that has already exited
            // is judged by its exit status in FinishTask.
            if (s.mChildStartSeconds == 0 && s.mTask->Tool().IsRunning()) {
                RequestStop(QStringLiteral("error"),
                            QStringLiteral("The sampling tool's process identity could not be verified."));
            }
            ScheduleTick();
            return true;
        }
    } catch (const std::exception& error) {
        failure = QStringLiteral("The sampling tool could not start. ") + QString::fromStdString(error.what());
    }

    // An exception after the task was created: the tool may be running, so it is asked to stop and
    // the tick keeps watching it. IsBusy stays set, which blocks another start until the release.
    if (s.IsBusy && s.mTask) {
        CaptureOwnedChild();
        RequestStop(QStringLiteral("error"), failure);
        ScheduleTick();
    } else {
        // The launch never happened: nothing runs, so the run ends here.
        s.IsBusy = false;
        // The release drops the target copies and any pending tick before the failure is
        // published.
        if (ReleaseTask()) {
            FailStart(failure);
        }
    }
    return false;
}

} // namespace ApplicationDiagnostics
