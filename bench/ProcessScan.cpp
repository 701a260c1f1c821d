// One full scan of the process table (every process, every field the
// catalogue keeps) and the resource monitor's pass, against a reader that
// only reads /proc/PID/stat, and against ps run to completion.
//
// Run plainly, it scans the live machine. Run as the first process of a PID
// namespace of its own (as root: unshare --pid --fork --mount-proc
// bench_ProcessScan), it fills the namespace with sleeping processes to
// exactly 300, 1,000, 3,000 and 10,000 processes, itself included, and shows
// how the scan and its floors grow with the count and what a process costs
// at 10,000 beside 3,000. Each figure carries the load of the machine when
// it was taken.
#include "platform/linux/ProcfsProcessTable.h"
#include "processes/ProcessScanPass.h"
#include "support/BenchRatio.h"

#include <QProcess>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const std::vector<long> kCounts = {300, 1000, 3000, 10000};

// The load average of the last minute, beside each figure: other work on the
// machine moves them.
double LoadAverage()
{
    double load = -1;
    if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1) {
            load = -1;
        }
        std::fclose(file);
    }
    return load;
}

// The first process of a PID namespace whose /proc shows that namespace.
bool InOwnNamespace()
{
    char self[16] = {};
    return ::getpid() == 1 && ::readlink("/proc/self", self, sizeof(self) - 1) == 1 && self[0] == '1';
}

int CountProcesses()
{
    int count = 0;
    if (DIR* proc = ::opendir("/proc")) {
        while (const dirent* entry = ::readdir(proc)) {
            count += entry->d_name[0] >= '1' && entry->d_name[0] <= '9' ? 1 : 0;
        }
        ::closedir(proc);
    }
    return count;
}

// Starts or ends sleeping children until the namespace holds exactly that
// many processes; false, with the reason in the state, when it cannot.
bool FillNamespace(benchmark::State& state)
{
    static std::vector<pid_t> sleepers;
    const auto wanted = static_cast<size_t>(state.range(0));
    // This process is one of them. All are killed before any is reaped: the
    // exits then run side by side.
    for (size_t index = wanted > 0 ? wanted - 1 : 0; index < sleepers.size(); ++index) {
        ::kill(sleepers[index], SIGKILL);
    }
    while (sleepers.size() + 1 > wanted) {
        ::waitpid(sleepers.back(), nullptr, 0);
        sleepers.pop_back();
    }
    while (sleepers.size() + 1 < wanted) {
        char name[] = "sleep";
        char endless[] = "infinity";
        char* arguments[] = {name, endless, nullptr};
        pid_t child = -1;
        const int error = ::posix_spawnp(&child, name, nullptr, nullptr, arguments, environ);
        if (error != 0) {
            state.SkipWithError((std::string("a sleeper could not start: ") + std::strerror(error)).c_str());
            return false;
        }
        sleepers.push_back(child);
    }
    // Nothing else ends up here but children this process reaps.
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {}
    const int counted = CountProcesses();
    if (counted != static_cast<int>(wanted)) {
        state.SkipWithError(
            ("the namespace holds " + std::to_string(counted) + " processes, not " + std::to_string(wanted)).c_str());
        return false;
    }
    return true;
}

// Warmed up and repeated; the ratios are taken between medians, which a
// burst of load on a shared machine moves far less than one run. At 200
// processes a pass is about a millisecond, and the repetitions of one run
// differ by a tenth or more: the median of fifteen still moved across the
// goal between runs.
void RepeatedScan(benchmark::internal::Benchmark* bench)
{
    bench->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.2)->Repetitions(31)->ReportAggregatesOnly(true);
}

void InstallTable()
{
    if (!Platform::ServiceSlot<Platform::ProcessTable>::IsInstalled()) {
        Platform::ServiceSlot<Platform::ProcessTable>::Install(std::make_unique<Platform::Linux::ProcfsProcessTable>());
    }
}

// Closes what the scan keeps open, so that the syscall floor has the
// descriptors it keeps within the open-file limit; the scan's next run reads
// every process anew before its timing.
void ReleaseTable()
{
    if (Platform::ServiceSlot<Platform::ProcessTable>::IsInstalled()) {
        const auto released = Platform::ServiceSlot<Platform::ProcessTable>::Install(
            std::make_unique<Platform::Linux::ProcfsProcessTable>());
    }
}

// The scan as the Processes window has it every two seconds: the process
// handles of the previous pass are kept. One pass ahead of the timing reads
// the processes started since the last repetition.
void FullScan(benchmark::State& state)
{
    InstallTable();
    size_t rows = 0;
    ProcessScanPass(1, true, false, {}).RunPass();
    for (auto _ : state) {
        ProcessScanPass scan(1, true, false, {});
        const ProcessScanResult result = scan.RunPass();
        rows = static_cast<size_t>(result.rows.size());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["processes"] = static_cast<double>(rows);
}

// The resource monitor's pass with the program in the tray and alerts on
// for background processes: every process is looked at, the user's own are
// kept; known processes are read from their stat file alone.
void MonitorPass(benchmark::State& state)
{
    InstallTable();
    size_t rows = 0;
    ProcessScanPass(1, false, true, {}).RunPass();
    for (auto _ : state) {
        ProcessScanPass scan(1, false, true, {});
        const ProcessScanResult result = scan.RunPass();
        rows = static_cast<size_t>(result.rows.size());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["processes"] = static_cast<double>(rows);
}

// The first scan after the window opens: every handle opened afresh.
void FullScanCold(benchmark::State& state)
{
    for (auto _ : state) {
        auto previous = Platform::ServiceSlot<Platform::ProcessTable>::Install(
            std::make_unique<Platform::Linux::ProcfsProcessTable>());
        ProcessScanPass scan(1, true, false, {});
        benchmark::DoNotOptimize(scan.RunPass().rows.size());
    }
}

void StatFloor(benchmark::State& state)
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

// The system calls a scan makes, and nothing else: the process list read
// again through one directory descriptor; per process new to the scan its
// folder opened, its owner, the executable link before and after its stat
// and status files, the folder closed and the stat file kept; per known
// process its stat file on the descriptor kept and the owner of its folder
// by name; the descriptors of processes that have ended closed. One
// descriptor per process: two (a folder's and a stat file's) would not fit
// the open-file limit at 10,000 processes, and those that failed to open
// made the floor cheaper than any scan.
void ScanSyscallFloor(benchmark::State& state)
{
    struct Kept {
        int stat = -1;
        bool used = false;
    };
    std::map<long, Kept> kept;
    const int root = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    alignas(8) char entries[32768];
    char statBuffer[2048];
    std::vector<char> statusBuffer(4096);
    char link[4096];
    const auto pass = [&] {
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
                if (handle.stat < 0) {
                    const int folder = ::openat(root, entry->d_name, O_PATH | O_DIRECTORY | O_CLOEXEC);
                    handle.stat = ::openat(folder, "stat", O_RDONLY | O_CLOEXEC);
                    benchmark::DoNotOptimize(::fstat(folder, &facts));
                    benchmark::DoNotOptimize(::readlinkat(folder, "exe", link, sizeof(link)));
                    benchmark::DoNotOptimize(::pread(handle.stat, statBuffer, sizeof(statBuffer), 0));
                    const int status = ::openat(folder, "status", O_RDONLY | O_CLOEXEC);
                    if (status >= 0) {
                        benchmark::DoNotOptimize(::pread(status, statusBuffer.data(), statusBuffer.size(), 0));
                        ::close(status);
                    }
                    benchmark::DoNotOptimize(::readlinkat(folder, "exe", link, sizeof(link)));
                    if (folder >= 0) {
                        ::close(folder);
                    }
                    continue;
                }
                benchmark::DoNotOptimize(::pread(handle.stat, statBuffer, sizeof(statBuffer), 0));
                benchmark::DoNotOptimize(::fstatat(root, entry->d_name, &facts, 0));
            }
        }
        for (auto it = kept.begin(); it != kept.end();) {
            if (it->second.used) {
                it->second.used = false;
                ++it;
                continue;
            }
            if (it->second.stat >= 0) {
                ::close(it->second.stat);
            }
            it = kept.erase(it);
        }
    };
    // As the scan, warmed by one pass that reads the processes new to it.
    pass();
    for (auto _ : state) {
        pass();
    }
    for (const auto& [pid, handle] : kept) {
        if (handle.stat >= 0) {
            ::close(handle.stat);
        }
    }
    ::close(root);
}

void Ps(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess ps;
        ps.start(QStringLiteral("ps"),
                 {QStringLiteral("-e"), QStringLiteral("-o"), QStringLiteral("pid,ppid,user,rss,time,comm")});
        ps.waitForFinished(30000);
        benchmark::DoNotOptimize(ps.readAllStandardOutput().size());
    }
}
// Runs a work and notes the load of the machine beside its figure.
template <void (*Work)(benchmark::State&)>
void WithLoad(benchmark::State& state)
{
    Work(state);
    state.counters["load"] = LoadAverage();
}

// The live machine, or exact counts in a namespace of this program's own.
const bool gRegistered = [] {
    using Work = void (*)(benchmark::State&);
    if (!InOwnNamespace()) {
        benchmark::RegisterBenchmark("BM_FullScan", &WithLoad<FullScan>)->Apply(RepeatedScan);
        benchmark::RegisterBenchmark("BM_MonitorPass", &WithLoad<MonitorPass>)->Apply(RepeatedScan);
        benchmark::RegisterBenchmark("BM_FullScanCold", &WithLoad<FullScanCold>)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_StatFloor", &WithLoad<StatFloor>)->Apply(RepeatedScan);
        benchmark::RegisterBenchmark("BM_ScanSyscallFloor", &WithLoad<ScanSyscallFloor>)->Apply(RepeatedScan);
        benchmark::RegisterBenchmark("BM_Ps", &WithLoad<Ps>)->Unit(benchmark::kMicrosecond);
        Bench::AddRatio("BM_FullScan", "BM_StatFloor", 1.5);
        Bench::AddRatio("BM_MonitorPass", "BM_StatFloor", 1.5);
        Bench::AddRatio("BM_FullScan", "BM_Ps", 0.5);
        Bench::AddRatio("BM_FullScan", "BM_ScanSyscallFloor", 1.25);
        return true;
    }
    // Filling the namespace to another count takes seconds, so the counts
    // come one after another; at each count the works take turns, each
    // registered once per round (a run of its own, the median taken over
    // the rounds), in an order that rotates from round to round.
    // scripts/bench turns off the shuffle of every run, which would fill the
    // namespace anew for nearly every run.
    const std::pair<const char*, Work> works[] = {{"BM_FullScanAt", &FullScan},
                                                  {"BM_MonitorPassAt", &MonitorPass},
                                                  {"BM_StatFloorAt", &StatFloor},
                                                  {"BM_ScanSyscallFloorAt", &ScanSyscallFloor}};
    constexpr int kRounds = 31;
    constexpr int kWorks = static_cast<int>(std::size(works));
    for (const long count : kCounts) {
        for (int round = 0; round < kRounds; ++round) {
            for (int turn = 0; turn < kWorks; ++turn) {
                const auto& [name, work] = works[(round + turn) % kWorks];
                benchmark::RegisterBenchmark(name,
                                             [work = work](benchmark::State& state) {
                                                 if (work == &ScanSyscallFloor) {
                                                     ReleaseTable();
                                                 }
                                                 if (FillNamespace(state)) {
                                                     work(state);
                                                 }
                                                 state.counters["load"] = LoadAverage();
                                             })
                    ->Arg(count)
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
    for (const long count : kCounts) {
        std::string at = "/";
        at += std::to_string(count);
        Bench::AddRatio(std::string("BM_FullScanAt").append(at), std::string("BM_StatFloorAt").append(at), 1.5);
        Bench::AddRatio(std::string("BM_MonitorPassAt").append(at), std::string("BM_StatFloorAt").append(at), 1.5);
        Bench::AddRatio(std::string("BM_FullScanAt").append(at), std::string("BM_ScanSyscallFloorAt").append(at), 1.25);
    }
    // The ratios at each count are the goals; the growth is shown beside the
    // floor's, and a process may cost at most 1.3 times as much at 10,000
    // processes as at 3,000.
    Bench::AddGrowth("BM_FullScanAt", "BM_StatFloorAt", kCounts, 0);
    Bench::AddGrowth("BM_MonitorPassAt", "BM_StatFloorAt", kCounts, 0);
    for (const char* name : {"BM_FullScanAt", "BM_MonitorPassAt", "BM_StatFloorAt", "BM_ScanSyscallFloorAt"}) {
        Bench::AddCostPerItem(name, 3000, 10000, name == std::string("BM_FullScanAt") ? 1.3 : 0);
    }
    return true;
}();

} // namespace
