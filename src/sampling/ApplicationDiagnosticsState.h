/*
 * Holds the data of the single sample run that the engine's functions read and change through
 * State(). Fields without the m prefix are what a run shows to the outside, such as status, texts
 * and job; the prefixed ones drive it: the task, its buffered output, the pending tick, the stop
 * request and the child's identity.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class ApplicationEntry;
class ProcessEntry;
class ActivitySampleTask;

namespace ApplicationDiagnostics::Detail {

struct EngineState {
    quint64 CurrentJobID = 0;
    bool IsBusy = false;
    qint64 ProgressState = 0;
    QString ReportText;
    QString LastError;
    QString LastStartError;
    bool IsStopping = false;
    QString StatusText;
    QString TargetTitle;
    qint64 TargetPID = 0;
    quint64 Revision = 0;

    std::shared_ptr<ApplicationEntry> mTarget;
    std::shared_ptr<ProcessEntry> mProcessTarget;
    quint64 mTargetStartSeconds = 0;
    quint64 mTargetStartMicroseconds = 0;
    std::unique_ptr<ActivitySampleTask> mTask;
    QByteArray mOutput;
    QByteArray mErrors;
    bool mTickScheduled = false;
    bool mInTick = false;
    bool mFinishing = false;
    // On the MonotonicSeconds() clock, as is mStopStarted; Tick compares both with it.
    double mDeadline = 0;
    QString mStopReason;
    QString mStopMessage;
    double mStopStarted = 0;
    bool mStopWarningShown = false;
    qint32 mChildPID = 0;
    // Zero means no confirmed identity, and ForceStopOwnedTool then refuses to kill.
    quint64 mChildStartSeconds = 0;
    quint64 mChildStartMicroseconds = 0;
    bool mShuttingDown = false;
};

EngineState& State();

// How often Shutdown was asked for.
extern int gShutdownCount;
// Answers CanSample in tests; empty: the engine's own answer.
extern std::function<bool(const ApplicationEntry&)> gSampleProbe;
// The key of the pending tick.
extern const QString kTickKey;

} // namespace ApplicationDiagnostics::Detail
