#include "processes/ProcessScanPass.h"

#include "platform/ProcessTable.h"
#include "processes/ProcessCatalog.h"
#include "processes/ProcessRecordCache.h"
#include "processes/ProcessTableReader.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

const QString kFailurePrefix = QStringLiteral("The process inventory could not be refreshed. ");

// The texts of the records of earlier passes, for the pass that holds the
// lock; a pass that finds it held reads without.
std::mutex gRecordCacheLock;

ProcessRecordCache& RecordCache()
{
    static ProcessRecordCache* cache = new ProcessRecordCache();
    return *cache;
}

// The passes not yet deleted, in the order they were made; main thread only.
std::vector<ProcessScanPass*>& LiveScans()
{
    static auto* scans = new std::vector<ProcessScanPass*>();
    return *scans;
}

} // namespace

// The one thread that runs the passes, started with the first one. It is
// stopped at the catalogue's shutdown, while what its passes read is still
// there, or at the latest when its owner goes at exit; the next pass starts
// it again.
class ProcessScanWorker {
public:
    static ProcessScanWorker& Instance()
    {
        static ProcessScanWorker worker;
        return worker;
    }

    ~ProcessScanWorker() { Stop(QDeadlineTimer(kExitWaitMs)); }

    void Queue(ProcessScanPass* scan)
    {
        {
            std::lock_guard guard(mLock);
            if (!mThread.joinable()) {
                mStopping = false;
                mLoopEnded = false;
                mThread = std::thread([this] { Loop(); });
            }
            mQueue.push_back(scan);
        }
        mWake.notify_one();
    }

    void Repeat(std::shared_ptr<ProcessScanPass> pass, std::chrono::milliseconds first,
                std::chrono::milliseconds period, ProcessScanPass::RepeatSink sink)
    {
        auto repeat = std::make_shared<Repeating>();
        const ProcessScanPass* reading = pass.get();
        repeat->pass = std::move(pass);
        repeat->period = period;
        repeat->sink = std::move(sink);
        repeat->due = std::chrono::steady_clock::now() + first;
        std::shared_ptr<Repeating> before;
        {
            std::lock_guard guard(mLock);
            if (!mThread.joinable()) {
                mStopping = false;
                mLoopEnded = false;
                mThread = std::thread([this] { Loop(); });
            }
            before = std::exchange(mRepeat, std::move(repeat));
        }
        mWake.notify_one();
        if (before && before->pass.get() != reading) {
            before->pass->RequestCancel();
        }
    }

    void StopRepeating()
    {
        std::shared_ptr<Repeating> before;
        {
            std::lock_guard guard(mLock);
            before = std::move(mRepeat);
            mRepeat = nullptr;
        }
        // The thread sleeps on until its next pass; it is not woken for this.
        if (before) {
            before->pass->RequestCancel();
        }
    }

    // Wakes the waiters of a pass that has ended.
    void Ended()
    {
        std::lock_guard guard(mLock);
        mEnded.notify_all();
    }

    bool WaitFor(ProcessScanPass* scan, QDeadlineTimer deadline)
    {
        std::unique_lock guard(mLock);
        const auto ended = [scan] { return scan->mStage.load() != ProcessScanPass::Stage::Started; };
        if (deadline.isForever()) {
            mEnded.wait(guard, ended);
            return true;
        }
        return mEnded.wait_for(guard, std::chrono::milliseconds(deadline.remainingTime()), ended);
    }

    // Ends the thread once the pass it runs is over; the passes still queued
    // are cancelled and run first, so that their waiters wake. A pass that
    // has not ended by the deadline is held in a read the system does not
    // end: its thread is let go, as such a pass is, rather than hold the quit.
    bool Stop(QDeadlineTimer deadline)
    {
        std::unique_lock guard(mLock);
        if (!mThread.joinable()) {
            return true;
        }
        mStopping = true;
        mRepeat = nullptr;
        for (ProcessScanPass* scan : mQueue) {
            scan->RequestCancel();
        }
        mWake.notify_all();
        const bool ended = deadline.isForever()
                               ? (mStopped.wait(guard, [this] { return mLoopEnded; }), true)
                               : mStopped.wait_for(guard, std::chrono::milliseconds(deadline.remainingTime()),
                                                   [this] { return mLoopEnded; });
        if (!ended) {
            mThread.detach();
            return false;
        }
        guard.unlock();
        mThread.join();
        return true;
    }

private:
    static constexpr int kExitWaitMs = 1000;

    // The reading at rest. Its pass is not listed for the main thread, so
    // it may go with whichever thread lets it go last.
    struct Repeating {
        std::shared_ptr<ProcessScanPass> pass;
        std::chrono::steady_clock::duration period{};
        ProcessScanPass::RepeatSink sink;
        std::chrono::steady_clock::time_point due;
    };

    ProcessScanWorker() = default;

    void Loop()
    {
        for (;;) {
            ProcessScanPass* scan = nullptr;
            std::shared_ptr<Repeating> repeat;
            {
                std::unique_lock guard(mLock);
                for (;;) {
                    if (!mQueue.empty() || mStopping) {
                        break;
                    }
                    if (!mRepeat) {
                        mWake.wait(guard);
                        continue;
                    }
                    const auto now = std::chrono::steady_clock::now();
                    if (now >= mRepeat->due) {
                        repeat = mRepeat;
                        // One reading a period; a late one (a suspend) does
                        // not bring the missed ones after it.
                        repeat->due += repeat->period;
                        if (repeat->due <= now) {
                            repeat->due = now + repeat->period;
                        }
                        break;
                    }
                    // A copy: the reading may be replaced while this waits.
                    const auto due = mRepeat->due;
                    mWake.wait_until(guard, due);
                }
                if (!repeat) {
                    if (mQueue.empty()) {
                        mLoopEnded = true;
                        mStopped.notify_all();
                        return;
                    }
                    scan = mQueue.front();
                    mQueue.pop_front();
                }
            }
            if (scan) {
                scan->Run();
            } else {
                repeat->sink(repeat->pass->RunPass());
            }
        }
    }

    std::mutex mLock;
    std::condition_variable mWake;
    std::condition_variable mEnded;
    std::condition_variable mStopped;
    std::deque<ProcessScanPass*> mQueue;
    std::shared_ptr<Repeating> mRepeat;
    bool mStopping = false;
    bool mLoopEnded = false;
    std::thread mThread;
};

ProcessScanPass::ProcessScanPass(quint64 generation, bool includeAll, bool includeOwned, const QList<qint32>& pids)
    : Generation(generation)
    , IncludeAll(includeAll)
    , IncludeOwned(includeOwned)
    , mPIDs(pids)
{
    LiveScans().push_back(this);
}

ProcessScanPass::ProcessScanPass(Unlisted, bool includeOwned, const QList<qint32>& pids)
    : Generation(0)
    , IncludeAll(false)
    , IncludeOwned(includeOwned)
    , mPIDs(pids)
    , mListed(false)
{
}

std::shared_ptr<ProcessScanPass> ProcessScanPass::ForRepeat(bool includeOwned, const QList<qint32>& pids)
{
    return std::shared_ptr<ProcessScanPass>(new ProcessScanPass(Unlisted{}, includeOwned, pids));
}

ProcessScanPass::~ProcessScanPass()
{
    if (!mListed) {
        return;
    }
    std::vector<ProcessScanPass*>& live = LiveScans();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void ProcessScanPass::RequestCancel()
{
    mCancelled.store(true);
}

bool ProcessScanPass::IsCancelled() const
{
    return mCancelled.load();
}

void ProcessScanPass::Start()
{
    Stage expected = Stage::Created;
    if (!mStage.compare_exchange_strong(expected, Stage::Started)) {
        return;
    }
    // With no application running and no wider scope there is nothing to
    // read: the pass ends here, as it would on the worker, without waking
    // that thread at each of the monitor's ticks. The handles of the passes
    // before stay for the next pass that reads; releasing them here could
    // close one that a pass on the worker is reading through.
    if (mPIDs.isEmpty() && !IncludeAll && !IncludeOwned) {
        const bool keep = mKeepResult;
        ProcessScanResult result;
        result.cancelled = IsCancelled();
        mResult.Publish(std::move(result));
        mStage.store(Stage::Ended);
        if (QCoreApplication* application = QCoreApplication::instance(); !keep && application) {
            QMetaObject::invokeMethod(
                application, [] { DeliverEnded(); }, Qt::QueuedConnection);
        }
        return;
    }
    ProcessScanWorker::Instance().Queue(this);
}

bool ProcessScanPass::IsRunning() const
{
    return mStage.load() == Stage::Started;
}

bool ProcessScanPass::IsFinished() const
{
    return mStage.load() != Stage::Started;
}

void ProcessScanPass::Repeat(std::shared_ptr<ProcessScanPass> pass, std::chrono::milliseconds first,
                             std::chrono::milliseconds period, RepeatSink sink)
{
    ProcessScanWorker::Instance().Repeat(std::move(pass), first, period, std::move(sink));
}

void ProcessScanPass::StopRepeating()
{
    ProcessScanWorker::Instance().StopRepeating();
}

bool ProcessScanPass::StopWorker(QDeadlineTimer deadline)
{
    return ProcessScanWorker::Instance().Stop(deadline);
}

bool ProcessScanPass::Wait(QDeadlineTimer deadline)
{
    if (mStage.load() != Stage::Started) {
        return true;
    }
    return ProcessScanWorker::Instance().WaitFor(this, deadline);
}

void ProcessScanPass::Run()
{
    const bool keep = mKeepResult;
    mResult.Publish(RunPass());
    // Ended before the main thread is woken: it then finds the pass over when
    // it takes the result and reaps it at once, without waking again for a
    // pump timer. Nothing of this object is touched after the store: its
    // owner may delete it. The wake carries nothing; the result goes through
    // the lock.
    mStage.store(Stage::Ended);
    ProcessScanWorker::Instance().Ended();
    // A pass cancelled at exit may end after the application object.
    if (QCoreApplication* application = QCoreApplication::instance(); !keep && application) {
        QMetaObject::invokeMethod(
            application, [] { DeliverEnded(); }, Qt::QueuedConnection);
    }
}

void ProcessScanPass::DeliverEnded()
{
    // A result handed on may delete passes or start new ones.
    const std::vector<ProcessScanPass*> scans = LiveScans();
    for (ProcessScanPass* scan : scans) {
        const std::vector<ProcessScanPass*>& live = LiveScans();
        if (std::find(live.begin(), live.end(), scan) == live.end() || scan->mKeepResult
            || scan->mStage.load() != Stage::Ended) {
            continue;
        }
        if (std::optional<ProcessScanResult> result = scan->mResult.Take()) {
            scan->UserInterfaceUpdate(*result);
        }
    }
}

ProcessScanResult ProcessScanPass::RunPass()
{
    ProcessScanResult result;
    // An error anywhere in the pass ends it with the rows read so far and
    // the failure text; it must never reach the thread's top and end the
    // program.
    try {
        ReadPass(result);
    } catch (const std::exception& error) {
        result.failure = kFailurePrefix + QString::fromUtf8(error.what());
    } catch (...) {
        result.failure = kFailurePrefix + QStringLiteral("An unknown error occurred.");
    }
    try {
        Platform::Processes().FinishPass();
    } catch (...) {
        // The handles are let go at the next pass.
    }
    result.cancelled = IsCancelled();
    return result;
}

void ProcessScanPass::ReadPass(ProcessScanResult& result)
{
    std::unique_lock cacheLock(gRecordCacheLock, std::try_to_lock);
    ProcessRecordCache* cache = cacheLock.owns_lock() ? &RecordCache() : nullptr;
    const ProcessTableReader reader(cache);
    Platform::ProcessTable& table = Platform::Processes();
    const quint32 ownUser = table.OwnRealUserID();
    QList<qint32> list;
    QSet<qint32> requested;

    for (qint32 pid : mPIDs) {
        if (list.size() >= kMaxProcessIds) {
            result.limited = true;
            break;
        }
        if (!requested.contains(pid)) {
            requested.insert(pid);
            list.append(pid);
        }
    }
    if (IncludeAll || IncludeOwned) {
        QList<qint32> all;
        bool listLimited = false;
        QString failure;
        if (!reader.AllPIDs(all, listLimited, failure)) {
            result.failure = kFailurePrefix + failure;
            return;
        }
        result.limited = result.limited || listLimited;
        // The system's list holds each id once; only the given ones can
        // come again.
        list.reserve(list.size() + all.size());
        for (qint32 pid : std::as_const(all)) {
            if (list.size() >= kMaxProcessIds) {
                result.limited = true;
                break;
            }
            if (!requested.contains(pid)) {
                list.append(pid);
            }
        }
    }
    result.rows.reserve(list.size());

    // The deadline is checked before every process, on the coarse clock: the
    // precise one costs as much as the rest of the check.
    const double start = table.CoarseMonotonicSeconds();
    for (qint32 pid : std::as_const(list)) {
        if (IsCancelled()) {
            break;
        }
        if (table.CoarseMonotonicSeconds() - start >= kReadingDeadlineSeconds) {
            result.limited = true;
            break;
        }
        // Of the other processes in the owned scope only the user's own
        // readable ones are kept. One consistent reading costs no more here
        // than a separate identity check would, so it is the check.
        const bool ownedOnly = IncludeOwned && !IncludeAll && !requested.contains(pid);
        // Read in place: the rows are reserved, and a record moved costs as
        // much as the rest of a steady reading.
        ProcessRecord& record = result.rows.emplaceBack();
        try {
            reader.ReadInto(pid, true, true, record);
        } catch (...) {
            result.rows.removeLast();
            throw;
        }
        if (ownedOnly && (!record.readable || record.uid != ownUser || record.euid != ownUser)) {
            result.rows.removeLast();
        }
    }
    // Texts of processes that have ended go once a pass has read them all.
    if (cache && (IncludeAll || IncludeOwned) && !result.limited && !IsCancelled()) {
        cache->Sweep();
    }
}

bool ProcessScanPass::DeliverKeptResult()
{
    if (!mKeepResult || mStage.load() != Stage::Ended) {
        return false;
    }
    std::optional<ProcessScanResult> result = mResult.Take();
    if (!result) {
        return false;
    }
    UserInterfaceUpdate(*result);
    return true;
}

void ProcessScanPass::UserInterfaceUpdate(const ProcessScanResult& result)
{
    if (mResultHandler) {
        mResultHandler(this, result);
    } else {
        ProcessCatalog::Completed(this, result);
    }
}
