// The Processes window's list update at 500, 1,500 and 5,000 processes,
// every one shown, the list sorted by memory, a tenth of the processes with
// new memory figures since the last update, against filling a plain table
// widget with the same rows of 5 cells. Both sides end with the events they
// posted handled (the view's layout and paint), and the update must grow with
// the number of rows no faster than the fill.
#include "support/BenchRatio.h"

#include "controls/ValueCheckbox.h"
#include "platform/FileTypeIcons.h"
#include "platform/PreferenceDomain.h"
#include "platform/ProcessTable.h"
#include "platform/sim/SimFileTypeIcons.h"
#include "platform/sim/SimPreferenceDomain.h"
#include "platform/sim/SimProcessTable.h"
#include "processes/ProcessCatalogTesting.h"
#include "processes/ProcessEntry.h"
#include "programwindows/processes/ProcessRowTexts.h"
#include "programwindows/processes/ProcessTableView.h"
#include "programwindows/processes/ProcessesWindow.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTableWidget>

#include <map>
#include <memory>
#include <utility>

namespace {

const std::vector<long> kSizes = {500, 1500, 5000};

ProcessRows MakeRows(int count)
{
    QRandomGenerator random(25);
    ProcessRows rows;
    for (int i = 0; i < count; ++i) {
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

// Two snapshots of that many processes that differ in the memory of every
// tenth process.
const ProcessRows& Snapshot(int count, int which)
{
    static std::map<int, std::pair<ProcessRows, ProcessRows>> made;
    auto found = made.find(count);
    if (found == made.end()) {
        ProcessRows first = MakeRows(count);
        ProcessRows second;
        QRandomGenerator random(26);
        for (int i = 0; i < first.size(); ++i) {
            auto copy = first.at(i)->Copy();
            if (i % 10 == 0) {
                copy->MemoryFootprintBytes = random.bounded(4000000000u);
            }
            second.append(copy);
        }
        found = made.emplace(count, std::make_pair(std::move(first), std::move(second))).first;
    }
    return which == 0 ? found->second.first : found->second.second;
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
// burst of load on a shared machine moves neither side much. The growth
// compares medians measured apart, which takes more repetitions to hold
// still than a ratio does.
void Steady(benchmark::internal::Benchmark* bench)
{
    for (const long size : kSizes) {
        bench->Arg(size);
    }
    bench->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.2)->Repetitions(25)->ReportAggregatesOnly(true);
}

void BM_UpdateProcesses(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    InstallServices();
    ProcessCatalogTesting::Publish(Snapshot(count, 0));
    auto* window = new ProcessesWindow();
    window->show();
    window->chkShowAllProcesses()->SetValue(true);
    window->SortByColumn(window->lstProcesses()->ColumnForIdentifier(QStringLiteral("memory")));
    QCoreApplication::sendPostedEvents();
    int which = 0;
    for (auto _ : state) {
        state.PauseTiming();
        which = 1 - which;
        ProcessCatalogTesting::Publish(Snapshot(count, which));
        state.ResumeTiming();
        window->UpdateProcesses(false);
        QCoreApplication::sendPostedEvents();
    }
    state.counters["rows"] = window->lstProcesses()->model()->rowCount();
    window->close();
    delete window;
    QCoreApplication::sendPostedEvents();
    ProcessCatalogTesting::Reset();
}
BENCHMARK(BM_UpdateProcesses)->Apply(Steady);

void BM_TableWidgetFill(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    QTableWidget table(0, 5);
    table.resize(900, 462);
    table.show();
    const ProcessRows& rows = Snapshot(count, 0);
    QCoreApplication::sendPostedEvents();
    for (auto _ : state) {
        table.setRowCount(0);
        table.setRowCount(count);
        for (int row = 0; row < count; ++row) {
            const ProcessEntry& entry = *rows.at(row);
            table.setItem(row, 0, new QTableWidgetItem(entry.Name));
            table.setItem(row, 1, new QTableWidgetItem(QString::number(entry.PID)));
            table.setItem(row, 2, new QTableWidgetItem(ProcessRowTexts::KindForEntry(entry)));
            table.setItem(row, 3, new QTableWidgetItem(entry.UserName));
            table.setItem(row, 4, new QTableWidgetItem(ProcessRowTexts::MemoryForEntry(&entry)));
        }
        QCoreApplication::sendPostedEvents();
    }
}
BENCHMARK(BM_TableWidgetFill)->Apply(Steady);

// At every size at most the fill's time, and from 500 rows to 5,000 growing
// no faster than the fill.
const bool gGoalsRegistered = [] {
    for (const long size : kSizes) {
        std::string at = "/";
        at += std::to_string(size);
        Bench::AddRatio(std::string("BM_UpdateProcesses").append(at), std::string("BM_TableWidgetFill").append(at),
                        1.0);
    }
    return Bench::AddGrowth("BM_UpdateProcesses", "BM_TableWidgetFill", kSizes, 1.0);
}();

} // namespace
