// The Menu Items window: a reload of the pinned list for 1,000 pins on real
// desktop entries and 200 exclusions, as the window makes at every
// activation, and one after every row's name has changed, each against
// filling a plain QTableWidget with the same rows, texts and 16-pixel icons; and one keystroke in the
// label field with 200 pins (store, read back, status menu rebuilt) against
// one QSaveFile write of the same preferences file.
#include "programwindows/applications/ApplicationsWindow.h"
#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogState.h"
#include "controls/text/TextFieldUndo.h"
#include "platform/Backends.h"
#include "platform/linux/DesktopEntryBundleInspector.h"
#include "platform/linux/InodeFileBookmarks.h"
#include "platform/linux/PlistPreferenceDomain.h"
#include "platform/sim/SimWorkspace.h"
#include "programwindows/applications/ApplicationsTable.h"
#include "statusmenu/StatusMenuItem.h"
#include "support/BenchRatio.h"
#include "support/DesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QSaveFile>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kPins = 1000;
constexpr int kExclusions = 200;
constexpr int kLabelPins = 200;

struct Desktop {
    QTemporaryDir Folder;
    QString Entries;
    QString PreferencesFile;
    QList<QIcon> Icons;
};

Desktop& Prepare()
{
    static Desktop* desktop = [] {
        auto* made = new Desktop;
        Platform::InstallSimulatedBackends();
        made->Entries = made->Folder.path() + QStringLiteral("/applications");
        QDir().mkpath(made->Entries);
        const QString config = made->Folder.path() + QStringLiteral("/config");
        QDir().mkpath(config);
        qputenv("XDG_DATA_HOME", QFile::encodeName(made->Folder.path()));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(made->Folder.path() + QStringLiteral("/none")));
        Platform::ServiceSlot<Platform::BundleInspector>::Install(
            std::make_unique<Platform::Linux::DesktopEntryBundleInspector>());
        Platform::ServiceSlot<Platform::FileBookmarks>::Install(
            std::make_unique<Platform::Linux::InodeFileBookmarks>());
        auto domain = std::make_unique<Platform::Linux::PlistPreferenceDomain>(config);
        made->PreferencesFile = domain->FilePath(QStringLiteral("com.brenvikapps.vantrel"));
        Platform::ServiceSlot<Platform::PreferenceDomain>::Install(std::move(domain));
        for (int i = 0; i < 16; ++i) {
            QPixmap pixmap(32, 32);
            pixmap.fill(QColor::fromHsv((i * 37) % 360, 160, 200));
            made->Icons.append(QIcon(pixmap));
        }
        if (!StatusMenuItem::CreateMenu().isEmpty()) {
            std::fprintf(stderr, "the status item could not be made\n");
        }
        return made;
    }();
    return *desktop;
}

// The saved menu of that many pins (and the exclusions), stored.
void FillCatalog(int pins, int exclusions)
{
    Desktop& desktop = Prepare();
    ApplicationCatalog::Load();
    ApplicationCatalogState& state = ApplicationCatalog::State();
    state.mPins.clear();
    state.mExclusions.clear();
    for (int i = 0; i < pins + exclusions; ++i) {
        const QString path = Bench::WriteDesktopEntry(desktop.Entries, i);
        (i < pins ? state.mPins : state.mExclusions).append(Bench::DesktopEntryRecord(path, i, i >= pins));
    }
    ApplicationCatalog::Save();
}

void BM_ReloadApplications(benchmark::State& state)
{
    FillCatalog(kPins, kExclusions);
    ApplicationsWindow window;
    window.centralWidget()->resize(840, 440);
    window.InitializeControls();
    window.ReloadApplications(QString()); // learns what resolution finds
    for (auto _ : state) {
        window.ReloadApplications(QString());
    }
    state.counters["rows"] = window.lstApplications()->rowCount();
}

// A reload after every row has changed: the pins' labels alternate between
// two texts, so each row's name is set anew.
void BM_ReloadChangedApplications(benchmark::State& state)
{
    FillCatalog(kPins, kExclusions);
    ApplicationsWindow window;
    window.centralWidget()->resize(840, 440);
    window.InitializeControls();
    window.ReloadApplications(QString());
    ApplicationCatalogState& catalog = ApplicationCatalog::State();
    bool labelled = false;
    for (auto _ : state) {
        state.PauseTiming();
        labelled = !labelled;
        for (qsizetype i = 0; i < catalog.mPins.size(); ++i) {
            catalog.mPins[i]->CustomLabel = labelled ? QStringLiteral("Label %1").arg(i) : QString();
        }
        state.ResumeTiming();
        window.ReloadApplications(QString());
    }
    state.counters["rows"] = window.lstApplications()->rowCount();
}

// The catalogue's part of a reload, for the record: the snapshot alone.
void BM_SnapshotOfReload(benchmark::State& state)
{
    FillCatalog(kPins, kExclusions);
    ApplicationCatalog::Snapshot(true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ApplicationCatalog::Snapshot(true));
    }
}

void BM_PlainTableFill(benchmark::State& state)
{
    const Desktop& desktop = Prepare();
    QTableWidget table(0, 2);
    QList<QPixmap> icons;
    for (const QIcon& icon : desktop.Icons) {
        icons.append(icon.pixmap(16, 16));
    }
    for (auto _ : state) {
        table.setRowCount(0);
        for (int row = 0; row < kPins; ++row) {
            table.insertRow(row);
            auto* name = new QTableWidgetItem(QIcon(icons.at(row % icons.size())),
                                              QStringLiteral("Application %1").arg(row));
            name->setToolTip(QStringLiteral("/usr/share/applications/org.example.App%1.desktop").arg(row));
            table.setItem(row, 0, name);
            table.setItem(row, 1, new QTableWidgetItem(QStringLiteral("Closed")));
        }
    }
}

void BM_LabelKeystroke(benchmark::State& state)
{
    FillCatalog(kLabelPins, 0);
    ApplicationsWindow window;
    window.centralWidget()->resize(840, 440);
    window.InitializeControls();
    window.ReloadApplications(QString());
    window.lstApplications()->SetRowSelected(0, true);
    TextFieldUndo* field = window.txtMenuLabel();
    int keystroke = 0;
    for (auto _ : state) {
        // Each keystroke makes a label that differs from the stored one.
        field->setText(QStringLiteral("Label %1").arg(++keystroke));
    }
}

void BM_PreferencesFileWrite(benchmark::State& state)
{
    const Desktop& desktop = Prepare();
    FillCatalog(kLabelPins, 0);
    QFile stored(desktop.PreferencesFile);
    QByteArray bytes;
    if (stored.open(QIODevice::ReadOnly)) {
        bytes = stored.readAll();
    }
    for (auto _ : state) {
        QSaveFile file(desktop.PreferencesFile);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(bytes);
            file.commit();
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// Warmed up and repeated; the ratios are taken between medians, which a
// burst of load on a shared machine moves far less than one run.
void Repeated(benchmark::internal::Benchmark* bench)
{
    bench->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2)->Repetitions(15)->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(BM_ReloadApplications)->Apply(Repeated);
BENCHMARK(BM_ReloadChangedApplications)->Apply(Repeated);
BENCHMARK(BM_SnapshotOfReload)->Apply(Repeated);
BENCHMARK(BM_PlainTableFill)->Apply(Repeated);
BENCHMARK(BM_LabelKeystroke)->Apply(Repeated);
BENCHMARK(BM_PreferencesFileWrite)->Apply(Repeated);
VANTREL_RATIO(BM_ReloadApplications, BM_PlainTableFill, 1.5);
VANTREL_RATIO(BM_ReloadChangedApplications, BM_PlainTableFill, 1.5);
VANTREL_RATIO(BM_LabelKeystroke, BM_PreferencesFileWrite, 3.0);
