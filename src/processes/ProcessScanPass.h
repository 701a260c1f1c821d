#pragma once

#include "foundation/LockedResult.h"
#include "processes/ProcessScanResult.h"

#include <QDeadlineTimer>
#include <QList>
#include <QObject>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

// One background pass over the system's processes: the captured application
// ids first, then, when asked, every other process; at most 32,768 ids and
// 2.0 seconds of reading. Posts exactly one result to the main thread (or
// keeps it, when asked to), whether the pass completed, was cut short,
// cancelled or failed. Runs once.
//
// Passes run one after another on one worker thread that waits, idle, for
// the next: a thread started and ended every two seconds would cost more
// than the pass itself while the program sits in the tray.
class ProcessScanPass : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxProcessIds = 32768;
    static constexpr double kReadingDeadlineSeconds = 2.0;

    // Made and deleted on the main thread.
    ProcessScanPass(quint64 generation, bool includeAll, bool includeOwned, const QList<qint32>& pids);
    ~ProcessScanPass() override;

    // Hands the pass to the worker; once only. A pass with nothing to read
    // (no ids, no wider scope) ends at once instead, waking no thread.
    void Start();
    // Asks the pass to stop at its next check; returns at once.
    void RequestCancel();
    // Started and not yet ended.
    bool IsRunning() const;
    // Ended (its result posted), or never started.
    bool IsFinished() const;
    // Waits for the end of a started pass; false when the deadline came first.
    bool Wait(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

    // At rest, with nothing reading the catalogue: the passes' thread reads
    // as this pass would, first after `first`, then every period, on a clock
    // of its own and between the passes queued; each result goes to the sink
    // on that thread. One wake-up a reading. Replaces the reading before.
    using RepeatSink = std::function<void(ProcessScanResult&&)>;
    // A pass for Repeat: never started, and not listed for the main thread,
    // so that it may be let go on the passes' thread.
    static std::shared_ptr<ProcessScanPass> ForRepeat(bool includeOwned, const QList<qint32>& pids);
    static void Repeat(std::shared_ptr<ProcessScanPass> pass, std::chrono::milliseconds first,
                       std::chrono::milliseconds period, RepeatSink sink);
    // Ends the reading at rest; one under way still reaches its sink.
    static void StopRepeating();

    // At quit: ends the thread that runs the passes, after the passes still
    // queued have ended cancelled; the next Start begins it again. False when
    // the pass it runs did not end by the deadline and the thread was let go.
    static bool StopWorker(QDeadlineTimer deadline);

    // The pass itself, on the calling thread.
    ProcessScanResult RunPass();

    // Set before Start: the result is not posted but kept for
    // DeliverKeptResult, so that a pass at rest costs the main thread no
    // wake-up of its own.
    void KeepResult() { mKeepResult = true; }
    bool KeepsResult() const { return mKeepResult; }
    // On the main thread: hands a kept result of an ended pass on, as a
    // posted one would be; false when there is none (yet).
    bool DeliverKeptResult();

    // Receives each posted result on the main thread; the process catalogue
    // when none is set.
    using ResultHandler = std::function<void(ProcessScanPass*, const ProcessScanResult&)>;
    void SetResultHandler(ResultHandler handler) { mResultHandler = std::move(handler); }

    const quint64 Generation;
    const bool IncludeAll;
    const bool IncludeOwned;
    // Main thread only: the result has reached the catalogue.
    bool UICompleted = false;

private:
    enum class Stage { Created, Started, Ended };
    friend class ProcessScanWorker;
    struct Unlisted {};
    ProcessScanPass(Unlisted, bool includeOwned, const QList<qint32>& pids);

    bool IsCancelled() const;
    // The reading of the pass; may throw.
    void ReadPass(ProcessScanResult& result);
    // On the worker: the pass, its result posted, then the end marked.
    void Run();
    void UserInterfaceUpdate(const ProcessScanResult& result);
    // On the main thread, woken by a pass that ended: hands on the result of
    // each ended pass that posts it.
    static void DeliverEnded();

    const QList<qint32> mPIDs;
    std::atomic<bool> mCancelled{false};
    std::atomic<Stage> mStage{Stage::Created};
    ResultHandler mResultHandler;
    bool mKeepResult = false;
    bool mListed = true;
    // Published by the worker before the end is marked, taken once on the
    // main thread.
    LockedResult<ProcessScanResult> mResult;
};
