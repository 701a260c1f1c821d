/*
 * Holds the query and the sort order that shape the process list, and changes them on the user's
 * behalf. Typing queues a short delayed call that reads the search field, while a header press
 * changes the sort, saves it and shows it in the header; both end in a forced list update. That
 * update calls back into MatchesSearch and CompareProcessEntries, which use the stored query and
 * sort rather than the controls.
 */
#include "programwindows/processes/ProcessesWindow.h"

#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "foundation/DeferredCalls.h"
#include "programwindows/processes/ProcessSearch.h"
#include "programwindows/processes/ProcessSearchField.h"
#include "programwindows/processes/ProcessTableView.h"

#include <QHeaderView>
#include <QPointer>

// The window's address, in hex, keeps the keys of two open windows apart, so cancelling one search
// leaves the other waiting.
QString ProcessesWindow::SearchCallKey() const
{
    return QStringLiteral("ProcessesWindow.ApplySearch.") + QString::number(reinterpret_cast<quintptr>(this), 16);
}

bool ProcessesWindow::MatchesSearch(const ProcessEntry& entry) const
{
    return ProcessSearch::MatchesSearch(mQuery, entry);
}

void ProcessesWindow::QueueSearch()
{
    // The call may come due after the window is gone; the guarded pointer is null by then.
    QPointer<ProcessesWindow> window(this);
    DeferredCalls::CallLater(SearchCallKey(), kSearchDelayMs, [window] {
        if (window) {
            window->ApplySearch();
        }
    });
}

void ProcessesWindow::ApplySearch()
{
    if (mClosing || !mReady) {
        return;
    }
    mQuery = ProcessSearch::QueryFromText(srchProcesses()->text());
    UpdateProcesses(true);
}

void ProcessesWindow::RestoreSort()
{
    // A stored sort that cannot be restored is logged and replaced by the name column.
    try {
        const ProcessTableView* table = lstProcesses();
        mSort.Restore(CorePreferences::GetPrefsDictionaryValue(PreferenceKeys::ProcessesSort),
                      [table](const QString& identifier) { return table->ColumnForIdentifier(identifier) >= 0; });
    } catch (const std::exception& error) {
        mSort.Set(QStringLiteral("name"), false);
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel process sort: ") + QString::fromUtf8(error.what()));
    }
    ApplySortIndicator();
}

void ProcessesWindow::ApplySortIndicator()
{
    ProcessTableView* table = lstProcesses();
    const qint64 column = table->ColumnForIdentifier(mSort.Identifier());
    if (column < 0) {
        return;
    }
    QHeaderView* header = table->horizontalHeader();
    // ColumnForIdentifier gives a display position, but the sort indicator belongs to a logical
    // section; the two differ once a column has been moved.
    const int logical = header->logicalIndex(static_cast<int>(column));
    const Qt::SortOrder order = mSort.Descending() ? Qt::DescendingOrder : Qt::AscendingOrder;
    header->setSortIndicatorShown(true);
    if (header->sortIndicatorSection() != logical || header->sortIndicatorOrder() != order) {
        header->setSortIndicator(logical, order);
    }
}

bool ProcessesWindow::SortByColumn(qint64 column)
{
    // The header may have moved its arrow for the click already, so a refused press puts the
    // stored sort back.
    if (!mReady || mClosing || mAssigning) {
        ApplySortIndicator();
        return true;
    }
    const QString identifier = lstProcesses()->ColumnIdentifierAt(column);
    if (identifier.isEmpty()) {
        ApplySortIndicator();
        return true;
    }
    mSort.Press(identifier);
    ApplySortIndicator();
    // A failed save is only logged; the new order still applies to this window.
    try {
        CorePreferences::SetPrefsDictionaryValue(PreferenceKeys::ProcessesSort, mSort.Record());
        CorePreferences::Synchronize();
    } catch (const std::exception& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel process sort could not be saved: ")
                                   + QString::fromUtf8(error.what()));
    }
    UpdateProcesses(true);
    return true;
}

int ProcessesWindow::CompareProcessEntries(const ProcessEntry& a, const ProcessEntry& b) const
{
    return mSort.Compare(a, b);
}
