// Each opening of the tray menu with the program's real tray back end,
// against a plain QMenu built at each click, on the display and session bus
// it is started on (bench/tray-opening starts it once beside an XEmbed tray
// and once beside a StatusNotifierItem host). An opening is what a click on
// the icon does: it asks whether a tray is there, then builds the menu, which
// asks again. 0, 20 and 200 pins, half as many running applications more.
#include "platform/Backends.h"
#include "platform/ServiceSlot.h"
#include "platform/linux/widgets/QtStatusBar.h"
#include "platform/linux/xcb/XcbTraySelection.h"
#include "statusmenu/StatusMenuItem.h"
#include "support/BenchRatio.h"
#include "support/DrainEvents.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr double kOpeningGoal = 1.2;

QIcon OpeningIcon(int number)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor::fromHsv((number * 37) % 360, 160, 200));
    return QIcon(pixmap);
}

const QList<QIcon>& OpeningIcons()
{
    static const QList<QIcon> icons = [] {
        QList<QIcon> made;
        for (int i = 0; i < 16; ++i) {
            made.append(OpeningIcon(i));
        }
        return made;
    }();
    return icons;
}

ApplicationEntryList OpeningSnapshot(int pins, int running)
{
    ApplicationEntryList snapshot;
    for (int i = 0; i < pins + running; ++i) {
        auto entry = std::make_shared<ApplicationEntry>();
        entry->Title = QStringLiteral("Application %1").arg(i);
        entry->BundleIdentifier = QStringLiteral("org.example.App%1.desktop").arg(i);
        entry->BundlePath = QStringLiteral("/usr/share/applications/org.example.App%1.desktop").arg(i);
        entry->Icon = OpeningIcons().at(i % OpeningIcons().size());
        entry->IsPinned = i < pins;
        if (i >= pins || i % 4 == 0) {
            entry->IsRunning = true;
            entry->ProcessID = 1000 + i;
            entry->LaunchToken = QStringLiteral("1.000000");
        }
        snapshot.append(entry);
    }
    return snapshot;
}

// The real tray back end in place of the simulated one, following the
// XEmbed tray selection as the program does; the icon is in the tray and
// the answer settled before anything is measured.
void PrepareTray()
{
    static const bool prepared = [] {
        Platform::InstallSimulatedBackends();
        std::shared_ptr<Platform::Linux::XcbTraySelection> selection = Platform::Linux::XcbTraySelection::Connect();
        auto tray = std::make_unique<Platform::Linux::QtStatusBar>(
            [selection] { return selection && selection->HasOwner(); });
        Platform::Linux::QtStatusBar* bar = tray.get();
        Platform::ServiceSlot<Platform::StatusBar>::Install(std::move(tray));
        QElapsedTimer waited;
        waited.start();
        while (!(bar->AnswerKnown() && bar->IsAvailable()) && waited.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        if (!bar->IsAvailable()) {
            std::fprintf(stderr, "no tray on this display and bus\n");
            std::exit(1);
        }
        // The figures are printed just before the program ends.
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        const QString refused = StatusMenuItem::CreateMenu();
        if (!refused.isEmpty()) {
            std::fprintf(stderr, "the tray icon could not be made: %s\n", qPrintable(refused));
            std::exit(1);
        }
        // The icon leaves the tray before the application object goes.
        qAddPostRoutine([] { StatusMenuItem::RemoveMenu(); });
        return true;
    }();
    Q_UNUSED(prepared);
}

struct OpeningSize {
    ApplicationEntryList Snapshot;
    QStringList Rows;
};

const OpeningSize& OpeningSizeOf(int pins)
{
    static std::map<int, OpeningSize> sizes;
    auto found = sizes.find(pins);
    if (found == sizes.end()) {
        OpeningSize made;
        made.Snapshot = OpeningSnapshot(pins, pins / 2);
        for (const QAction* row : StatusMenuItem::BuildCurrentMenuFrom(made.Snapshot)->actions()) {
            made.Rows.append(row->text().isEmpty() ? QStringLiteral("Row") : row->text());
        }
        found = sizes.emplace(pins, made).first;
    }
    return found->second;
}

void BM_TrayOpening(benchmark::State& state)
{
    PrepareTray();
    const ApplicationEntryList& snapshot = OpeningSizeOf(int(state.range(0))).Snapshot;
    Bench::DrainEvents();
    for (auto _ : state) {
        QMenu* menu = Platform::Tray().IsAvailable() ? StatusMenuItem::BuildCurrentMenuFrom(snapshot) : nullptr;
        if (!menu) {
            state.SkipWithError("no menu: the tray went away");
            break;
        }
        benchmark::DoNotOptimize(menu->sizeHint());
        Bench::DrainEvents();
    }
}

void BM_FreshQMenu(benchmark::State& state)
{
    PrepareTray();
    const QStringList& rows = OpeningSizeOf(int(state.range(0))).Rows;
    Bench::DrainEvents();
    for (auto _ : state) {
        auto* menu = new QMenu(QStringLiteral("Vantrel"));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            menu->addAction(OpeningIcons().at(i % OpeningIcons().size()), rows.at(i));
        }
        benchmark::DoNotOptimize(menu->sizeHint());
        menu->deleteLater();
        Bench::DrainEvents();
    }
}

} // namespace

// Interleaved repetitions of each size; the medians are compared.
static void AtEveryOpeningSize(benchmark::internal::Benchmark* bench)
{
    bench->Arg(0)->Arg(20)->Arg(200)->Repetitions(31)->ReportAggregatesOnly(true);
    bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_TrayOpening)->Apply(AtEveryOpeningSize);
BENCHMARK(BM_FreshQMenu)->Apply(AtEveryOpeningSize);
static const bool kOpeningRatiosRegistered = [] {
    for (const char* pins : {"0", "20", "200"}) {
        Bench::AddRatio(std::string("BM_TrayOpening/") + pins, std::string("BM_FreshQMenu/") + pins, kOpeningGoal);
    }
    return true;
}();
