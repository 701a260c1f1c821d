/*
 * Brings the table in line with the catalogue's snapshot while touching as few rows and cells as
 * it can. UpdateProcesses filters and sorts the entries, PlaceRows takes rows out and puts rows in
 * until the order is right, and UpdateRow writes what changed in each row. mRowEntries, mRowKeys
 * and mRowFlags run parallel to the table's rows and must change together with them. mAssigning is
 * set throughout the change and holds off the selection handler and a nested update. The status
 * line, the delayed busy wheel and the warning badges are kept up to date separately.
 */
#include "programwindows/processes/wndProcesses.h"

#include "controls/ApplicationLabelBVK.h"
#include "controls/ApplicationProgressWheelBVK.h"
#include "controls/table/SidebarTableBVK.h"
#include "core/DebugLog.h"
#include "foundation/DeferredCalls.h"
#include "foundation/PlainText.h"
#include "programwindows/processes/ProcessListLog.h"
#include "programwindows/processes/ProcessRowPlacement.h"
#include "programwindows/processes/ProcessRowTexts.h"
#include "programwindows/processes/wndProcessesState.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QPointer>
#include <QSet>
#include <QSignalBlocker>

#include <algorithm>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace wndProcessesDetail {
std::function<void()> gTableChangeProbe;
} // namespace wndProcessesDetail

// During an update the row lists and the table can differ in length, so the row is checked against
// both.
std::shared_ptr<ProcessEntry> wndProcesses::ProcessAtRow(qint64 row) const
{
    if (row < 0 || row >= mRowEntries.size() || row >= lstProcesses()->rowCount()) {
        return nullptr;
    }
    return mRowEntries.at(row);
}

// Looked up anew for each pass, because columns can be moved between passes. The positions are
// display positions, not logical columns.
wndProcesses::Columns wndProcesses::CurrentColumns() const
{
    const SidebarTableBVK* table = lstProcesses();
    Columns columns;
    columns.Name = table->ColumnForIdentifier(QStringLiteral("name"));
    columns.Pid = table->ColumnForIdentifier(QStringLiteral("pid"));
    columns.Kind = table->ColumnForIdentifier(QStringLiteral("kind"));
    columns.User = table->ColumnForIdentifier(QStringLiteral("user"));
    columns.Memory = table->ColumnForIdentifier(QStringLiteral("memory"));
    return columns;
}

// Without force, a revision already seen means there is nothing new to list, and just the status
// line is refreshed. force is for changes the revision does not show, such as a new query, sort
// order, scope or look.
void wndProcesses::UpdateProcesses(bool force)
{
    if (mClosing || !mReady || mAssigning) {
        return;
    }
    ApplySortIndicator();
    // Read before the snapshot: should the catalogue change between the two, the older number is
    // remembered and the next poll runs again rather than missing the change.
    const qint64 revision = ProcessCatalog::Revision();
    if (mHaveSnapshot && !force && revision == mSeenRevision) {
        UpdateStatus();
        return;
    }

    const ProcessRows snapshot = ProcessCatalog::Snapshot();
    ProcessRows candidates;
    QStringList candidateKeys;
    candidates.reserve(snapshot.size());
    candidateKeys.reserve(snapshot.size());
    // Each shown key with its place in the new order, once the order is known.
    QHash<QString, qint64> places;
    places.reserve(snapshot.size());
    for (const auto& entry : snapshot) {
        if ((!mShowAll && !entry->IsGUI) || !MatchesSearch(*entry)) {
            continue;
        }
        const QString key = ProcessRowTexts::ProcessKey(entry.get());
        // The subscript adds the key if it is new, so a hash that did not grow means a repeated
        // key. Such an entry is skipped, since two rows with one key could not be told apart
        // later; the first one stays.
        const qsizetype known = places.size();
        places[key];
        if (places.size() == known) {
            continue;
        }
        candidates.append(entry);
        candidateKeys.append(key);
    }
    // Indices are sorted instead of the entries, so that each entry can still be matched with its
    // key afterwards.
    std::vector<int> order(candidates.size());
    std::iota(order.begin(), order.end(), 0);
    // std::sort does not keep the order of equal elements: if the comparison gives 0 for two
    // processes, their rows may trade places between passes.
    std::sort(order.begin(), order.end(), [this, &candidates](int a, int b) {
        return CompareProcessEntries(*candidates.at(a), *candidates.at(b)) < 0;
    });
    ProcessRows shown;
    QStringList shownKeys;
    shown.reserve(candidates.size());
    shownKeys.reserve(candidates.size());
    // If candidates 0, 1, 2 sort as 2, 0, 1, the key of candidate 2 gets place 0, that of
    // candidate 0 place 1 and that of candidate 1 place 2. The size is taken before the append, so
    // it is the row about to be added.
    for (const int index : order) {
        *places.find(candidateKeys.at(index)) = shown.size();
        shown.append(candidates.at(index));
        shownKeys.append(candidateKeys.at(index));
    }

    // The selection and the top row are remembered by process key, because a row number may belong
    // to another process after the change.
    QSet<QString> selectedKeys;
    for (const qint64 row : SelectedRows()) {
        if (row < mRowKeys.size()) {
            selectedKeys.insert(mRowKeys.at(row));
        }
    }
    // TopRow gives -1 when no row is at the top, as in an empty table; that is treated as row 0.
    const qint64 scroll = qMax<qint64>(0, TopRow());
    const QString topKey = scroll < mRowKeys.size() ? mRowKeys.at(scroll) : QString();

    mAssigning = true;
    // Tells the catch block whether PlaceRows was interrupted. That can leave the table and the
    // row lists out of step, while a failure before or after it leaves them matching, and the rows
    // can stay.
    bool placing = false;
    try {
        if (wndProcessesDetail::gTableChangeProbe) {
            wndProcessesDetail::gTableChangeProbe();
        }
        bool rowsChanged = false;
        // What each row showed before: rows that stayed and show the same
        // figures are left as they are; new rows (null) are filled whole.
        placing = true;
        ProcessRows previous = PlaceRows(shown, shownKeys, places, rowsChanged);
        placing = false;
        SidebarTableBVK* table = lstProcesses();
        if (rowsChanged) {
            table->ClearWarningFlags();
        }
        if (force) {
            // Null means a row not shown before, so each cell, tooltip, alignment and icon is
            // written again.
            previous.fill(nullptr);
        }
        const Columns columns = CurrentColumns();
        for (qint64 row = 0; row < shown.size(); ++row) {
            UpdateRow(row, shown.at(row), previous.at(row).get(), columns);
        }
        // If no row came, went or moved, the view still has its selection and scroll position.
        if (rowsChanged) {
            QList<qint64> selected;
            for (qint64 row = 0; row < shownKeys.size(); ++row) {
                if (selectedKeys.contains(shownKeys.at(row))) {
                    selected.append(row);
                }
            }
            SelectRows(selected);
            const qint64 newTop = topKey.isEmpty() ? -1 : shownKeys.indexOf(topKey);
            // When the process from the top row is gone, the old row number is used, held to the
            // last row: a top row of 40 in a table that now has 30 rows scrolls to row 29.
            if (newTop >= 0) {
                ScrollToRow(newTop);
            } else if (table->rowCount() > 0) {
                ScrollToRow(qMin<qint64>(scroll, table->rowCount() - 1));
            }
        }
        mSeenRevision = revision;
        mHaveSnapshot = true;
        mListError.clear();
        ProcessListLog::Write(table, "pid", "name");
    } catch (const std::exception& error) {
        CoreBasicUI::DebugLogBVK(QStringLiteral("Vantrel process list update: ") + QString::fromUtf8(error.what()));
        // This makes the next unforced pass run in full even at the same revision, which is the
        // retry promised in the message.
        mHaveSnapshot = false;
        mListError = QStringLiteral("The process list could not update. It will retry shortly.");
        if (placing) {
            // Rows left half placed no longer match the row lists: the
            // retry starts from an empty table.
            lstProcesses()->RemoveAllRows();
            mRowEntries.clear();
            mRowKeys.clear();
            mRowFlags.clear();
            mAppliedIcons.clear();
        }
    }
    mAssigning = false;
    // The selection handler did nothing while mAssigning was set, so the actions are brought up to
    // date once here, after a failure as well.
    UpdateActions();
}

namespace {

// A row on its way to a new place: its cells and what it showed.
struct MovingRow {
    // The cells are owned here between leaving the table and going back, so those that never
    // return are deleted with the map. An entry is null where the table had no cell.
    std::vector<std::unique_ptr<QTableWidgetItem>> Cells;
    std::shared_ptr<ProcessEntry> Entry;
    qint64 Flags = 0;
};

} // namespace

// Takes rows out from the bottom up, then puts rows in from the top down. Say the table shows A B
// C D and the new order is B D E A. B and D stay; C is removed for good and A is taken out with
// its cells. E and A then go in as one block at row 2: A gets its cells back and E stays empty for
// UpdateRow. The result holds old entries for B, D and A, and null for E.
ProcessRows wndProcesses::PlaceRows(const ProcessRows& shown, const QStringList& shownKeys,
                                    const QHash<QString, qint64>& places, bool& rowsChanged)
{
    SidebarTableBVK* table = lstProcesses();
    QAbstractItemModel* model = table->model();
    const int columnCount = table->columnCount();
    // A moving row takes its cells along, so only its changed figures are
    // written again. The view hears of the whole table once instead of each
    // cell taken and put back.
    std::unordered_map<QString, MovingRow> moving;
    // Rows that stay are the longest run already in the new order; every
    // other row (gone, or moved) comes out, bottom first, a block at a time.
    // The row lists are built again once at the end, not shifted per block.
    const std::vector<bool> staying = ProcessRowPlacement::StayingRows(mRowKeys, places);
    // Going upwards keeps the old row numbers in mRowKeys valid: a removal shifts only the rows
    // below it, and those have been dealt with.
    for (qint64 last = mRowKeys.size() - 1; last >= 0;) {
        if (staying[last]) {
            --last;
            continue;
        }
        qint64 first = last;
        while (first > 0 && !staying[first - 1]) {
            --first;
        }
        for (qint64 row = first; row <= last; ++row) {
            const QString& key = mRowKeys.at(row);
            // A process no longer shown takes its icon record with it; its cells go when the row
            // is removed.
            if (!places.contains(key)) {
                mAppliedIcons.remove(key);
                continue;
            }
            MovingRow& move = moving[key];
            // Signals are blocked just while cells are taken. The removeRows call below has to
            // signal, or the view would go on counting rows that are gone.
            const QSignalBlocker quiet(model);
            move.Cells.reserve(static_cast<size_t>(columnCount));
            for (int column = 0; column < columnCount; ++column) {
                move.Cells.emplace_back(table->takeItem(static_cast<int>(row), column));
            }
            move.Entry = mRowEntries.at(row);
            move.Flags = mRowFlags.at(row);
        }
        model->removeRows(static_cast<int>(first), static_cast<int>(last - first + 1));
        rowsChanged = true;
        last = first - 1;
    }
    QStringList stayingKeys;
    ProcessRows stayingEntries;
    QList<qint64> stayingFlags;
    for (qint64 row = 0; row < mRowKeys.size(); ++row) {
        if (staying[row]) {
            stayingKeys.append(mRowKeys.at(row));
            stayingEntries.append(mRowEntries.at(row));
            stayingFlags.append(mRowFlags.at(row));
        }
    }
    // The rest go in at their places, a block of neighbours at a time. Above
    // the place being filled the table is final; below it stand the staying
    // rows still to meet, in the same order in both lists.
    ProcessRows previous(shownKeys.size());
    QList<qint64> flags(shownKeys.size(), 0);
    qint64 stay = 0;
    for (qint64 place = 0; place < shownKeys.size();) {
        // A staying row already stands at this place in the table, so only its old entry and flags
        // are carried over.
        if (stay < stayingKeys.size() && stayingKeys.at(stay) == shownKeys.at(place)) {
            previous[place] = stayingEntries.at(stay);
            flags[place] = stayingFlags.at(stay);
            ++stay;
            ++place;
            continue;
        }
        // Past the last staying row this is empty, and the block runs to the end of the list. That
        // relies on process keys not being empty.
        const QString nextStaying = stay < stayingKeys.size() ? stayingKeys.at(stay) : QString();
        qint64 end = place;
        while (end < shownKeys.size() && shownKeys.at(end) != nextStaying) {
            ++end;
        }
        model->insertRows(static_cast<int>(place), static_cast<int>(end - place));
        for (qint64 placed = place; placed < end; ++placed) {
            const auto found = moving.find(shownKeys.at(placed));
            // Not among the moved rows means not shown before: the previous entry stays null and
            // UpdateRow fills the row whole.
            if (found == moving.end()) {
                continue;
            }
            MovingRow& move = found->second;
            const QSignalBlocker quiet(model);
            for (int column = 0; column < columnCount; ++column) {
                if (move.Cells[static_cast<size_t>(column)]) {
                    // setItem takes ownership, so the cell is released here and not deleted a
                    // second time with the map.
                    table->setItem(static_cast<int>(placed), column, move.Cells[static_cast<size_t>(column)].release());
                }
            }
            previous[placed] = move.Entry;
            flags[placed] = move.Flags;
        }
        rowsChanged = true;
        place = end;
    }
    if (!moving.empty() && table->rowCount() > 0) {
        emit model->dataChanged(model->index(0, 0), model->index(table->rowCount() - 1, columnCount - 1));
    }
    // The row lists are replaced only now that the table has its final rows; until here they
    // describe the old ones, which the sweeps above depend on.
    mRowKeys = shownKeys;
    mRowFlags = std::move(flags);
    mRowEntries = shown;
    return previous;
}

// Relies on PlaceRows having sized the row lists and put the row in its place. Text cells are
// written only when a shown figure differs, and the icon only when its key does.
void wndProcesses::UpdateRow(qint64 row, const std::shared_ptr<ProcessEntry>& entry, const ProcessEntry* previous,
                             const Columns& columns)
{
    SidebarTableBVK* table = lstProcesses();
    const ProcessEntry& process = *entry;
    mRowEntries[row] = entry;
    // Warning marks are kept by row number in the table: set them on every
    // pass, since rows above may have come or gone (cheap without a mark).
    const qint64 flags = ProcessCatalog::WarningFlagsForProcess(&process);
    table->SetRowWarningFlags(row, flags);
    // The flags are compared by size: a value from kWarningNotResponding up raises the alert, a
    // smaller one clears it.
    table->SetRowAlert(row, flags >= ProcessEntry::kWarningNotResponding);
    const bool sameFigures = previous && ProcessRowTexts::SameShownFigures(*previous, process);
    // Has to be worked out before the next line overwrites the old flags.
    const bool sameFlags = previous && mRowFlags.at(row) == flags;
    mRowFlags[row] = flags;
    // A GUI row goes on even if nothing else changed, because its icon key is still to be compared
    // below.
    if (sameFigures && sameFlags && !process.IsGUI) {
        return;
    }
    if (!sameFigures) {
        if (columns.Name >= 0) {
            table->SetCellTextAt(row, columns.Name, ProcessRowTexts::NameForEntry(process));
        }
        if (columns.Pid >= 0) {
            table->SetCellTextAt(row, columns.Pid, QString::number(process.PID));
        }
        if (columns.Kind >= 0) {
            table->SetCellTextAt(row, columns.Kind, ProcessRowTexts::KindForEntry(process));
        }
        if (columns.User >= 0) {
            table->SetCellTextAt(row, columns.User, ProcessRowTexts::UserForEntry(process));
        }
        if (columns.Memory >= 0) {
            table->SetCellTextAt(row, columns.Memory, ProcessRowTexts::MemoryForEntry(&process, mLocale));
            SetCellTooltip(row, columns.Memory, ProcessRowTexts::MemoryTooltip(process));
        }
        // Alignment is kept in the cell and moves along with it, so it is set once, when the row
        // is filled whole.
        if (!previous) {
            if (columns.Memory >= 0) {
                SetCellAlignment(row, columns.Memory, Qt::AlignRight | Qt::AlignVCenter);
            }
            if (columns.Pid >= 0) {
                SetCellAlignment(row, columns.Pid, Qt::AlignRight | Qt::AlignVCenter);
            }
        }
    }
    // Done even when the figures are the same, since the tooltip also depends on the flags.
    if (columns.Name >= 0) {
        SetCellTooltip(row, columns.Name, ProcessRowTexts::NameTooltip(process, flags));
    }
    // Only an application has an icon of its own; every other row keeps the
    // generic one it was given when it was put in.
    if (previous && !process.IsGUI && !previous->IsGUI) {
        return;
    }
    const QString rowKey = mRowKeys.at(row);
    const QString iconKey = ProcessIconCache::IconKey(process);
    // The record is kept by process key rather than by row, so it stays right when the row moves.
    // An icon is set only for a row filled whole, a process without a record, or a changed icon
    // key.
    const auto applied = mAppliedIcons.constFind(rowKey);
    if (!previous || applied == mAppliedIcons.constEnd() || applied->compare(iconKey, Qt::CaseInsensitive) != 0) {
        table->SetRowPictureRetina(row, mIcons.IconForEntry(process));
        mAppliedIcons.insert(rowKey, iconKey);
    }
}

void wndProcesses::SetCellTooltip(qint64 row, qint64 column, const QString& text)
{
    SidebarTableBVK* table = lstProcesses();
    // The table stores its cells by logical column, so the display position is converted first. A
    // place without a cell is passed over.
    const int logical = table->horizontalHeader()->logicalIndex(static_cast<int>(column));
    if (QTableWidgetItem* cell = table->item(static_cast<int>(row), logical)) {
        cell->setToolTip(PlainText::ToolTip(text));
    }
}

void wndProcesses::SetCellAlignment(qint64 row, qint64 column, Qt::Alignment alignment)
{
    SidebarTableBVK* table = lstProcesses();
    const int logical = table->horizontalHeader()->logicalIndex(static_cast<int>(column));
    if (QTableWidgetItem* cell = table->item(static_cast<int>(row), logical)) {
        cell->setTextAlignment(alignment);
    }
}

QList<qint64> wndProcesses::SelectedRows() const
{
    QList<qint64> rows;
    const SidebarTableBVK* table = lstProcesses();
    if (!table->selectionModel()) {
        return rows;
    }
    for (const QModelIndex& index : table->selectionModel()->selectedRows()) {
        rows.append(index.row());
    }
    // The selection model promises no order, and SelectRows joins neighbours only in an ascending
    // list.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Replaces the selection; an empty list clears it. Neighbouring rows are joined into one range, so
// 2, 3, 4, 8 becomes the ranges 2 to 4 and 8, which keeps a large selection cheap. The current
// index is not changed.
void wndProcesses::SelectRows(const QList<qint64>& rows)
{
    SidebarTableBVK* table = lstProcesses();
    QItemSelection selection;
    const int lastColumn = table->columnCount() - 1;
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype end = i;
        while (end + 1 < rows.size() && rows.at(end + 1) == rows.at(end) + 1) {
            ++end;
        }
        selection.select(table->model()->index(static_cast<int>(rows.at(i)), 0),
                         table->model()->index(static_cast<int>(rows.at(end)), qMax(0, lastColumn)));
        i = end + 1;
    }
    table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The row at the upper edge of the viewport, or -1 if there is none.
qint64 wndProcesses::TopRow() const
{
    return lstProcesses()->rowAt(0);
}

void wndProcesses::ScrollToRow(qint64 row)
{
    SidebarTableBVK* table = lstProcesses();
    // The scroll range must know the rows just put in.
    table->doItemsLayout();
    table->scrollTo(table->model()->index(static_cast<int>(row), 0), QAbstractItemView::PositionAtTop);
}

void wndProcesses::UpdateStatus()
{
    if (!mReady || mClosing) {
        return;
    }
    const QString text = ProcessRowTexts::StatusLine(lstProcesses()->rowCount(), SelectedRows().size(), mShowAll,
                                                     !mQuery.isEmpty());
    if (lblStatus()->text() != text) {
        lblStatus()->setText(text);
    }
    // A refresh that ends within a moment shows nothing. The poll often lands
    // just after the monitor started a pass of a few milliseconds, and a wheel
    // left spinning until the next poll repainted the window for a whole
    // second of every two.
    bool refreshing = ProcessCatalog::IsRefreshing();
    if (!refreshing) {
        mBusyConfirmed = false;
        DeferredCalls::Cancel(BusyCallKey());
    } else if (!DeferredCalls::IsPending(BusyCallKey())) {
        // A poll that comes while a check is pending does not start the delay again. If a refresh
        // seen by the poll ends after 5 ms, ConfirmBusy finds it over at 250 ms and the wheel
        // never shows.
        const QPointer<wndProcesses> window(this);
        DeferredCalls::CallLater(BusyCallKey(), kBusyDelayMs, [window] {
            if (window) {
                window->ConfirmBusy();
            }
        });
    }
    // Until ConfirmBusy has seen the refresh still running, the window goes on showing it as not
    // busy.
    refreshing = refreshing && mBusyConfirmed;
    // Equal means wrong here: hidden while it should show, or shown while it should be hidden.
    // isHidden tells the wheel's own setting even when the window itself is not on screen.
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
    // Later assignments win: a list error replaces a catalogue error, which replaces the ordinary
    // status text.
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

// Holds the window's address, so Closing and UpdateStatus cancel this window's check and not
// another's.
QString wndProcesses::BusyCallKey() const
{
    return QStringLiteral("wndProcesses.ConfirmBusy.") + QString::number(reinterpret_cast<quintptr>(this), 16);
}

// Re-checked while the wheel shows, so it goes as soon as the refresh ends.
void wndProcesses::ConfirmBusy()
{
    mBusyConfirmed = ProcessCatalog::IsRefreshing();
    // While the refresh goes on, UpdateStatus queues the next check; once it has ended, it hides
    // the wheel.
    UpdateStatus();
}

// Compares each row's current flags with those the table holds, without needing a new revision.
// The tooltip is written again only where the flags differ, so calling this for each catalogue
// notice costs little.
void wndProcesses::RefreshWarningBadges()
{
    if (!mReady || mClosing) {
        return;
    }
    SidebarTableBVK* table = lstProcesses();
    const qint64 nameColumn = table->ColumnForIdentifier(QStringLiteral("name"));
    for (qint64 row = 0; row < table->rowCount(); ++row) {
        const std::shared_ptr<ProcessEntry> entry = ProcessAtRow(row);
        if (!entry) {
            continue;
        }
        const qint64 flags = ProcessCatalog::WarningFlagsForProcess(entry.get());
        if (flags != table->RowWarningFlags(row)) {
            table->SetRowWarningFlags(row, flags);
            if (nameColumn >= 0) {
                SetCellTooltip(row, nameColumn, ProcessRowTexts::NameTooltip(*entry, flags));
            }
        }
        table->SetRowAlert(row, flags >= ProcessEntry::kWarningNotResponding);
    }
}
