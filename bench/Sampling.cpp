// A 4 MiB saved sample report read through the report reader's thread,
// against QFile::readAll and a UTF-8 decode of the same file; and the cost of
// the sampling tool to the process it samples: the speed of a child counting
// loop iterations while the tool samples it at the default interval, against
// its speed unsampled.
#include "sampling/SampleReportReadThreadBVK.h"
#include "support/BenchRatio.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <csignal>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <malloc.h>
#include <spawn.h>
#include <sys/mman.h>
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
        while (text.size() + line.size() <= SampleReportReadThreadBVK::kCap) {
            text.append(line);
        }
        text.append(QByteArray(SampleReportReadThreadBVK::kCap - text.size(), 'x'));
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
    bench->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

void BM_ReportReader(benchmark::State& state)
{
    const QString path = ReportFile();
    // The file must pass the reader's checks, or the figure means nothing.
    const QVariantMap result = SampleReportReadThreadBVK::ReadReport(path, [] { return false; });
    if (result.value(QStringLiteral("reportData")).toString().isEmpty()) {
        state.SkipWithError("the report was refused");
        return;
    }
    for (auto _ : state) {
        SampleReportReadThreadBVK reader(1, nullptr, path);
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

// A child counting loop iterations into a page it shares with the bench,
// until it is killed.
struct LoopCounter {
    pid_t pid = -1;
    std::atomic<unsigned long long>* count = nullptr;
};

[[gnu::noinline]] void CountLoopIterations(std::atomic<unsigned long long>* count)
{
    for (;;) {
        count->store(count->load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
}

LoopCounter StartCounter()
{
    void* page = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) {
        return {};
    }
    LoopCounter counter;
    counter.count = new (page) std::atomic<unsigned long long>(0);
    counter.pid = ::fork();
    if (counter.pid == 0) {
        CountLoopIterations(counter.count);
    }
    return counter;
}

void StopCounter(LoopCounter& counter)
{
    if (counter.pid > 0) {
        ::kill(counter.pid, SIGKILL);
        int status = 0;
        ::waitpid(counter.pid, &status, 0);
    }
    if (counter.count != nullptr) {
        ::munmap(counter.count, 4096);
    }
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
    return {counter.count->load(std::memory_order_relaxed), std::chrono::steady_clock::now()};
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

// The figures of the unsampled loop, measured in turns with the sampled one
// so that both meet the same load of the machine.
std::vector<double>& UnsampledFigures()
{
    static std::vector<double> figures;
    return figures;
}

constexpr auto kSampleStretch = std::chrono::seconds(3);

// The loop's seconds per billion iterations over one stretch; with a tool
// path, over the tool's whole run from its start to its end, so reading the
// target's files and the first halts count too. Negative when the tool failed.
double MeasureLoop(const std::string& tool)
{
    LoopCounter counter = StartCounter();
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

// One pair of stretches per repetition; the ratio is taken between medians.
void RepeatedLoop(benchmark::internal::Benchmark* bench)
{
    bench->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
}

void BM_LoopSampled(benchmark::State& state)
{
    const std::string tool = SampleToolPath();
    if (::access(tool.c_str(), X_OK) != 0) {
        state.SkipWithError("no sampling tool beside the benchmarks");
        return;
    }
    for (auto _ : state) {
        const double unsampled = MeasureLoop(std::string());
        const double sampled = MeasureLoop(tool);
        if (unsampled < 0 || sampled < 0) {
            state.SkipWithError("the sampling tool could not trace the loop");
            return;
        }
        state.SetIterationTime(sampled);
        UnsampledFigures().push_back(unsampled);
    }
}
BENCHMARK(BM_LoopSampled)->Apply(RepeatedLoop);

// Reports the unsampled figures taken in turns with the sampled runs.
void BM_LoopUnsampled(benchmark::State& state)
{
    static size_t next = 0;
    for (auto _ : state) {
        if (next >= UnsampledFigures().size()) {
            state.SkipWithError("the sampled loop did not run");
            return;
        }
        state.SetIterationTime(UnsampledFigures()[next++]);
    }
}
BENCHMARK(BM_LoopUnsampled)->Apply(RepeatedLoop);

// At least 80 % of the unsampled speed: at most 1.25 times the time.
VANTREL_RATIO(BM_LoopSampled, BM_LoopUnsampled, 1.25);

} // namespace
