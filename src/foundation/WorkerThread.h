#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

// Base of the shared library's worker threads. The work goes into Run; the
// thread never touches the user interface but pauses itself with a numbered
// reason. Its owner connects PausedForReason and Ended, queued with itself as
// context, so it wakes only when there is something to do: it does what the
// reason asks, sets PauseReasonFinished and calls Resume(), and reads the
// outcome once the work has ended.
//
// Both signals come from the thread this object belongs to (the owner's),
// after it has taken the state lock that the work let go of once it had
// written its fields: that lock, not the event queue's inside Qt (which the
// thread sanitizer cannot see), orders the work's writes before the owner's
// reads, and Resume orders the owner's writes before the work runs on.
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
    // Stops the work and waits for its end; what the work wrote is then the
    // caller's to read or destroy.
    void StopAndWait();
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
    // ends, the owner reads them once it is told of the pause or the end.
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
    // The work has paused and stays paused until Resume or Stop; the reason
    // is also in PauseReason. A pause that ended before the owner's thread
    // turned is not told.
    void PausedForReason(qint64 reason);
    // The work has ended.
    void Ended();
    // From the work's thread, carrying nothing: they only wake this object's
    // thread.
    void PauseBegan(QPrivateSignal);
    void WorkEnded(QPrivateSignal);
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
    // On this object's thread: tells the owner of a pause not told yet, if
    // it still holds, and of the end.
    void TellPause();
    void TellEnd();

    double GUILastUpdateMicroseconds = 0;

    // Standard ones, whose waits the thread sanitizer sees through.
    mutable std::mutex mStateMutex;
    std::condition_variable mWake;
    States mState = States::NotRunning;
    quint64 mPauses = 0; // pauses so far; tells one pause from the next
    quint64 mToldPauses = 0;
};
