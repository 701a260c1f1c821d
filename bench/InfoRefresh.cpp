// One tick of the Info window's state timer on a running application with a
// real desktop entry, among 100 running applications, against reading that
// entry once through the bundle inspector.
#include "catalog/ApplicationEntry.h"
#include "platform/Backends.h"
#include "platform/linux/DesktopEntryBundleInspector.h"
#include "platform/linux/ProcfsProcessTable.h"
#include "platform/sim/SimWorkspace.h"
#include "programwindows/info/ApplicationInfoWindow.h"
#include "support/BenchRatio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// The benchmarks share one shown window and the entry it follows, both prepared once. The tick is
// called directly instead of waiting for the timer, so its interval does not enter the time. Index
// 0 ties the parts together: its file, its running application and the window's entry all describe
// the same program.
constexpr int kRunningApplications = 100;

struct InfoDesktop {
    QTemporaryDir Folder;
    QString Entry;
    ApplicationInfoWindow* Window = nullptr;
};

InfoDesktop& PrepareInfo()
{
    static InfoDesktop* desktop = [] {
        auto* made = new InfoDesktop;
        const QString folder = made->Folder.path() + QStringLiteral("/applications");
        QDir().mkpath(folder);
        qputenv("XDG_DATA_HOME", QFile::encodeName(made->Folder.path()));
        // This names a folder that is not created here, so the machine's own installed
        // applications stay out of the XDG search path.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(made->Folder.path() + QStringLiteral("/none")));
        // Every service simulated, then the real desktop entries and /proc.
        Platform::InstallSimulatedBackends();
        Platform::ServiceSlot<Platform::BundleInspector>::Install(
            std::make_unique<Platform::Linux::DesktopEntryBundleInspector>());
        Platform::ServiceSlot<Platform::ProcessTable>::Install(std::make_unique<Platform::Linux::ProcfsProcessTable>());
        auto workspace = std::make_unique<Platform::Sim::SimWorkspace>();
        // Kept because the move below hands ownership to the service slot and empties the
        // unique_ptr, while applications are still to be added.
        Platform::Sim::SimWorkspace* running = workspace.get();
        Platform::ServiceSlot<Platform::Workspace>::Install(std::move(workspace));

        for (int i = 0; i < kRunningApplications; ++i) {
            const QString id = QStringLiteral("org.example.Info%1.desktop").arg(i);
            QFile file(folder + QLatin1Char('/') + id);
            if (file.open(QIODevice::WriteOnly)) {
                // Both places marked %1 take the index: entry 5 is named "Info 5" and has version
                // 1.5.
                file.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Info %1\nExec=true\n"
                                          "X-AppVersion=1.%1\n")
                               .arg(i)
                               .toUtf8());
            }
            // Closing flushes the text, so the entry is complete on disk before it is registered
            // or its path resolved. The file name stays readable afterwards.
            file.close();
            // The shown one is this very process, so its details are real.
            const qint64 pid = i == 0 ? qint64(::getpid()) : 100000 + i;
            running->AddApplication(pid, file.fileName(), id, QStringLiteral("Info %1").arg(i));
            if (i == 0) {
                // The canonical path has symbolic links resolved and is empty for a file that does
                // not exist, so this has to follow the writing.
                made->Entry = QFileInfo(file.fileName()).canonicalFilePath();
            }
        }
        auto entry = std::make_shared<ApplicationEntry>();
        entry->Title = QStringLiteral("Info 0");
        entry->BundlePath = made->Entry;
        // Must stay equal to the identifier that index 0 was registered with above.
        entry->BundleIdentifier = QStringLiteral("org.example.Info0.desktop");
        made->Window = new ApplicationInfoWindow();
        made->Window->Configure(entry);
        made->Window->Show(QString(), true);
        return made;
    }();
    return *desktop;
}

void BM_InfoStateTick(benchmark::State& state)
{
    InfoDesktop& desktop = PrepareInfo();
    for (auto _ : state) {
        desktop.Window->StateTimerAction();
    }
    // A 0 here means the window had no current entry after the last tick, so the time would not be
    // that of following a running application.
    state.counters["followed"] = desktop.Window->CurrentEntry() ? 1 : 0;
}

void BM_ReadOneEntry(benchmark::State& state)
{
    InfoDesktop& desktop = PrepareInfo();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Platform::Bundles().Inspect(desktop.Entry));
    }
}

} // namespace

BENCHMARK(BM_InfoStateTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadOneEntry)->Unit(benchmark::kMicrosecond);
// With 100 applications running, a tick that read every one's entry would cost about 100 reads and
// miss this limit of ten.
VANTREL_RATIO(BM_InfoStateTick, BM_ReadOneEntry, 10.0);
