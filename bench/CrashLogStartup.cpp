// The start-up check of the program's native crash logs, as every start runs
// it for two weeks after a crash: with 100,000 logs in the folder, against
// only listing their names, and with one log of almost 8 MiB, against the
// check of an empty folder; each newest log already imported. The heap the
// check still holds afterwards is counted too.
#include "core/CorePreferences.h"
#include "core/CorePreferencesTesting.h"
#include "diagnostics/BugReporter.h"
#include "diagnostics/BugReporterTesting.h"
#include "diagnostics/NativeCrashImport.h"
#include "platform/linux/InodeFileBookmarks.h"
#include "platform/linux/LinuxNativeCrashLogs.h"
#include "platform/sim/SimPreferenceDomain.h"
#include "support/BenchRatio.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <map>

namespace {

constexpr int kManyLogs = 100000;

struct LogFolders {
    QTemporaryDir Root;
    // The receipt each folder's newest log left when it was imported.
    std::map<QString, QString> Receipts;
};

QString LogName(int n)
{
    return QStringLiteral("Vantrel-2026-12-%1-101010-42.crash").arg(n, 6, 10, QLatin1Char('0'));
}

void UseFolder(const QString& state)
{
    Platform::ServiceSlot<Platform::NativeCrashLogs>::Install(
        std::make_unique<Platform::Linux::LinuxNativeCrashLogs>(QStringLiteral("Vantrel"), state));
}

LogFolders& Folders()
{
    static LogFolders* folders = [] {
        auto* made = new LogFolders;
        qputenv("XDG_DATA_HOME", QFile::encodeName(made->Root.filePath(QStringLiteral("data"))));
        Platform::ServiceSlot<Platform::PreferenceDomain>::Install(
            std::make_unique<Platform::Sim::SimPreferenceDomain>());
        Platform::ServiceSlot<Platform::FileBookmarks>::Install(
            std::make_unique<Platform::Linux::InodeFileBookmarks>());
        CorePreferencesTesting::Reset();
        CorePreferences::Load();
        BugReporterTesting::RecordFormOpeners([](const QString&, const QString&) {});

        for (const char* name : {"none", "many", "large"}) {
            QDir().mkpath(made->Root.filePath(QString::fromLatin1(name) + QStringLiteral("/DiagnosticReports")));
        }
        // Empty logs cost no disk blocks; the newest holds a crash.
        const QString many = made->Root.filePath(QStringLiteral("many/DiagnosticReports/"));
        for (int n = 0; n < kManyLogs; ++n) {
            QFile log(many + LogName(n));
            log.open(QIODevice::WriteOnly);
            if (n == kManyLogs - 1) {
                log.write("Signal: SIGSEGV (11)\nCall stack:\n");
            }
        }
        QFile large(made->Root.filePath(QStringLiteral("large/DiagnosticReports/")) + LogName(1));
        large.open(QIODevice::WriteOnly);
        large.write(QByteArray(NativeCrashImport::kMaxLogBytes - 1024, 'x'));
        large.close();

        for (const char* name : {"many", "large"}) {
            const QString state = made->Root.filePath(QString::fromLatin1(name));
            UseFolder(state);
            BugReporter::CrashLogCheck();
            made->Receipts[state] = CorePreferences::GetPrefsStrValue(PreferenceKeys::LastNativeCrashImportToken);
        }
        return made;
    }();
    return *folders;
}

// What the heap holds for the program now.
double HeapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd);
}

void CheckAtStart(benchmark::State& state, const char* folder)
{
    LogFolders& folders = Folders();
    const QString path = folders.Root.filePath(QString::fromLatin1(folder));
    UseFolder(path);
    const QString receipt = folders.Receipts[path];
    const double before = HeapInUse();
    for (auto _ : state) {
        state.PauseTiming();
        CorePreferences::SetPrefsValue(PreferenceKeys::LastNativeCrashImportToken, receipt);
        state.ResumeTiming();
        BugReporter::CrashLogCheck();
    }
    state.counters["heap_held_after_kB"] = (HeapInUse() - before) / 1024.0;
}

void BM_StartWithoutLogs(benchmark::State& state)
{
    CheckAtStart(state, "none");
}
void BM_StartWith100000Logs(benchmark::State& state)
{
    CheckAtStart(state, "many");
}
void BM_StartWithAnAlmost8MiBLog(benchmark::State& state)
{
    CheckAtStart(state, "large");
}

void Repeated(benchmark::internal::Benchmark* bench)
{
    bench->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
}

// The floor of a start with many logs: only listing the names of the folder.
void BM_ListTheNamesOf100000Logs(benchmark::State& state)
{
    const QString folder = Folders().Root.filePath(QStringLiteral("many/DiagnosticReports"));
    for (auto _ : state) {
        qsizetype names = 0;
        QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (entries.hasNext()) {
            entries.next();
            names += entries.fileName().size();
        }
        benchmark::DoNotOptimize(names);
    }
}

BENCHMARK(BM_StartWithoutLogs)->Apply(Repeated);
BENCHMARK(BM_StartWith100000Logs)->Apply(Repeated);
BENCHMARK(BM_ListTheNamesOf100000Logs)->Apply(Repeated);
BENCHMARK(BM_StartWithAnAlmost8MiBLog)->Apply(Repeated);

// Many logs cost little more than listing their names: only the newest few
// hundred are looked at. A large log already imported costs no more than an
// empty folder, give or take reading its first kilobytes.
VANTREL_RATIO(BM_StartWith100000Logs, BM_ListTheNamesOf100000Logs, 2.0);
VANTREL_RATIO(BM_StartWithAnAlmost8MiBLog, BM_StartWithoutLogs, 5.0);

} // namespace
