// The status menu, built at every opening: a snapshot of 10, 100 and 500
// pins (a quarter of them running, some hidden, with warning badges) and half
// as many running applications that are not pinned, against a plain QMenu
// with as many rows as its top level, each with an icon; and the resident memory over 1,000
// build-show-close cycles. Each repetition ends with every posted event
// delivered and every released menu deleted, as the event loop does between
// two openings, so neither side slows down through the run.
#include "platform/Backends.h"
#include "statusmenu/MenuSymbols.h"
#include "statusmenu/MenuSymbolsTesting.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/TrayStatusItem.h"
#include "support/BenchRatio.h"
#include "support/DrainEvents.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include <cstdio>
#include <map>
#include <string>

#include <unistd.h>

namespace {

// The cycles' menu: 100 pins and 200 running applications.
constexpr int kCyclePins = 100;
// The sanitizer build (CI's brief run) keeps its own allocations: there the
// cycles only prove they work.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kCycles = 40;
#else
constexpr int kCycles = 1000;
#endif
constexpr double kGoal = 1.5;

QIcon SampleIcon(int number)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor::fromHsv((number * 37) % 360, 160, 200));
    return QIcon(pixmap);
}

QList<QIcon>& Icons()
{
    static QList<QIcon> icons = [] {
        QList<QIcon> made;
        for (int i = 0; i < 16; ++i) {
            made.append(SampleIcon(i));
        }
        return made;
    }();
    return icons;
}

// Pins, then running applications that are not pinned.
ApplicationEntryList MakeSnapshot(int pins, int running)
{
    ApplicationEntryList snapshot;
    for (int i = 0; i < pins + running; ++i) {
        auto entry = std::make_shared<ApplicationEntry>();
        entry->Title = QStringLiteral("Application %1").arg(i);
        entry->BundleIdentifier = QStringLiteral("org.example.App%1.desktop").arg(i);
        entry->BundlePath = QStringLiteral("/usr/share/applications/org.example.App%1.desktop").arg(i);
        entry->Icon = Icons().at(i % Icons().size());
        entry->IsPinned = i < pins;
        if (i >= pins || i % 4 == 0) {
            entry->IsRunning = true;
            entry->ProcessID = 1000 + i;
            entry->LaunchToken = QStringLiteral("1.000000");
            entry->IsHidden = i % 10 == 0;
        }
        snapshot.append(entry);
    }
    return snapshot;
}

void Prepare()
{
    static const bool prepared = [] {
        Platform::InstallSimulatedBackends();
        MenuSymbolsTesting::SetWarningFlagsSource([](const ApplicationEntry& entry) { return entry.ProcessID % 8; });
        if (!StatusMenuItem::CreateMenu().isEmpty()) {
            std::fprintf(stderr, "the status item could not be made\n");
        }
        return true;
    }();
    Q_UNUSED(prepared);
}

struct Sized {
    ApplicationEntryList Snapshot;
    // The rows of the status menu's top level (separators, headers and its
    // own commands too): the plain menu gets as many.
    QStringList Rows;
};

const Sized& SizedOf(int pins)
{
    static std::map<int, Sized> sizes;
    auto found = sizes.find(pins);
    if (found == sizes.end()) {
        Sized made;
        made.Snapshot = MakeSnapshot(pins, pins / 2);
        for (const QAction* row : StatusMenuItem::BuildCurrentMenuFrom(made.Snapshot)->actions()) {
            made.Rows.append(row->text().isEmpty() ? QStringLiteral("Row") : row->text());
        }
        found = sizes.emplace(pins, made).first;
    }
    return found->second;
}

void BM_StatusMenuBuild(benchmark::State& state)
{
    Prepare();
    const ApplicationEntryList& snapshot = SizedOf(int(state.range(0))).Snapshot;
    Bench::DrainEvents();
    for (auto _ : state) {
        QMenu* menu = StatusMenuItem::BuildCurrentMenuFrom(snapshot);
        benchmark::DoNotOptimize(menu->sizeHint());
        Bench::DrainEvents();
    }
}

void BM_PlainMenu(benchmark::State& state)
{
    Prepare();
    const QStringList& rows = SizedOf(int(state.range(0))).Rows;
    Bench::DrainEvents();
    for (auto _ : state) {
        auto* menu = new QMenu(QStringLiteral("Vantrel"));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            menu->addAction(Icons().at(i % Icons().size()), rows.at(i));
        }
        benchmark::DoNotOptimize(menu->sizeHint());
        menu->deleteLater();
        Bench::DrainEvents();
    }
}

qint64 ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}

void BuildShowClose(const ApplicationEntryList& snapshot)
{
    QMenu* menu = StatusMenuItem::BuildCurrentMenuFrom(snapshot);
    menu->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    menu->hide();
    Bench::DrainEvents();
}

// The cycles in one go; the counter is the growth after the first ten, once
// the menus have rested as long as the program waits before it gives freed
// pages back (it does not at every opening: the next one would fault them
// all in again).
void BM_StatusMenuCycles(benchmark::State& state)
{
    Prepare();
    const ApplicationEntryList snapshot = MakeSnapshot(kCyclePins, 2 * kCyclePins);
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            BuildShowClose(snapshot);
        }
        const qint64 before = ResidentBytes();
        for (int i = 10; i < kCycles; ++i) {
            BuildShowClose(snapshot);
        }
        const double busy = double(ResidentBytes() - before) / 1024.0;
        QElapsedTimer rest;
        rest.start();
        while (rest.elapsed() < 3500) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        const double growth = double(ResidentBytes() - before) / 1024.0;
        state.counters["rss_growth_kB"] = growth;
        state.counters["rss_growth_busy_kB"] = busy;
        std::printf("resident memory growth over cycles 11 to %d = %.0f kB once the menus have rested, %.0f kB right "
                    "after the last one (goal below 256 kB at rest): %s\n",
                    kCycles, growth, busy, growth < 256 ? "met" : "NOT MET");
    }
}

} // namespace

// 41 interleaved repetitions of each size: the medians are compared. With
// nine, a repetition's spread (up to a fifth at 10 pins) moved the ratio
// across the goal between runs.
static void AtEverySize(benchmark::internal::Benchmark* bench)
{
    bench->Arg(10)->Arg(100)->Arg(500)->Repetitions(41)->ReportAggregatesOnly(true);
    bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_StatusMenuBuild)->Apply(AtEverySize);
BENCHMARK(BM_PlainMenu)->Apply(AtEverySize);
BENCHMARK(BM_StatusMenuCycles)->Iterations(1)->Unit(benchmark::kMillisecond);
static const bool kRatiosRegistered = [] {
    for (const char* pins : {"10", "100", "500"}) {
        Bench::AddRatio(std::string("BM_StatusMenuBuild/") + pins, std::string("BM_PlainMenu/") + pins, kGoal);
    }
    return true;
}();
