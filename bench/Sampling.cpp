// A 4 MiB saved sample report read through the report reader's thread,
// against QFile::readAll and a UTF-8 decode of the same file; and the cost of
// the sampling tool to the process it samples: a child counting loop
// iterations runs a fixed count while sampled at the default interval,
// against the same count unsampled.
#include "sampling/SampleReportReadThreadBVK.h"
#include "support/BenchRatio.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A report-like text of exactly 4 MiB.
const QString& ReportFile()
{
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
BENCHMARK(BM_ReportReader)->Unit(benchmark::kMillisecond)->UseRealTime();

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
BENCHMARK(BM_ReadAllFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

VANTREL_RATIO(BM_ReportReader, BM_ReadAllFloor, 1.5);

// A child that counts a fixed number of loop iterations and exits.
constexpr unsigned long long kLoopCount = 600000000ULL;

[[gnu::noinline]] void CountLoopIterations()
{
    volatile unsigned long long counter = 0;
    for (unsigned long long i = 0; i < kLoopCount; ++i) {
        counter = counter + 1;
    }
}

pid_t StartCounter()
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        CountLoopIterations();
        ::_exit(0);
    }
    return pid;
}

std::string SampleToolPath()
{
    return (QCoreApplication::applicationDirPath() + QStringLiteral("/../src/vantrel-sample")).toStdString();
}

void BM_LoopSampled(benchmark::State& state)
{
    const std::string tool = SampleToolPath();
    if (::access(tool.c_str(), X_OK) != 0) {
        state.SkipWithError("no sampling tool beside the benchmarks");
        return;
    }
    for (auto _ : state) {
        const pid_t child = StartCounter();
        const std::string pid = std::to_string(child);
        const std::string devnull = "/dev/null";
        char* argv[] = {const_cast<char*>(tool.c_str()),
                        const_cast<char*>(pid.c_str()),
                        const_cast<char*>("30"),
                        const_cast<char*>("10"),
                        const_cast<char*>("-file"),
                        const_cast<char*>(devnull.c_str()),
                        nullptr};
        pid_t sampler = 0;
        ::posix_spawn(&sampler, tool.c_str(), nullptr, nullptr, argv, environ);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A tool that already gave up (tracing refused) sampled nothing.
        if (::waitpid(sampler, &status, WNOHANG) == sampler && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            state.SkipWithError("the sampling tool could not trace the loop");
            return;
        }
        ::kill(sampler, SIGTERM);
        ::waitpid(sampler, &status, 0);
    }
}
BENCHMARK(BM_LoopSampled)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_LoopAlone(benchmark::State& state)
{
    for (auto _ : state) {
        const pid_t child = StartCounter();
        int status = 0;
        ::waitpid(child, &status, 0);
    }
}
BENCHMARK(BM_LoopAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// At least 80 % of the unsampled speed: at most 1.25 times the time.
VANTREL_RATIO(BM_LoopSampled, BM_LoopAlone, 1.25);

} // namespace
