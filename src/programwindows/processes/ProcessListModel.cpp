/*
 * Holds the rows in the order they were given and shows them through an index table, so sorting
 * need not shuffle the row data. SetRows matches each given row to the held row of its process,
 * lets the caller choose pictures, then either swaps the data in or has PlaceRows announce
 * inserts, moves and removals. IndexRows must follow, since FindHeld and RowOf read the tables it
 * rebuilds, and ReportChanged comes last because it speaks of final row numbers. Cell values are
 * made on request from the held entry.
 */
#include "programwindows/processes/ProcessListModel.h"

#include "foundation/DualPicture.h"
#include "foundation/PlainText.h"
#include "programwindows/processes/ProcessRowTexts.h"

#include <algorithm>
#include <utility>

namespace {

// Identifiers and header titles, in column order.
constexpr const char* kColumnIdentifiers[] = {"name", "pid", "kind", "user", "memory"};
// Both tables are indexed by the Column enum, so a column added or moved there has to be added or
// moved here too.
constexpr const char* kColumnTitles[] = {"Name", "PID", "Kind", "User", "Memory"};

} // namespace

ProcessListModel::ProcessListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

ProcessListModel::~ProcessListModel() = default;

// The argument is moved into the base first; Entry then names the base's member, not the emptied
// argument. Entry must not be null.
ProcessListModel::Held::Held(Row&& row)
    : Row(std::move(row))
    , Pid(Entry->PID)
    , Uid(Entry->UserID)
{
}

QString ProcessListModel::Identifier(int column)
{
    return column >= 0 && column < kColumnCount ? QLatin1String(kColumnIdentifiers[column]) : QString();
}

bool ProcessListModel::SameProcess(const ProcessEntry& a, const ProcessEntry& b)
{
    // Systems reuse pids, so a pid alone does not identify a process across two lists.
    return a.PID == b.PID && a.UserID == b.UserID && a.StartToken == b.StartToken;
}

int ProcessListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(mShown.size());
}

int ProcessListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ProcessListModel::data(const QModelIndex& index, int role) const
{
    // isValid() already rules out negative rows and columns, so only the upper ends are tested.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumnCount) {
        return QVariant();
    }
    const Row& row = HeldAt(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return TextAt(index.row(), column);
    case Qt::ToolTipRole:
        if (column == kNameColumn) {
            return PlainText::ToolTip(ProcessRowTexts::NameTooltip(*row.Entry, row.Flags));
        }
        if (column == kMemoryColumn) {
            return PlainText::ToolTip(ProcessRowTexts::MemoryTooltip(*row.Entry));
        }
        return QVariant();
    case kPictureRole:
        return column == kNameColumn && row.Picture ? QVariant::fromValue(row.Picture) : QVariant();
    case kWarningFlagsRole:
        return column == kNameColumn ? std::clamp<qint64>(row.Flags, 0, 7) : QVariant();
    case kAlertRole:
        // An ordered comparison, not a bit test: every value from kWarningNotResponding upward
        // counts. It reads the flags unclamped and answers alike for each column.
        return row.Flags >= ProcessEntry::kWarningNotResponding;
    default:
        return QVariant();
    }
}

QVariant ProcessListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        return QLatin1String(kColumnTitles[section]);
    }
    if (role == kIdentifierRole) {
        return Identifier(section);
    }
    return QVariant();
}

// Goes from the row shown to its index in mRows and from there to the row. There is no range
// check, so callers test the row against rowCount() first.
const ProcessListModel::Held& ProcessListModel::HeldAt(int row) const
{
    return mRows[static_cast<size_t>(mShown[static_cast<size_t>(row)])];
}

std::shared_ptr<const ProcessEntry> ProcessListModel::EntryAt(int row) const
{
    return row >= 0 && row < rowCount() ? HeldAt(row).Entry : nullptr;
}

int ProcessListModel::RowOf(const ProcessEntry& entry) const
{
    const int held = FindHeld(entry.PID, entry.UserID, entry.StartToken);
    return held < 0 ? -1 : mPlaceOf[static_cast<size_t>(held)];
}

int ProcessListModel::FindHeld(qint32 pid, quint32 uid, const QString& token) const
{
    // The pid has been matched by the hash already. The user id is compared first because it lies
    // in the row itself; the token needs the entry.
    const auto same = [this, uid, &token](int held) {
        const Held& row = mRows[static_cast<size_t>(held)];
        return row.Uid == uid && row.Entry->StartToken == token;
    };
    const int first = mRowOfPid.value(pid, -1);
    // An unknown pid gives -1, which is returned as it is: a pid has further rows only if it has a
    // first one.
    if (first < 0 || same(first)) {
        return first;
    }
    // Equal keys lie next to each other in a QMultiHash, so the walk ends at the first other pid.
    for (auto it = mMoreRowsOfPid.constFind(pid); it != mMoreRowsOfPid.constEnd() && it.key() == pid; ++it) {
        if (same(*it)) {
            return *it;
        }
    }
    return -1;
}

QString ProcessListModel::TextAt(int row, int column) const
{
    const std::shared_ptr<const ProcessEntry> entry = EntryAt(row);
    if (!entry) {
        return QString();
    }
    switch (column) {
    case kNameColumn:
        return ProcessRowTexts::NameForEntry(*entry);
    case kPidColumn:
        return QString::number(entry->PID);
    case kKindColumn:
        return ProcessRowTexts::KindForEntry(*entry);
    case kUserColumn:
        return ProcessRowTexts::UserForEntry(*entry);
    case kMemoryColumn:
        return ProcessRowTexts::MemoryForEntry(entry.get(), mLocale);
    default:
        return QString();
    }
}

void ProcessListModel::SetFlags(int row, qint64 flags)
{
    // Equal flags return early, so setting them again causes no repaint.
    if (row < 0 || row >= rowCount() || HeldAt(row).Flags == flags) {
        return;
    }
    mRows[static_cast<size_t>(mShown[static_cast<size_t>(row)])].Flags = flags;
    // The flags draw badges in the name cell and the whole row in red.
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

void ProcessListModel::Clear()
{
    // A reset makes views drop selection and current row, so an empty model does not announce one.
    if (mShown.empty()) {
        return;
    }
    beginResetModel();
    mRows.clear();
    mShown.clear();
    mPlaceOf.clear();
    mRowOfPid.clear();
    mMoreRowsOfPid.clear();
    endResetModel();
}

void ProcessListModel::SetRows(std::vector<Row> given, const std::vector<int>& order, bool refill,
                               const PictureChoice& choose)
{
    const size_t count = given.size();
    // The rows are held in the order given, and each is matched to the row
    // of its process and compared in that order: from one list to the next
    // the order given hardly changes, so both are read from memory in
    // step, however the rows are sorted to be shown.
    std::vector<Held> held;
    held.reserve(count);
    std::vector<int> before(count, -1);
    std::vector<bool> heldChanged(count, false);
    for (size_t i = 0; i < count; ++i) {
        Held& row = held.emplace_back(std::move(given[i]));
        const int found = FindHeld(row.Pid, row.Uid, row.Entry->StartToken);
        // A new process has nothing to be compared with and stays unmarked in heldChanged: its
        // insertion already tells the views to draw it.
        if (found < 0) {
            if (choose) {
                choose(row, nullptr);
            }
            continue;
        }
        before[i] = found;
        const Held& old = mRows[static_cast<size_t>(found)];
        if (choose) {
            choose(row, &old);
        }
        // Pictures are compared by pointer, so a new object with the same image counts as a
        // change. A null one means "keep the old" and does not.
        const bool newPicture = row.Picture && row.Picture != old.Picture;
        if (!row.Picture) {
            row.Picture = old.Picture;
            row.PictureKey = old.PictureKey;
        }
        heldChanged[i] = refill || newPicture || row.Flags != old.Flags
                         || !ProcessRowTexts::SameShownFigures(*old.Entry, *row.Entry);
    }
    // For each row shown: which it is, where it stood, whether it changed.
    std::vector<int> shown(count);
    std::vector<int> oldRowOf(count, -1);
    std::vector<bool> changed(count, false);
    // Equal counts, with each place keeping its old row, rule out new, moved and gone rows alike.
    bool samePlaces = count == mShown.size();
    for (size_t place = 0; place < count; ++place) {
        const int i = order.empty() ? static_cast<int>(place) : order[place];
        shown[place] = i;
        const int found = before[static_cast<size_t>(i)];
        oldRowOf[place] = found < 0 ? -1 : mPlaceOf[static_cast<size_t>(found)];
        changed[place] = heldChanged[static_cast<size_t>(i)];
        samePlaces = samePlaces && oldRowOf[place] == static_cast<int>(place);
    }
    // The rows stand where they stood, so the data can be swapped without insert, layout or remove
    // signals, and persistent indexes remain right.
    if (samePlaces) {
        mRows = std::move(held);
        mShown = std::move(shown);
    } else {
        PlaceRows(held, shown, oldRowOf);
    }
    // Done before changes are reported, so that a receiver of dataChanged can already look up rows
    // by process.
    IndexRows();
    ReportChanged(changed);
}

// Takes the views from the old rows to the new ones in three steps. With A B C shown and C D A
// wanted, oldRowOf is {2, -1, 0}: D is inserted as row 3, target becomes {2, 3, 0, 1}, the layout
// change gives C D A B, and row 3, B, is removed.
void ProcessListModel::PlaceRows(std::vector<Held>& held, std::vector<int>& shown, const std::vector<int>& oldRowOf)
{
    const int oldCount = rowCount();
    const int newCount = static_cast<int>(shown.size());
    // Rows of new processes go in below the others, as one block.
    const int added = static_cast<int>(std::count(oldRowOf.begin(), oldRowOf.end(), -1));
    if (added > 0) {
        beginInsertRows(QModelIndex(), oldCount, oldCount + added - 1);
        for (int place = 0; place < newCount; ++place) {
            if (oldRowOf[static_cast<size_t>(place)] < 0) {
                // Copied, not moved: held becomes mRows further down and needs its rows whole.
                mRows.push_back(held[static_cast<size_t>(shown[static_cast<size_t>(place)])]);
                mShown.push_back(static_cast<int>(mRows.size()) - 1);
            }
        }
        endInsertRows();
    }
    // Then one change of layout takes every row to its new place, and the
    // rows of processes gone below them all.
    const int total = oldCount + added;
    std::vector<int> target(static_cast<size_t>(total), -1);
    // New rows were appended in the order of their places, so counting up from oldCount meets them
    // again in that same order.
    int appended = oldCount;
    for (int place = 0; place < newCount; ++place) {
        const int before = oldRowOf[static_cast<size_t>(place)];
        target[static_cast<size_t>(before >= 0 ? before : appended++)] = place;
    }
    std::vector<int> goneRows;
    bool moves = false;
    for (int row = 0; row < total; ++row) {
        int& to = target[static_cast<size_t>(row)];
        if (to < 0) {
            // Gone rows are lined up behind the last new place, keeping their order among
            // themselves.
            to = newCount + static_cast<int>(goneRows.size());
            goneRows.push_back(row);
        }
        moves = moves || to != row;
    }
    // When rows only come or go at the end, each target equals its row and the views are spared a
    // layout change.
    if (moves) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    }
    // The new rows, and after them the rows of processes gone, until those
    // are taken out. They leave the rows shown only once the layout's
    // change is announced, as a view may still read them until then.
    for (const int row : goneRows) {
        // Appended at the end, so the indexes already in shown stay valid.
        held.push_back(std::move(mRows[static_cast<size_t>(mShown[static_cast<size_t>(row)])]));
        shown.push_back(static_cast<int>(held.size()) - 1);
    }
    mRows = std::move(held);
    mShown = std::move(shown);
    if (moves) {
        // Asked for only after layoutAboutToBeChanged, so that indexes a view stores in answer to
        // that signal are included.
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex& index : from) {
            // mShown already has all the rows, gone ones too, so index() finds each target in
            // range.
            to.append(index.isValid() ? this->index(target[static_cast<size_t>(index.row())], index.column())
                                      : QModelIndex());
        }
        changePersistentIndexList(from, to);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
    if (total > newCount) {
        beginRemoveRows(QModelIndex(), newCount, total - 1);
        // Gone rows stand last in both vectors, so cutting both at newCount leaves no index in
        // mShown pointing past mRows.
        mRows.erase(mRows.begin() + newCount, mRows.end());
        mShown.resize(static_cast<size_t>(newCount));
        endRemoveRows();
    }
}

void ProcessListModel::IndexRows()
{
    mRowOfPid.clear();
    mMoreRowsOfPid.clear();
    mRowOfPid.reserve(static_cast<qsizetype>(mRows.size()));
    for (size_t i = 0; i < mRows.size(); ++i) {
        const qint32 pid = mRows[i].Pid;
        if (mRowOfPid.contains(pid)) {
            mMoreRowsOfPid.insert(pid, static_cast<int>(i));
        } else {
            mRowOfPid.insert(pid, static_cast<int>(i));
        }
    }
    // The inverse of mShown: for mShown {2, 0, 1} it becomes {1, 2, 0}, so held row 2 is found at
    // row 0.
    mPlaceOf.assign(mRows.size(), -1);
    for (size_t row = 0; row < mShown.size(); ++row) {
        mPlaceOf[static_cast<size_t>(mShown[row])] = static_cast<int>(row);
    }
}

// Joins neighbouring changed rows into one signal each: {0, 1, 1, 0, 1} reports rows 1 to 2, then
// row 4.
void ProcessListModel::ReportChanged(const std::vector<bool>& changed)
{
    const int count = static_cast<int>(changed.size());
    for (int first = 0; first < count;) {
        if (!changed[static_cast<size_t>(first)]) {
            ++first;
            continue;
        }
        int last = first;
        while (last + 1 < count && changed[static_cast<size_t>(last + 1)]) {
            ++last;
        }
        emit dataChanged(index(first, 0), index(last, kColumnCount - 1));
        first = last + 1;
    }
}
