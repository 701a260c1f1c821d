#pragma once

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

// Base of the shared library's worker threads. The work goes into Run; the
// thread never touches the user interface but pauses itself with a numbered
// reason and emits PausedForReason. Its owner connects that and QThread's
// finished, queued with itself as context, so it wakes only when there is
// something to do: it does what the reason asks, sets PauseReasonFinished and
// calls Resume(), and reads the outcome once the work has ended.
//
// Stopping is cooperative: Stop() raises a cancel flag (QThread's
// interruption request) and wakes a paused or sleeping thread; the work polls
// IsStopRequested() and returns. Nothing here ever terminates a thread.
class WorkerThread : public QThread {
    Q_OBJECT
public:
    enum class States { Running = 0, Waiting = 1, Paused = 2, Sleeping = 3, NotRunning = 4 };

    // Asks the owner to refresh its display from the status fields.
    static constexpr qint64 kPauseReasonUpdate = -1;
    // Unforced update requests pause at most once per this many microseconds.
    static constexpr double kUpdateIntervalMicroseconds = 250000.0;

    explicit WorkerThread(QObject* parent = nullptr);
    // Stops the work and waits for it: a QThread must not die while it runs.
    ~WorkerThread() override;

    // The framework's thread operations.
    void Start();
    void Resume();
    // Raises StopRequested, from the caller's thread.
    void Stop();
    bool IsStopRequested() const;
    States ThreadState() const;

    // Thread side, from Run.
    void RequestGUIUpdate(bool force);
    bool PauseForReason(qint64 reason);
    void Sleep(int ms);

    // Owner side, on the main thread, while the thread is paused for a
    // desktop search. No search service here: the pause ends at once with no
    // results.
    void HandlePausedSearch(const QFileInfo& folder);

    // Status and outcome fields. The thread writes them before it pauses or
    // ends, the owner reads them once it is told of the pause or the end; the
    // queued signal (and the mutex behind the state) makes those writes
    // visible.
    bool WantsToCloseWindow = false;
    std::atomic<bool> AskedToStop{false};
    QString LastMajorStatus;
    qint64 ProgressMaximum = 0;
    qint64 ProgressValue = 0;
    QString LastMinorStatus;
    qint64 PauseReason = 0;
    bool PauseReasonFinished = false;
    bool Finished = false;
    bool Fresh = false;
    bool SearchBegan = false;
    QStringList SearchResults;
    QString SearchQuery;
    bool HadErrors = false;
    QString ErrorMessage;
    bool GUIUpdatePending = false;

signals:
    // Emitted on the worker's thread once it is paused: the reason is also
    // in PauseReason. The thread stays paused until Resume or Stop.
    void PausedForReason(qint64 reason);
    // Stop was called: work that waits on something else (ToolRunner) takes
    // it as the end of its wait.
    void StopRequested();

protected:
    // The work; a subclass without it ends at once.
    virtual void Run() {}

    // A monotonic clock in microseconds (time since system start).
    virtual double Microseconds() const;

    bool Time2UpdateGUI() const;

    void run() final;

private:
    void Event_Run();

    double GUILastUpdateMicroseconds = 0;

    mutable QMutex mStateMutex;
    QWaitCondition mWake;
    States mState = States::NotRunning;
};
