/*
 * Ends a run once the tool has stopped: works out the outcome, releases the task and publishes the
 * result. A recorded stop reason decides first, then the exit status, then a new look at the
 * target's identity, and last the completeness of the report. ReleaseTask empties the output
 * buffers and drops the target, so the sentence and report are built in local variables before it
 * and published only after it succeeds.
 */
#include "sampling/ApplicationDiagnostics.h"

#include "foundation/DeferredCalls.h"
#include "foundation/PlatformWords.h"
#include "sampling/ActivitySampleTask.h"
#include "sampling/ApplicationDiagnosticsState.h"
#include "sampling/SampleReportCheck.h"

#include <exception>

namespace ApplicationDiagnostics {

using Detail::State;

namespace {

constexpr qsizetype kSampleReasonCharacters = 4096;

// The tool writes UTF-8. Its text is never guessed to be in another
// encoding: a byte that is not UTF-8 (a letter the kernel cut from a
// process name) becomes U+FFFD and the rest stays as it was.
QString SampleToolText(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    // A QString can hold null characters. Without them, output made up only of nulls counts as
    // empty, and DiagnosticReason can move on to its next source.
    text.remove(QChar(0));
    return text;
}

} // namespace

QString DiagnosticReason()
{
    QString reason = SampleToolText(State().mErrors).trimmed();
    if (reason.isEmpty()) {
        // Ordinary output is used only when the error output is blank after trimming.
        reason = SampleToolText(State().mOutput).trimmed();
    }
    if (reason.size() > kSampleReasonCharacters) {
        // A reason of 5000 characters becomes the first 4096 and the ellipsis, 4097 in all.
        reason = reason.left(kSampleReasonCharacters) + QStringLiteral("…");
    }
    return reason;
}

void CloseReaders()
{
    if (State().mTask) {
        State().mTask->Tool().CloseReaders();
    }
}

// Changes nothing while the tool is running. Without a task it still clears the rest and returns
// true, which StartTarget needs after a launch that failed.
bool ReleaseTask()
{
    Detail::EngineState& s = State();
    if (s.mTask && s.mTask->Tool().IsRunning()) {
        return false;
    }
    DeferredCalls::Cancel(Detail::kTickKey);
    s.mTickScheduled = false;
    // Has to come before the reset, since CloseReaders does nothing once there is no task.
    CloseReaders();
    s.mTask.reset();
    s.mTarget.reset();
    s.mProcessTarget.reset();
    s.mOutput.clear();
    s.mErrors.clear();
    s.IsBusy = false;
    return true;
}

void FinishTask()
{
    Detail::EngineState& s = State();
    // The flag turns away a call made while another is still in progress, and a call after the
    // release finds no task. The flag is cleared again on the early return below, or the run could
    // never be finished.
    if (!s.mTask || s.mFinishing) {
        return;
    }
    s.mFinishing = true;
    // Failure is the default. Only a cancel, a shutdown or a complete report changes it, so the
    // other branches just supply a sentence.
    qint64 state = kFailed;
    QString sentence;
    QString report;
    try {
        if (s.mTask->Tool().IsRunning()) {
            s.mFinishing = false;
            return;
        }
        if (s.mStopReason == QLatin1String("cancel") || s.mStopReason == QLatin1String("shutdown")) {
            state = kCancelled;
            sentence = s.mStopMessage;
        } else if (!s.mStopReason.isEmpty()) {
            sentence = s.mStopMessage;
        } else {
            const int status = s.mTask->Tool().TerminationStatus();
            const int reason = s.mTask->Tool().TerminationReason();
            if (status != 0 || reason != 1) {
                sentence = DiagnosticReason();
                if (sentence.isEmpty()) {
                    sentence = QStringLiteral("The sampling tool exited with status ") + QString::number(status)
                               + QStringLiteral(". ") + PlatformWords::OperatingSystem()
                               + QStringLiteral(" may deny sampling this application. Try ")
                               + PlatformWords::SystemMonitor() + QLatin1Char('.');
                }
            } else {
                quint64 seconds = 0;
                quint64 microseconds = 0;
                // Needs the stored target, so it runs before the release. A target that has exited
                // by now also loses its report.
                if (!ReadCurrentTargetIdentity(seconds, microseconds, sentence)) {
                    // the reader's sentence stands
                } else if (seconds != s.mTargetStartSeconds || microseconds != s.mTargetStartMicroseconds) {
                    sentence = QStringLiteral("The selected application's process identity changed during "
                                              "sampling. The report was discarded.");
                } else {
                    report = SampleToolText(s.mOutput);
                    // Pairs go first: replacing lone carriage returns first would turn each "\r\n"
                    // into two line feeds.
                    report.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                    report.replace(QLatin1Char('\r'), QLatin1Char('\n'));
                    if (IsCompleteReport(report, s.TargetPID)) {
                        state = kComplete;
                    } else {
                        sentence = QStringLiteral("The sampling tool did not return a complete activity report. ")
                                   + DiagnosticReason();
                    }
                }
            }
        }
        if (ReleaseTask()) {
            s.ProgressState = state;
            s.LastError = sentence;
            s.IsStopping = false;
            if (state == kComplete) {
                s.StatusText = QStringLiteral("Activity sample complete.");
                s.ReportText = report;
            } else {
                // ReportText needs no clearing here, because StartTarget emptied it when the run
                // began.
                s.StatusText = sentence;
            }
            ++s.Revision;
        }
    } catch (const std::exception& error) {
        RequestStop(QStringLiteral("error"), QStringLiteral("The activity report could not be finalized. ")
                                                 + QString::fromStdString(error.what()));
    }
    s.mFinishing = false;
}

} // namespace ApplicationDiagnostics
