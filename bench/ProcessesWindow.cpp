// The Processes window's list update: 1,500 processes, every one shown, the
// list sorted by memory, a tenth of the processes with new memory figures
// since the last update, against filling a plain table widget with the same
// 1,500 rows of 5 cells.
#include "support/BenchRatio.h"

#include "controls/CheckboxBVK.h"
#include "controls/table/SidebarTableBVK.h"
#include "platform/FileTypeIcons.h"
#include "platform/PreferenceDomain.h"
#include "platform/ProcessTable.h"
#include "platform/sim/SimFileTypeIcons.h"
#include "platform/sim/SimPreferenceDomain.h"
#include "platform/sim/SimProcessTable.h"
#include "processes/ProcessCatalogTesting.h"
#include "processes/ProcessEntry.h"
#include "programwindows/processes/ProcessRowTexts.h"
#include "programwindows/processes/wndProcesses.h"

#include <QRandomGenerator>
#include <QTableWidget>

#include <memory>

namespace {

constexpr int kProcesses = 1500;
constexpr int kChanged = kProcesses / 10;

ProcessRows MakeRows()
{
    QRandomGenerator random(25);
    ProcessRows rows;
    for (int i = 0; i < kProcesses; ++i) {
        auto entry = std::make_shared<ProcessEntry>();
        entry->PID = 1000 + i;
        entry->UserID = 1000;
        entry->UserName = QStringLiteral("ada");
        entry->StartToken = QString::number(1700000000 + i) + QStringLiteral(".000000");
        entry->StartSeconds = 1700000000 + static_cast<quint64>(i);
        entry->Name = QStringLiteral("process-%1").arg(random.bounded(100000));
        entry->ExecutablePath = QStringLiteral("/usr/lib/example/") + entry->Name;
        entry->IsReadable = true;
        entry->IsGUI = i % 20 == 0;
        entry->HasMemoryFootprint = true;
        entry->MemoryFootprintBytes = random.bounded(4000000000u);
        rows.append(entry);
    }
    return rows;
}

// Two snapshots that differ in the memory of every tenth process.
const ProcessRows& Snapshot(int which)
{
    static const ProcessRows first = MakeRows();
    static const ProcessRows second = [] {
        ProcessRows rows;
        QRandomGenerator random(26);
        for (int i = 0; i < first.size(); ++i) {
            auto copy = first.at(i)->Copy();
            if (i % (kProcesses / kChanged) == 0) {
                copy->MemoryFootprintBytes = random.bounded(4000000000u);
            }
            rows.append(copy);
        }
        return rows;
    }();
    return which == 0 ? first : second;
}

void InstallServices()
{
    if (!Platform::ServiceSlot<Platform::FileTypeIcons>::IsInstalled()) {
        Platform::ServiceSlot<Platform::FileTypeIcons>::Install(std::make_unique<Platform::Sim::SimFileTypeIcons>());
    }
    if (!Platform::ServiceSlot<Platform::ProcessTable>::IsInstalled()) {
        Platform::ServiceSlot<Platform::ProcessTable>::Install(std::make_unique<Platform::Sim::SimProcessTable>());
    }
    if (!Platform::ServiceSlot<Platform::PreferenceDomain>::IsInstalled()) {
        Platform::ServiceSlot<Platform::PreferenceDomain>::Install(
            std::make_unique<Platform::Sim::SimPreferenceDomain>());
    }
}

// Both sides warm up and repeat; the ratio is taken between medians, so a
// burst of load on a shared machine moves neither side much.
void Steady(benchmark::internal::Benchmark* bench)
{
    bench->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.2)->Repetitions(9)->ReportAggregatesOnly(true);
}

void BM_UpdateProcesses(benchmark::State& state)
{
    InstallServices();
    ProcessCatalogTesting::Publish(Snapshot(0));
    auto* window = new wndProcesses();
    window->show();
    window->chkShowAllProcesses()->SetValue(true);
    SidebarTableBVK* table = window->lstProcesses();
    window->SortByColumn(table->ColumnForIdentifier(QStringLiteral("memory")));
    int which = 0;
    for (auto _ : state) {
        state.PauseTiming();
        which = 1 - which;
        ProcessCatalogTesting::Publish(Snapshot(which));
        state.ResumeTiming();
        window->UpdateProcesses(false);
    }
    state.counters["rows"] = table->rowCount();
    window->close();
    ProcessCatalogTesting::Reset();
}
BENCHMARK(BM_UpdateProcesses)->Apply(Steady);

void BM_TableWidgetFill(benchmark::State& state)
{
    QTableWidget table(0, 5);
    table.resize(900, 462);
    table.show();
    const ProcessRows& rows = Snapshot(0);
    for (auto _ : state) {
        table.setRowCount(0);
        table.setRowCount(kProcesses);
        for (int row = 0; row < kProcesses; ++row) {
            const ProcessEntry& entry = *rows.at(row);
            table.setItem(row, 0, new QTableWidgetItem(entry.Name));
            table.setItem(row, 1, new QTableWidgetItem(QString::number(entry.PID)));
            table.setItem(row, 2, new QTableWidgetItem(ProcessRowTexts::KindForEntry(entry)));
            table.setItem(row, 3, new QTableWidgetItem(entry.UserName));
            table.setItem(row, 4, new QTableWidgetItem(ProcessRowTexts::MemoryForEntry(&entry)));
        }
    }
}
BENCHMARK(BM_TableWidgetFill)->Apply(Steady);

} // namespace

VANTREL_RATIO(BM_UpdateProcesses, BM_TableWidgetFill, 1.0);
