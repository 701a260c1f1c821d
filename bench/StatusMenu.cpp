// The status menu, built at every opening: a snapshot of 300 entries (100
// pins, 200 running applications with warning badges) against a plain QMenu
// with as many actions and icons; and the resident memory over 1,000
// build-show-close cycles.
#include "platform/Backends.h"
#include "statusmenu/MenuSymbols.h"
#include "statusmenu/MenuSymbolsTesting.h"
#include "statusmenu/MyCocoaStatusItemMBS.h"
#include "statusmenu/StatusMenuItem.h"
#include "support/BenchRatio.h"

#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include <cstdio>

#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int kPins = 100;
constexpr int kRunning = 200;
// The sanitizer build (CI's brief run) keeps its own allocations: there the
// cycles only prove they work.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kCycles = 40;
#else
constexpr int kCycles = 1000;
#endif

QIcon SampleIcon(int number)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor::fromHsv((number * 37) % 360, 160, 200));
    return QIcon(pixmap);
}

struct Fixture {
    ApplicationEntryList Snapshot;
    QList<QIcon> Icons;
};

Fixture& Prepare()
{
    static Fixture* fixture = [] {
        auto* made = new Fixture;
        Platform::InstallSimulatedBackends();
        MenuSymbolsTesting::SetWarningFlagsSource([](const ApplicationEntry& entry) { return entry.ProcessID % 8; });
        for (int i = 0; i < 16; ++i) {
            made->Icons.append(SampleIcon(i));
        }
        for (int i = 0; i < kPins + kRunning; ++i) {
            auto entry = std::make_shared<ApplicationEntry>();
            entry->Title = QStringLiteral("Application %1").arg(i);
            entry->BundleIdentifier = QStringLiteral("org.example.App%1.desktop").arg(i);
            entry->BundlePath = QStringLiteral("/usr/share/applications/org.example.App%1.desktop").arg(i);
            entry->Icon = made->Icons.at(i % made->Icons.size());
            entry->IsPinned = i < kPins;
            if (i >= kPins) {
                entry->IsRunning = true;
                entry->ProcessID = 1000 + i;
                entry->LaunchToken = QStringLiteral("1.000000");
                entry->IsHidden = i % 10 == 0;
            }
            made->Snapshot.append(entry);
        }
        if (!StatusMenuItem::CreateMenu().isEmpty()) {
            std::fprintf(stderr, "the status item could not be made\n");
        }
        return made;
    }();
    return *fixture;
}

void DropReleasedMenus()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_StatusMenuBuild(benchmark::State& state)
{
    const Fixture& fixture = Prepare();
    for (auto _ : state) {
        benchmark::DoNotOptimize(StatusMenuItem::CreateCocoaVersionFrom(fixture.Snapshot));
        DropReleasedMenus();
    }
}

void BM_PlainMenu(benchmark::State& state)
{
    const Fixture& fixture = Prepare();
    for (auto _ : state) {
        auto* menu = new QMenu(QStringLiteral("Vantrel"));
        for (int i = 0; i < kPins + kRunning; ++i) {
            menu->addAction(fixture.Icons.at(i % fixture.Icons.size()), fixture.Snapshot.at(i)->Title);
        }
        benchmark::DoNotOptimize(menu);
        menu->deleteLater();
        DropReleasedMenus();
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

void BuildShowClose(const Fixture& fixture)
{
    QMenu* menu = StatusMenuItem::CreateCocoaVersionFrom(fixture.Snapshot);
    menu->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    menu->hide();
    QCoreApplication::processEvents();
    DropReleasedMenus();
}

// The cycles in one go; the counter is the growth after the first ten.
void BM_StatusMenuCycles(benchmark::State& state)
{
    const Fixture& fixture = Prepare();
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            BuildShowClose(fixture);
        }
        const qint64 before = ResidentBytes();
        for (int i = 10; i < kCycles; ++i) {
            BuildShowClose(fixture);
        }
        const double growth = double(ResidentBytes() - before) / 1024.0;
        // What the allocator keeps of freed memory, for the record: the
        // growth once it has given back what it can.
        ::malloc_trim(0);
        const double kept = double(ResidentBytes() - before) / 1024.0;
        state.counters["rss_growth_kB"] = growth;
        state.counters["rss_growth_trimmed_kB"] = kept;
        std::printf("resident memory growth over cycles 11 to %d = %.0f kB, %.0f kB once the allocator has trimmed "
                    "(goal below 256 kB): %s\n",
                    kCycles, growth, kept, growth < 256 ? "met" : "NOT MET");
    }
}

} // namespace

BENCHMARK(BM_StatusMenuBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatusMenuCycles)->Iterations(1)->Unit(benchmark::kMillisecond);
VANTREL_RATIO(BM_StatusMenuBuild, BM_PlainMenu, 1.5);
