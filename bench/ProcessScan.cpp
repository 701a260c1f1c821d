// One full scan of the process table (every process, every field the
// catalogue keeps) and the resource monitor's pass, against a reader that
// only reads /proc/PID/stat, and against ps run to completion.
#include "platform/linux/ProcfsProcessTable.h"
#include "processes/ProcessScanThreadBVK.h"
#include "support/BenchRatio.h"

#include <QProcess>

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Warmed up and repeated; the ratios are taken between medians, which a
// burst of load on a shared machine moves far less than one run.
void RepeatedScan(benchmark::internal::Benchmark* bench)
{
    bench->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.2)->Repetitions(9)->ReportAggregatesOnly(true);
}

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
BENCHMARK(BM_FullScan)->Apply(RepeatedScan);

// The resource monitor's pass with the program in the tray and alerts on
// for background processes: every process is looked at, the user's own are
// kept; known processes are read from their stat file alone.
void BM_MonitorPass(benchmark::State& state)
{
    InstallTable();
    size_t rows = 0;
    for (auto _ : state) {
        ProcessScanThreadBVK scan(1, false, true, {});
        const ProcessScanResult result = scan.RunPass();
        rows = static_cast<size_t>(result.rows.size());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["processes"] = static_cast<double>(rows);
}
BENCHMARK(BM_MonitorPass)->Apply(RepeatedScan);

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
BENCHMARK(BM_StatFloor)->Apply(RepeatedScan);

// The system calls a scan makes, and nothing else: the process list read
// again through one directory descriptor; per process new to the scan its
// folder and stat file opened and kept, the folder's owner, the executable
// link before and after its stat and status files; per known process its
// stat file and the owner of its folder, on the descriptors kept; the
// descriptors of processes that have ended closed.
void BM_ScanSyscallFloor(benchmark::State& state)
{
    struct Kept {
        int folder = -1;
        int stat = -1;
        bool used = false;
    };
    std::map<long, Kept> kept;
    const int root = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    alignas(8) char entries[32768];
    char statBuffer[2048];
    std::vector<char> statusBuffer(4096);
    char link[4096];
    for (auto _ : state) {
        ::lseek(root, 0, SEEK_SET);
        for (;;) {
            const long count = ::syscall(SYS_getdents64, root, entries, sizeof(entries));
            if (count <= 0) {
                break;
            }
            for (long offset = 0; offset < count;) {
                const auto* entry = reinterpret_cast<const dirent64*>(entries + offset);
                offset += entry->d_reclen;
                if (entry->d_name[0] < '1' || entry->d_name[0] > '9') {
                    continue;
                }
                Kept& handle = kept[std::strtol(entry->d_name, nullptr, 10)];
                handle.used = true;
                struct stat facts {};
                if (handle.folder < 0) {
                    handle.folder = ::openat(root, entry->d_name, O_PATH | O_DIRECTORY | O_CLOEXEC);
                    handle.stat = ::openat(handle.folder, "stat", O_RDONLY | O_CLOEXEC);
                    benchmark::DoNotOptimize(::fstat(handle.folder, &facts));
                    benchmark::DoNotOptimize(::readlinkat(handle.folder, "exe", link, sizeof(link)));
                    benchmark::DoNotOptimize(::pread(handle.stat, statBuffer, sizeof(statBuffer), 0));
                    const int status = ::openat(handle.folder, "status", O_RDONLY | O_CLOEXEC);
                    if (status >= 0) {
                        benchmark::DoNotOptimize(::pread(status, statusBuffer.data(), statusBuffer.size(), 0));
                        ::close(status);
                    }
                    benchmark::DoNotOptimize(::readlinkat(handle.folder, "exe", link, sizeof(link)));
                    continue;
                }
                benchmark::DoNotOptimize(::pread(handle.stat, statBuffer, sizeof(statBuffer), 0));
                benchmark::DoNotOptimize(::fstat(handle.folder, &facts));
            }
        }
        for (auto it = kept.begin(); it != kept.end();) {
            if (it->second.used) {
                it->second.used = false;
                ++it;
                continue;
            }
            for (const int fd : {it->second.stat, it->second.folder}) {
                if (fd >= 0) {
                    ::close(fd);
                }
            }
            it = kept.erase(it);
        }
    }
    for (const auto& [pid, handle] : kept) {
        for (const int fd : {handle.stat, handle.folder}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    ::close(root);
}
BENCHMARK(BM_ScanSyscallFloor)->Apply(RepeatedScan);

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
VANTREL_RATIO(BM_MonitorPass, BM_StatFloor, 1.5);
// The same scan against ps; one work can have only one ratio macro.
static const bool psRatioRegistered = Bench::AddRatio("BM_FullScan", "BM_Ps", 0.5);
// And against the bare system calls it makes.
static const bool syscallRatioRegistered = Bench::AddRatio("BM_FullScan", "BM_ScanSyscallFloor", 1.25);
