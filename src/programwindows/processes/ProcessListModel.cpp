#include "programwindows/processes/ProcessListModel.h"

#include "foundation/PictureBVK.h"
#include "foundation/PlainText.h"
#include "programwindows/processes/ProcessRowTexts.h"

#include <algorithm>
#include <utility>

namespace {

// Identifiers and header titles, in column order.
constexpr const char* kColumnIdentifiers[] = {"name", "pid", "kind", "user", "memory"};
constexpr const char* kColumnTitles[] = {"Name", "PID", "Kind", "User", "Memory"};

} // namespace

ProcessListModel::ProcessListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

ProcessListModel::~ProcessListModel() = default;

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
    return a.PID == b.PID && a.UserID == b.UserID && a.StartToken == b.StartToken;
}

int ProcessListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mRows.size());
}

int ProcessListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ProcessListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumnCount) {
        return QVariant();
    }
    const Row& row = mRows[static_cast<size_t>(index.row())];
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

std::shared_ptr<const ProcessEntry> ProcessListModel::EntryAt(int row) const
{
    return row >= 0 && row < rowCount() ? mRows[static_cast<size_t>(row)].Entry : nullptr;
}

qint64 ProcessListModel::FlagsAt(int row) const
{
    return row >= 0 && row < rowCount() ? mRows[static_cast<size_t>(row)].Flags : 0;
}

int ProcessListModel::RowOf(const ProcessEntry& entry) const
{
    return RowOf(entry.PID, entry.UserID, entry.StartToken);
}

int ProcessListModel::RowOf(qint32 pid, quint32 uid, const QString& token) const
{
    const auto same = [this, uid, &token](int row) {
        const Held& held = mRows[static_cast<size_t>(row)];
        return held.Uid == uid && held.Entry->StartToken == token;
    };
    const int first = mRowOfPid.value(pid, -1);
    if (first < 0 || same(first)) {
        return first;
    }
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
    if (row < 0 || row >= rowCount() || mRows[static_cast<size_t>(row)].Flags == flags) {
        return;
    }
    mRows[static_cast<size_t>(row)].Flags = flags;
    // The flags draw badges in the name cell and the whole row in red.
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

void ProcessListModel::Clear()
{
    if (mRows.empty()) {
        return;
    }
    beginResetModel();
    mRows.clear();
    mRowOfPid.clear();
    mMoreRowsOfPid.clear();
    endResetModel();
}

void ProcessListModel::SetRows(std::vector<Row> given, bool refill, const PictureChoice& choose)
{
    std::vector<Held> rows;
    rows.reserve(given.size());
    for (Row& row : given) {
        rows.emplace_back(std::move(row));
    }
    const size_t count = rows.size();
    // Where each row stood before, -1 for a process new to the list.
    std::vector<int> oldRowOf(count, -1);
    std::vector<bool> changed(count, false);
    bool samePlaces = count == mRows.size();
    for (size_t i = 0; i < count; ++i) {
        Held& row = rows[i];
        const int found = RowOf(row.Pid, row.Uid, row.Entry->StartToken);
        if (found < 0) {
            samePlaces = false;
            if (choose) {
                choose(row, nullptr);
            }
            continue;
        }
        oldRowOf[i] = found;
        samePlaces = samePlaces && found == static_cast<int>(i);
        const Held& before = mRows[static_cast<size_t>(found)];
        if (choose) {
            choose(row, &before);
        }
        const bool newPicture = row.Picture && row.Picture != before.Picture;
        if (!row.Picture) {
            row.Picture = before.Picture;
            row.PictureKey = before.PictureKey;
        }
        changed[i] = refill || newPicture || row.Flags != before.Flags
                     || !ProcessRowTexts::SameShownFigures(*before.Entry, *row.Entry);
    }
    // The entries shown so far are let go in the order they lie in memory,
    // not in the list's order: far quicker for thousands of them.
    std::vector<std::shared_ptr<const ProcessEntry>> shownBefore;
    shownBefore.reserve(mRows.size());
    for (const Held& held : mRows) {
        shownBefore.push_back(held.Entry);
    }
    if (samePlaces) {
        mRows = std::move(rows);
    } else {
        PlaceRows(rows, oldRowOf);
    }
    ReportChanged(changed);
    std::sort(shownBefore.begin(), shownBefore.end());
    shownBefore.clear();
}

void ProcessListModel::PlaceRows(std::vector<Held>& rows, const std::vector<int>& oldRowOf)
{
    const int oldCount = rowCount();
    const int newCount = static_cast<int>(rows.size());
    // Rows of new processes go in below the others, as one block.
    const int added = static_cast<int>(std::count(oldRowOf.begin(), oldRowOf.end(), -1));
    if (added > 0) {
        beginInsertRows(QModelIndex(), oldCount, oldCount + added - 1);
        mRows.reserve(static_cast<size_t>(oldCount + added));
        for (int i = 0; i < newCount; ++i) {
            if (oldRowOf[static_cast<size_t>(i)] < 0) {
                mRows.push_back(rows[static_cast<size_t>(i)]);
            }
        }
        endInsertRows();
    }
    // Then one change of layout takes every row to its new place, and the
    // rows of processes gone below them all.
    const int total = oldCount + added;
    std::vector<int> target(static_cast<size_t>(total), -1);
    int appended = oldCount;
    for (int i = 0; i < newCount; ++i) {
        const int before = oldRowOf[static_cast<size_t>(i)];
        target[static_cast<size_t>(before >= 0 ? before : appended++)] = i;
    }
    int gone = newCount;
    bool moves = false;
    for (int place = 0; place < total; ++place) {
        int& to = target[static_cast<size_t>(place)];
        if (to < 0) {
            to = gone++;
        }
        moves = moves || to != place;
    }
    if (moves) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<Held> placed;
        placed.reserve(static_cast<size_t>(total));
        std::vector<int> source(static_cast<size_t>(total));
        for (int place = 0; place < total; ++place) {
            source[static_cast<size_t>(target[static_cast<size_t>(place)])] = place;
        }
        for (const int place : source) {
            placed.push_back(std::move(mRows[static_cast<size_t>(place)]));
        }
        mRows = std::move(placed);
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex& index : from) {
            to.append(index.isValid() ? this->index(target[static_cast<size_t>(index.row())], index.column())
                                      : QModelIndex());
        }
        changePersistentIndexList(from, to);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
    if (total > newCount) {
        beginRemoveRows(QModelIndex(), newCount, total - 1);
        mRows.erase(mRows.begin() + newCount, mRows.end());
        endRemoveRows();
    }
    for (int i = 0; i < newCount; ++i) {
        mRows[static_cast<size_t>(i)] = std::move(rows[static_cast<size_t>(i)]);
    }
    IndexRows();
}

void ProcessListModel::IndexRows()
{
    mRowOfPid.clear();
    mMoreRowsOfPid.clear();
    mRowOfPid.reserve(static_cast<qsizetype>(mRows.size()));
    for (size_t i = 0; i < mRows.size(); ++i) {
        const qint32 pid = mRows[i].Pid;
        const auto first = mRowOfPid.constFind(pid);
        if (first == mRowOfPid.constEnd()) {
            mRowOfPid.insert(pid, static_cast<int>(i));
        } else {
            mMoreRowsOfPid.insert(pid, static_cast<int>(i));
        }
    }
}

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
