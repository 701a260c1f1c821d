// One full scan of the process table (every process, every field the
// catalogue keeps) against a reader that only reads /proc/PID/stat, and
// against ps run to completion.
#include "platform/linux/ProcfsProcessTable.h"
#include "processes/ProcessScanThreadBVK.h"
#include "support/BenchRatio.h"

#include <QProcess>

#include <cstdlib>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

void InstallTable()
{
    if (!Platform::ServiceSlot<Platform::ProcessTable>::IsInstalled()) {
        Platform::ServiceSlot<Platform::ProcessTable>::Install(std::make_unique<Platform::Linux::ProcfsProcessTable>());
    }
}

// The scan as the Processes window has it every two seconds: the process
// handles of the previous pass are kept.
void BM_FullScan(benchmark::State& state)
{
    InstallTable();
    size_t rows = 0;
    for (auto _ : state) {
        ProcessScanThreadBVK scan(1, true, false, {});
        const ProcessScanResult result = scan.RunPass();
        rows = static_cast<size_t>(result.rows.size());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["processes"] = static_cast<double>(rows);
}
BENCHMARK(BM_FullScan)->Unit(benchmark::kMicrosecond);

// The first scan after the window opens: every handle opened afresh.
void BM_FullScanCold(benchmark::State& state)
{
    for (auto _ : state) {
        auto previous = Platform::ServiceSlot<Platform::ProcessTable>::Install(
            std::make_unique<Platform::Linux::ProcfsProcessTable>());
        ProcessScanThreadBVK scan(1, true, false, {});
        benchmark::DoNotOptimize(scan.RunPass().rows.size());
    }
}
BENCHMARK(BM_FullScanCold)->Unit(benchmark::kMicrosecond);

void BM_StatFloor(benchmark::State& state)
{
    char buffer[4096];
    for (auto _ : state) {
        DIR* proc = ::opendir("/proc");
        while (dirent* entry = ::readdir(proc)) {
            if (entry->d_name[0] < '1' || entry->d_name[0] > '9') {
                continue;
            }
            // Room for any name a directory entry can have.
            char path[sizeof("/proc//stat") + sizeof(entry->d_name)];
            std::snprintf(path, sizeof(path), "/proc/%s/stat", entry->d_name);
            const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                benchmark::DoNotOptimize(::read(fd, buffer, sizeof(buffer)));
                ::close(fd);
            }
        }
        ::closedir(proc);
    }
}
BENCHMARK(BM_StatFloor)->Unit(benchmark::kMicrosecond);

void BM_Ps(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess ps;
        ps.start(QStringLiteral("ps"),
                 {QStringLiteral("-e"), QStringLiteral("-o"), QStringLiteral("pid,ppid,user,rss,time,comm")});
        ps.waitForFinished(30000);
        benchmark::DoNotOptimize(ps.readAllStandardOutput().size());
    }
}
BENCHMARK(BM_Ps)->Unit(benchmark::kMicrosecond);

} // namespace

VANTREL_RATIO(BM_FullScan, BM_StatFloor, 1.5);
// The same scan against ps; one work can have only one ratio macro.
static const bool psRatioRegistered = Bench::AddRatio("BM_FullScan", "BM_Ps", 0.5);
