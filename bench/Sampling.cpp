// A 4 MiB saved sample report read through the report reader's thread,
// against QFile::readAll and a UTF-8 decode of the same file; and the cost of
// the sampling tool to the process it samples: the speed of a child counting
// loop iterations while the tool samples it at the default interval, against
// its speed unsampled, with one thread, and with many threads of which most
// wait.
#include "sampling/SampleReportReadThread.h"
#include "support/BenchRatio.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <malloc.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A report-like text of exactly 4 MiB.
const QString& ReportFile()
{
    // Both sides take fresh memory for the file and its text, as one import
    // does. Left to itself the allocator moves its threshold for mapping large
    // blocks after the first free, and then reuses the memory of one side
    // while the other pays for new pages on every round.
    static const bool fixedThreshold = ::mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
    (void)fixedThreshold;
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("report.txt"));
        QByteArray text;
        const QByteArray line = "    2417 Thread_1234   DispatchQueue_1: com.example.main-thread  (serial) — ✓\n";
        while (text.size() + line.size() <= SampleReportReadThread::kCap) {
            text.append(line);
        }
        text.append(QByteArray(SampleReportReadThread::kCap - text.size(), 'x'));
        QFile out(file);
        if (out.open(QIODevice::WriteOnly)) {
            out.write(text);
        }
        return file;
    }();
    return path;
}

// Repeated; the ratio is taken between medians, which a burst of load on a
// shared machine moves far less than one run.
void RepeatedRead(benchmark::internal::Benchmark* bench)
{
    bench->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15)->ReportAggregatesOnly(true);
}

void BM_ReportReader(benchmark::State& state)
{
    const QString path = ReportFile();
    // The file must pass the reader's checks, or the figure means nothing.
    const QVariantMap result = SampleReportReadThread::ReadReport(path, [] { return false; });
    if (result.value(QStringLiteral("reportData")).toString().isEmpty()) {
        state.SkipWithError("the report was refused");
        return;
    }
    for (auto _ : state) {
        SampleReportReadThread reader(1, nullptr, path);
        reader.start();
        reader.wait();
    }
}
BENCHMARK(BM_ReportReader)->Apply(RepeatedRead);

void BM_ReadAllFloor(benchmark::State& state)
{
    const QString path = ReportFile();
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(file.readAll());
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_ReadAllFloor)->Apply(RepeatedRead);

VANTREL_RATIO(BM_ReportReader, BM_ReadAllFloor, 1.5);

// The program to sample: a child process whose busy threads count loop
// iterations, each into a line of its own of a page it shares with the
// bench, while its idle threads wait for a condition that never comes; the
// main thread is the first busy one. It runs until it is killed.
struct LoopFixture {
    int busy;
    int idle;
};

constexpr int kMaxBusyThreads = 8;

struct SharedCounts {
    std::atomic<int> ready{0};
    struct alignas(64) Line {
        std::atomic<unsigned long long> count{0};
    };
    Line lines[kMaxBusyThreads];
};
static_assert(sizeof(SharedCounts) <= 4096);

struct LoopCounter {
    pid_t pid = -1;
    SharedCounts* shared = nullptr;
};

[[gnu::noinline]] void CountLoopIterations(std::atomic<unsigned long long>* count)
{
    for (;;) {
        count->store(count->load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
}

[[noreturn]] void RunLoopFixture(const LoopFixture& fixture, SharedCounts* shared)
{
    for (int i = 1; i < fixture.busy; ++i) {
        std::thread(CountLoopIterations, &shared->lines[i].count).detach();
    }
    for (int i = 0; i < fixture.idle; ++i) {
        std::thread([] {
            std::mutex mutex;
            std::condition_variable never;
            std::unique_lock<std::mutex> lock(mutex);
            for (;;) {
                never.wait(lock);
            }
        }).detach();
    }
    shared->ready.store(1);
    CountLoopIterations(&shared->lines[0].count);
    std::_Exit(0);
}

void StopCounter(LoopCounter& counter)
{
    if (counter.pid > 0) {
        ::kill(counter.pid, SIGKILL);
        int status = 0;
        ::waitpid(counter.pid, &status, 0);
    }
    if (counter.shared != nullptr) {
        ::munmap(counter.shared, 4096);
    }
    counter = {};
}

// Started, with every thread of it running; a pid of -1 when it failed.
LoopCounter StartCounter(const LoopFixture& fixture)
{
    void* page = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) {
        return {};
    }
    LoopCounter counter;
    counter.shared = new (page) SharedCounts;
    counter.pid = ::fork();
    if (counter.pid == 0) {
        RunLoopFixture(fixture, counter.shared);
    }
    for (int tries = 0; counter.pid > 0 && counter.shared->ready.load() == 0; ++tries) {
        if (tries == 10000) {
            StopCounter(counter);
            counter.pid = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return counter;
}

// The seconds the loop needs for a billion iterations, from what it counted
// over a stretch of time.
constexpr double kLoopIterations = 1e9;

struct LoopReading {
    unsigned long long count;
    std::chrono::steady_clock::time_point time;
};

LoopReading ReadCounter(const LoopCounter& counter)
{
    unsigned long long total = 0;
    for (const auto& line : counter.shared->lines) {
        total += line.count.load(std::memory_order_relaxed);
    }
    return {total, std::chrono::steady_clock::now()};
}

double SecondsPerBillion(const LoopReading& from, const LoopReading& to)
{
    const double seconds = std::chrono::duration<double>(to.time - from.time).count();
    return to.count > from.count ? seconds * kLoopIterations / static_cast<double>(to.count - from.count) : seconds;
}

std::string SampleToolPath()
{
    return (QCoreApplication::applicationDirPath() + QStringLiteral("/../src/vantrel-sample")).toStdString();
}

constexpr auto kSampleStretch = std::chrono::seconds(3);

// The loop's seconds per billion iterations of all its busy threads over
// one stretch; with a tool path, over the tool's whole run from its start to
// its end, so reading the target's files and the first samples count too.
// Negative when the tool failed.
double MeasureLoop(const LoopFixture& fixture, const std::string& tool)
{
    LoopCounter counter = StartCounter(fixture);
    if (counter.pid <= 0) {
        StopCounter(counter);
        return -1;
    }
    const LoopReading before = ReadCounter(counter);
    int status = 0;
    if (tool.empty()) {
        std::this_thread::sleep_for(kSampleStretch);
    } else {
        // The tool as the program runs it: three seconds at ten milliseconds.
        const std::string pid = std::to_string(counter.pid);
        char* argv[] = {const_cast<char*>(tool.c_str()),
                        const_cast<char*>(pid.c_str()),
                        const_cast<char*>("3"),
                        const_cast<char*>("10"),
                        const_cast<char*>("-file"),
                        const_cast<char*>("/dev/null"),
                        nullptr};
        pid_t sampler = 0;
        status = -1;
        if (::posix_spawn(&sampler, tool.c_str(), nullptr, nullptr, argv, environ) == 0) {
            ::waitpid(sampler, &status, 0);
        }
    }
    const LoopReading after = ReadCounter(counter);
    StopCounter(counter);
    // A tool that gave up (tracing refused) sampled nothing.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return SecondsPerBillion(before, after);
}

// The loop, the tool and this thread run at a raised priority where the
// bench may raise it (as root), so that what other programs do on a shared
// machine meanwhile does not decide the figures: on a machine with more
// busy threads than processors, every halt of a thread also costs it its
// turn on a processor, whoever halts it.
class RaisedPriority {
public:
    RaisedPriority()
        : mSaved(::getpriority(PRIO_PROCESS, 0))
        , mRaised(::setpriority(PRIO_PROCESS, 0, -5) == 0)
    {
    }
    ~RaisedPriority()
    {
        if (mRaised) {
            ::setpriority(PRIO_PROCESS, 0, mSaved);
        }
    }
    RaisedPriority(const RaisedPriority&) = delete;
    RaisedPriority& operator=(const RaisedPriority&) = delete;
    bool Raised() const { return mRaised; }

private:
    int mSaved;
    bool mRaised;
};

// The goal: sampled, the program keeps at least 80 % of its unsampled
// speed. Each repetition is a pair of stretches, one unsampled and one
// sampled, measured back to back in turns (the unsampled one first in every
// other pair), so both meet the same load of the machine; the verdict is
// the median of the pairs' speeds, which a burst of load in one pair does
// not move.
constexpr double kSpeedGoal = 0.80;
constexpr int kPairs = 9;

// What the pairs of one program gave so far. Once a pair failed, every
// later repetition of that program fails too: the benchmark library (1.7)
// takes the statistics of a set of repetitions from its first one, which a
// failed repetition lacks, and crashes when a failed first repetition is
// followed by good ones.
struct PairRecord {
    std::vector<double> speeds;
    std::string failure;
};

std::map<std::string, PairRecord>& PairRecords()
{
    static std::map<std::string, PairRecord> records;
    return records;
}

std::string FixtureName(const LoopFixture& fixture)
{
    return std::to_string(fixture.busy) + " busy + " + std::to_string(fixture.idle) + " idle threads";
}

void PrintVerdict(const std::string& name, std::vector<double> speeds, bool raised)
{
    std::string figures;
    for (double speed : speeds) {
        figures += ' ';
        figures += std::to_string(static_cast<int>(speed * 100 + 0.5));
    }
    std::sort(speeds.begin(), speeds.end());
    const size_t middle = speeds.size() / 2;
    const double median = speeds.size() % 2 == 1 ? speeds[middle] : (speeds[middle - 1] + speeds[middle]) / 2;
    std::printf("goal: sampled, the program of %s keeps at least %.0f %% of its unsampled speed; median of %zu "
                "interleaved pairs%s %.1f %% (each pair, in %%:%s): %s\n",
                name.c_str(), kSpeedGoal * 100, speeds.size(), raised ? " at a raised priority" : "", median * 100,
                figures.c_str(), median >= kSpeedGoal ? "met" : "NOT MET");
    std::fflush(stdout);
}

void BM_SampledLoop(benchmark::State& state)
{
    const LoopFixture fixture{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    const std::string tool = SampleToolPath();
    if (::access(tool.c_str(), X_OK) != 0) {
        state.SkipWithError("no sampling tool beside the benchmarks");
        return;
    }
    const std::string name = FixtureName(fixture);
    PairRecord& record = PairRecords()[name];
    if (!record.failure.empty()) {
        state.SkipWithError(record.failure.c_str());
        return;
    }
    const RaisedPriority priority;
    for (auto _ : state) {
        const bool unsampledFirst = record.speeds.size() % 2 == 0;
        const double first = MeasureLoop(fixture, unsampledFirst ? std::string() : tool);
        const double second = MeasureLoop(fixture, unsampledFirst ? tool : std::string());
        const double unsampled = unsampledFirst ? first : second;
        const double sampled = unsampledFirst ? second : first;
        if (unsampled <= 0 || sampled <= 0) {
            record.failure = "the sampling tool could not trace the loop";
            std::printf("goal: sampled, the program of %s keeps at least %.0f %% of its unsampled speed: not "
                        "measured, %s\n",
                        name.c_str(), kSpeedGoal * 100, record.failure.c_str());
            state.SkipWithError(record.failure.c_str());
            return;
        }
        // The time is the sampled loop's; the counter is the pair's speed.
        state.SetIterationTime(sampled);
        state.counters["speed"] = unsampled / sampled;
        record.speeds.push_back(unsampled / sampled);
    }
    if (record.speeds.size() == static_cast<size_t>(kPairs)) {
        PrintVerdict(name, record.speeds, priority.Raised());
    }
}
// clang-format off
BENCHMARK(BM_SampledLoop)
    ->ArgNames({"busy", "idle"})
    ->Args({1, 0})
    ->Args({1, 100})
    ->Args({4, 200})
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(kPairs)->ReportAggregatesOnly(true);
// clang-format on

} // namespace
