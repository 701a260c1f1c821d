#include "processes/ProcessCatalog.h"

#include "core/DebugLog.h"
#include "processes/ProcessCatalogEvents.h"
#include "processes/ProcessCatalogState.h"
#include "processes/ProcessScanPass.h"
#include "processes/ProcessTableReader.h"

#include <algorithm>
#include <exception>

namespace {

int Sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

bool SameRow(const ProcessEntry& a, const ProcessEntry& b)
{
    if (a.PID != b.PID || a.ParentPID != b.ParentPID || a.UserID != b.UserID || a.EffectiveUserID != b.EffectiveUserID
        || a.IsGUI != b.IsGUI || a.IsReadable != b.IsReadable || a.IsCurrentUser != b.IsCurrentUser) {
        return false;
    }
    if (a.HasMemoryFootprint != b.HasMemoryFootprint || a.MemoryFootprintBytes != b.MemoryFootprintBytes
        || a.ResponsivenessKnown != b.ResponsivenessKnown || a.IsNotResponding != b.IsNotResponding) {
        return false;
    }
    if (a.ResourceWarningFlags != b.ResourceWarningFlags || a.HasCPUPercent != b.HasCPUPercent
        || a.CPUPercent != b.CPUPercent || a.HasMemoryPercent != b.HasMemoryPercent
        || a.MemoryPercent != b.MemoryPercent) {
        return false;
    }
    if (a.UserName != b.UserName || a.StartToken != b.StartToken || a.Name != b.Name
        || a.ExecutablePath != b.ExecutablePath || a.StatusText != b.StatusText
        || a.BundleIdentifier != b.BundleIdentifier) {
        return false;
    }
    if (!a.Application || !b.Application) {
        return !a.Application && !b.Application;
    }
    return a.Application->IsActive == b.Application->IsActive && a.Application->IsHidden == b.Application->IsHidden;
}

// Builds, observes and chooses the rows of an accepted result; the rows,
// status and error are published together by the caller.
ProcessRows AcceptedRows(bool includeAll, bool withResponsiveness, const ProcessScanResult& result)
{
    ProcessCatalogState& state = ProcessCatalogInternal::State();
    ProcessRows scanned;
    ProcessRows published;
    if (result.failure.isEmpty()) {
        scanned.reserve(result.rows.size());
        for (const ProcessRecord& record : result.rows) {
            auto row = ProcessCatalog::FromRecord(record);
            if (state.GUIByPID && state.GUIByPID->contains(row->PID)) {
                ProcessCatalog::AttachGUI(row.get(), state.GUIByPID->value(row->PID), withResponsiveness);
            }
            scanned.append(row);
        }
        ProcessCatalog::ObserveResourceRows(scanned);
        try {
            emit ProcessCatalog::Events().ScanCompleted(scanned);
        } catch (const std::exception& error) {
            DebugLogging::LogDebugLine(QStringLiteral("Vantrel resource notifications: ")
                                       + QString::fromUtf8(error.what()));
        }
        for (const auto& row : std::as_const(scanned)) {
            if (row->IsGUI || includeAll) {
                published.append(row);
            }
        }
        return published;
    }
    if (state.Rows.isEmpty() && state.GUIByPID) {
        for (auto it = state.GUIByPID->cbegin(); it != state.GUIByPID->cend(); ++it) {
            auto row = ProcessCatalog::FromRecord(
                ProcessTableReader::Unavailable(it.key(), QStringLiteral("Process details are unavailable.")));
            ProcessCatalog::AttachGUI(row.get(), it.value(), true);
            if (row->IsGUI) {
                published.append(row);
            }
        }
    } else {
        for (const auto& row : std::as_const(state.Rows)) {
            if (row->IsGUI || includeAll) {
                published.append(row->Copy());
            }
        }
    }
    ProcessCatalog::ResetResourceRows(published);
    return published;
}

QString StatusLine(const ProcessRows& rows, bool includeAll, bool limited, bool failed)
{
    QString status = QString::number(rows.size())
                     + (includeAll ? QStringLiteral(" processes") : QStringLiteral(" applications"));
    const auto unreadable = std::count_if(rows.cbegin(), rows.cend(), [](const auto& row) { return !row->IsReadable; });
    if (unreadable > 0) {
        status += QStringLiteral("; %1 with unavailable process details").arg(unreadable);
    }
    if (limited) {
        status += QStringLiteral("; partial snapshot (process limit or refresh deadline reached)");
    }
    if (failed) {
        status += QStringLiteral("; refresh failed, cached snapshot/public application hints retained");
    }
    return status;
}

} // namespace

namespace ProcessCatalogInternal {

void PublishResult(const ProcessScanResult& result, bool includeAll, bool withResponsiveness)
{
    ProcessCatalogState& state = State();
    try {
        ProcessRows published = AcceptedRows(includeAll, withResponsiveness, result);
        std::sort(published.begin(), published.end(),
                  [](const auto& a, const auto& b) { return ProcessCatalog::CompareEntries(*a, *b) < 0; });
        const QString status = StatusLine(published, includeAll, result.limited, !result.failure.isEmpty());
        const bool changed = !ProcessCatalog::SameRows(state.Rows, published) || status != state.Status
                             || result.failure != state.LastError || includeAll != state.PublishedAll;
        state.Rows = published;
        state.Status = status;
        state.LastError = result.failure;
        state.PublishedAll = includeAll;
        if (changed) {
            ++state.Revision;
        }
    } catch (const std::exception& error) {
        state.LastError = QStringLiteral("The process result could not be accepted. ")
                          + QString::fromUtf8(error.what());
        ++state.Revision;
    }
}

} // namespace ProcessCatalogInternal

namespace ProcessCatalog {

int CompareEntries(const ProcessEntry& first, const ProcessEntry& second)
{
    int order = Sign(QString::compare(first.Name, second.Name, Qt::CaseInsensitive));
    if (order != 0) {
        return order;
    }
    order = Sign(QString::compare(first.Name, second.Name, Qt::CaseSensitive));
    if (order != 0) {
        return order;
    }
    if (first.PID != second.PID) {
        return first.PID < second.PID ? -1 : 1;
    }
    return Sign(QString::compare(first.StartToken, second.StartToken, Qt::CaseSensitive));
}

bool SameRows(const ProcessRows& first, const ProcessRows& second)
{
    if (first.size() != second.size()) {
        return false;
    }
    for (qsizetype i = 0; i < first.size(); ++i) {
        if (!SameRow(*first.at(i), *second.at(i))) {
            return false;
        }
    }
    return true;
}

void Completed(ProcessScanPass* thread, const ProcessScanResult& result)
{
    if (!thread) {
        return;
    }
    thread->UICompleted = true;
    ProcessCatalogState& state = ProcessCatalogInternal::State();
    if (thread != state.Worker || state.Closing) {
        return;
    }
    const bool stale = thread->Generation != state.Generation || thread->IncludeAll != state.WantedAll
                       || thread->IncludeOwned != state.WantedOwned;
    if (stale || result.cancelled) {
        state.PendingRefresh = true;
        ProcessCatalogInternal::SchedulePump();
        return;
    }
    ProcessCatalogInternal::PublishResult(result, thread->IncludeAll, true);
    ProcessCatalogInternal::SchedulePump();
}

} // namespace ProcessCatalog
