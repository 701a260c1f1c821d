#include "programwindows/processes/ProcessesWindow.h"

#include "controls/PlainTextLabel.h"
#include "controls/ProgressWheel.h"
#include "core/DebugLog.h"
#include "foundation/DeferredCalls.h"
#include "foundation/PlainText.h"
#include "programwindows/processes/ProcessListLog.h"
#include "programwindows/processes/ProcessRowTexts.h"
#include "programwindows/processes/ProcessTableView.h"
#include "programwindows/processes/ProcessesWindowState.h"

#include <QHash>
#include <QItemSelection>
#include <QMultiHash>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <vector>

namespace ProcessesWindowDetail {
std::function<void()> gTableChangeProbe;
} // namespace ProcessesWindowDetail

std::shared_ptr<const ProcessEntry> ProcessesWindow::ProcessAtRow(qint64 row) const
{
    return row < 0 || row > INT_MAX ? nullptr : mList->EntryAt(static_cast<int>(row));
}

void ProcessesWindow::UpdateProcesses(bool force)
{
    if (mClosing || !mReady || mAssigning) {
        return;
    }
    ApplySortIndicator();
    const qint64 revision = ProcessCatalog::Revision();
    if (mHaveSnapshot && !force && revision == mSeenRevision) {
        UpdateStatus();
        return;
    }

    // The published rows are shared, not copied: the list only reads them.
    const SharedProcessRows published = ProcessCatalog::PublishedRows();
    std::vector<ProcessListModel::Row> shown;
    std::vector<const ProcessEntry*> entries;
    shown.reserve(static_cast<size_t>(published.size()));
    entries.reserve(static_cast<size_t>(published.size()));
    // One row per process, the first in the published order: two entries of
    // one process share a pid, so only rows of a pid seen before are
    // compared.
    QHash<qint32, size_t> firstOfPid;
    QMultiHash<qint32, size_t> moreOfPid;
    firstOfPid.reserve(published.size());
    for (const auto& entry : published) {
        if ((!mShowAll && !entry->IsGUI) || !MatchesSearch(*entry)) {
            continue;
        }
        const auto first = firstOfPid.constFind(entry->PID);
        if (first != firstOfPid.constEnd()) {
            bool repeated = ProcessListModel::SameProcess(*shown[*first].Entry, *entry);
            for (auto it = moreOfPid.constFind(entry->PID); it != moreOfPid.constEnd() && it.key() == entry->PID;
                 ++it) {
                repeated = repeated || ProcessListModel::SameProcess(*shown[*it].Entry, *entry);
            }
            if (repeated) {
                continue;
            }
            moreOfPid.insert(entry->PID, shown.size());
        } else {
            firstOfPid.insert(entry->PID, shown.size());
        }
        shown.push_back({entry, ProcessCatalog::WarningFlagsForProcess(entry.get()), nullptr, QString()});
        entries.push_back(entry.get());
    }
    const std::vector<int> order = mSort.Order(entries);

    ProcessTableView* table = lstProcesses();
    const int topRow = static_cast<int>(TopRow());
    const std::shared_ptr<const ProcessEntry> top = mList->EntryAt(topRow);
    const QModelIndex current = table->currentIndex();
    const std::shared_ptr<const ProcessEntry> currentEntry = mList->EntryAt(current.row());

    mAssigning = true;
    bool changing = false;
    try {
        if (ProcessesWindowDetail::gTableChangeProbe) {
            ProcessesWindowDetail::gTableChangeProbe();
        }
        changing = true;
        mList->SetRows(std::move(shown), order, force,
                       [this, force](ProcessListModel::Row& row, const ProcessListModel::Row* before) {
                           ChoosePicture(row, before, force);
                       });
        changing = false;
        mRemakePictures = false;
        const int count = mList->rowCount();
        // The view follows its top row's process, or stays at that place
        // when the process has gone.
        const std::shared_ptr<const ProcessEntry> nowTop = mList->EntryAt(static_cast<int>(TopRow()));
        if (top && count > 0 && (!nowTop || !ProcessListModel::SameProcess(*nowTop, *top))) {
            const int newTop = mList->RowOf(*top);
            ScrollToRow(newTop >= 0 ? newTop : std::min(topRow, count - 1));
        }
        // A current row whose process has gone hands over to the row now at
        // its place.
        if (currentEntry && count > 0 && mList->RowOf(*currentEntry) < 0) {
            table->selectionModel()->setCurrentIndex(mList->index(std::min(current.row(), count - 1), current.column()),
                                                     QItemSelectionModel::NoUpdate);
        }
        mSeenRevision = revision;
        mHaveSnapshot = true;
        mListError.clear();
        ProcessListLog::Write(table, "pid", "name");
    } catch (const std::exception& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel process list update: ") + QString::fromUtf8(error.what()));
        mHaveSnapshot = false;
        mListError = QStringLiteral("The process list could not update. It will retry shortly.");
        if (changing) {
            // Rows left half changed no longer match what the view was told:
            // the retry starts from an empty list.
            mList->Clear();
        }
    }
    mAssigning = false;
    UpdateActions();
}

void ProcessesWindow::ChoosePicture(ProcessListModel::Row& row, const ProcessListModel::Row* before, bool force)
{
    const ProcessEntry& process = *row.Entry;
    // Only an application has an icon of its own; every other row keeps the
    // generic one it was given when it was put in.
    if (!force && before && !process.IsGUI && !before->Entry->IsGUI) {
        return;
    }
    QString iconKey = ProcessIconCache::IconKey(process);
    if (!mRemakePictures && before && before->Picture
        && before->PictureKey.compare(iconKey, Qt::CaseInsensitive) == 0) {
        return;
    }
    row.Picture = mIcons.IconForEntry(process);
    row.PictureKey = std::move(iconKey);
}

QList<qint64> ProcessesWindow::SelectedRows() const
{
    QList<qint64> rows;
    const ProcessTableView* table = lstProcesses();
    if (!table->selectionModel()) {
        return rows;
    }
    for (const QModelIndex& index : table->selectionModel()->selectedRows()) {
        rows.append(index.row());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ProcessesWindow::SelectRows(const QList<qint64>& rows)
{
    ProcessTableView* table = lstProcesses();
    QItemSelection selection;
    const int lastColumn = mList->columnCount() - 1;
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype end = i;
        while (end + 1 < rows.size() && rows.at(end + 1) == rows.at(end) + 1) {
            ++end;
        }
        selection.select(mList->index(static_cast<int>(rows.at(i)), 0),
                         mList->index(static_cast<int>(rows.at(end)), qMax(0, lastColumn)));
        i = end + 1;
    }
    table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

qint64 ProcessesWindow::TopRow() const
{
    return lstProcesses()->rowAt(0);
}

void ProcessesWindow::ScrollToRow(qint64 row)
{
    ProcessTableView* table = lstProcesses();
    // The scroll range must know the rows just put in.
    table->doItemsLayout();
    table->scrollTo(mList->index(static_cast<int>(row), 0), QAbstractItemView::PositionAtTop);
}

void ProcessesWindow::UpdateStatus()
{
    if (!mReady || mClosing) {
        return;
    }
    const QString text = ProcessRowTexts::StatusLine(mList->rowCount(), SelectedRows().size(), mShowAll,
                                                     !mQuery.isEmpty());
    if (lblStatus()->text() != text) {
        lblStatus()->setText(text);
    }
    // A refresh that ends within a moment shows nothing: the window hears of
    // every pass as it starts, most take a few milliseconds, and a wheel for
    // each would repaint the window every two seconds.
    bool refreshing = ProcessCatalog::IsRefreshing();
    if (!refreshing) {
        mBusyConfirmed = false;
        DeferredCalls::Cancel(BusyCallKey());
    } else if (!DeferredCalls::IsPending(BusyCallKey())) {
        const QPointer<ProcessesWindow> window(this);
        DeferredCalls::CallLater(BusyCallKey(), kBusyDelayMs, [window] {
            if (window) {
                window->ConfirmBusy();
            }
        });
    }
    refreshing = refreshing && mBusyConfirmed;
    if (prgRefreshing()->isHidden() == refreshing) {
        prgRefreshing()->setVisible(refreshing);
    }
    const QString catalogError = ProcessCatalog::LastError();
    QString state = refreshing ? QStringLiteral("Updating\u2026") : QStringLiteral("Live");
    if (!mListError.isEmpty() || !catalogError.isEmpty()) {
        state = QStringLiteral("Refresh unavailable");
    }
    if (lblRefreshState()->text() != state) {
        lblRefreshState()->setText(state);
    }
    QString tooltip = ProcessCatalog::StatusText();
    if (!catalogError.isEmpty()) {
        tooltip = catalogError;
    }
    if (!mListError.isEmpty()) {
        tooltip = mListError;
    }
    tooltip = PlainText::ToolTip(tooltip);
    lblRefreshState()->setToolTip(tooltip);
    lblStatus()->setToolTip(tooltip);
}

QString ProcessesWindow::BusyCallKey() const
{
    return QStringLiteral("ProcessesWindow.ConfirmBusy.") + QString::number(reinterpret_cast<quintptr>(this), 16);
}

// Re-checked while the wheel shows, so it goes as soon as the refresh ends.
void ProcessesWindow::ConfirmBusy()
{
    mBusyConfirmed = ProcessCatalog::IsRefreshing();
    UpdateStatus();
}

void ProcessesWindow::RefreshWarningBadges()
{
    if (!mReady || mClosing) {
        return;
    }
    for (int row = 0; row < mList->rowCount(); ++row) {
        mList->SetFlags(row, ProcessCatalog::WarningFlagsForProcess(mList->EntryAt(row).get()));
    }
}
