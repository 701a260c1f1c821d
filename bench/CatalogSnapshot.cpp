// The catalogue's snapshot, built at every opening of the menu, for 200
// pins, 100 exclusions and 100 running applications on real desktop entries,
// against copying as many entries as it handles.
#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogState.h"
#include "platform/sim/SimWorkspace.h"
#include "support/BenchRatio.h"
#include "support/DesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Both benchmarks share one catalogue and one simulated workspace, which Prepare builds on its
// first call and keeps for the rest of the run. Whichever benchmark comes first pays for that
// outside its timed loop. The yardstick is kPins + kExclusions + kRunning = 400 entry copies.
constexpr int kPins = 200;
constexpr int kExclusions = 100;
// Prepare does not read this count; its condition for what runs has to add up to it: 40 + 30 + 30.
constexpr int kRunning = 100;

struct Desktop {
    QTemporaryDir Folder;
    Platform::Sim::SimWorkspace* Workspace = nullptr;
};

// 200 pinned applications, 100 excluded ones and 30 others; 40 of the pins,
// 30 of the excluded and 30 others run.
Desktop& Prepare()
{
    static Desktop* desktop = [] {
        auto* made = new Desktop;
        const QString folder = made->Folder.path() + QStringLiteral("/applications");
        Bench::UseDesktopDataFolder(made->Folder.path());
        auto workspace = std::make_unique<Platform::Sim::SimWorkspace>();
        // Taken before the move, which empties the unique_ptr. The service slot owns the workspace
        // afterwards; this pointer only borrows it.
        made->Workspace = workspace.get();
        Platform::ServiceSlot<Platform::Workspace>::Install(std::move(workspace));

        ApplicationCatalog::Load();
        ApplicationCatalogState& state = ApplicationCatalog::State();
        qint64 pid = 1000;
        for (int i = 0; i < kPins + kExclusions + 30; ++i) {
            const QString path = Bench::WriteDesktopEntry(folder, i);
            if (i < kPins) {
                state.mPins.append(Bench::DesktopEntryRecord(path, i, false));
            } else if (i < kPins + kExclusions) {
                state.mExclusions.append(Bench::DesktopEntryRecord(path, i, true));
            }
            // Indexes 0 to 39, 200 to 229 and 300 to 329 run, which gives 100 processes with pids
            // 1000 to 1099.
            const bool runs = i < 40 || (i >= kPins && i < kPins + 30) || i >= kPins + kExclusions;
            if (runs) {
                made->Workspace->AddApplication(pid++, path, QStringLiteral("org.example.App%1.desktop").arg(i),
                                                QStringLiteral("Application %1").arg(i));
            }
        }
        return made;
    }();
    return *desktop;
}

void BM_Snapshot(benchmark::State& state)
{
    Prepare();
    ApplicationCatalog::Snapshot(false); // learns what resolution finds
    for (auto _ : state) {
        benchmark::DoNotOptimize(ApplicationCatalog::Snapshot(false));
    }
}

void BM_CopyEntries(benchmark::State& state)
{
    Prepare();
    ApplicationEntryList rows = ApplicationCatalog::Snapshot(true);
    // Pads with copies of the first entry, so the snapshot must hold at least one row; the resize
    // below cuts a longer list to the same 400.
    while (rows.size() < kPins + kExclusions + kRunning) {
        rows.append(rows.first()->Copy());
    }
    rows.resize(kPins + kExclusions + kRunning);
    for (auto _ : state) {
        ApplicationEntryList copies;
        copies.reserve(rows.size());
        for (const ApplicationEntryRef& row : rows) {
            copies.append(row->Copy());
        }
        benchmark::DoNotOptimize(copies);
    }
}

} // namespace

BENCHMARK(BM_Snapshot);
BENCHMARK(BM_CopyEntries);
VANTREL_RATIO(BM_Snapshot, BM_CopyEntries, 10.0);
