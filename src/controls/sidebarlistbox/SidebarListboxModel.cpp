/*
 * Presents a flat vector of rows to Qt's views and announces each change of structure to them.
 * Every change to mRows or mColumnCount sits between the matching begin and end calls or layout
 * signals, because views update their own indexes from these. Row() does not check its argument,
 * so index() does the bounds checking for data, setData and flags. Text typed in an editor comes
 * in through setData, which stores it and emits CellEdited.
 */
#include "controls/sidebarlistbox/SidebarListboxModel.h"

#include "controls/sidebarlistbox/SidebarListboxCellData.h"
#include "controls/sidebarlistbox/SidebarListboxData.h"

SidebarListboxModel::SidebarListboxModel(QObject* parent)
    : QAbstractItemModel(parent)
{
}

SidebarListboxModel::~SidebarListboxModel() = default;

void SidebarListboxModel::SetColumnCount(int count)
{
    if (count == mColumnCount) {
        return;
    }
    // The ranges given to Qt include both ends: going from 2 to 5 columns inserts 2 to 4, and
    // going back removes 2 to 4. Header texts are left alone, so they reappear when the count
    // grows again.
    if (count > mColumnCount) {
        beginInsertColumns(QModelIndex(), mColumnCount, count - 1);
        mColumnCount = count;
        endInsertColumns();
    } else {
        beginRemoveColumns(QModelIndex(), count, mColumnCount - 1);
        mColumnCount = count;
        endRemoveColumns();
    }
}

QString SidebarListboxModel::HeaderAt(int column) const
{
    return column >= 0 && column < mHeaders.size() ? mHeaders.at(column) : QString();
}

void SidebarListboxModel::SetHeaderAt(int column, const QString& text)
{
    // A header may be set before its column exists; the gap is filled with empty texts. Views are
    // told only about columns they already know. The column must not be negative.
    while (mHeaders.size() <= column) {
        mHeaders.append(QString());
    }
    mHeaders[column] = text;
    if (column < mColumnCount) {
        emit headerDataChanged(Qt::Horizontal, column, column);
    }
}

SidebarListboxBaseRow& SidebarListboxModel::InsertRow(int row)
{
    beginInsertRows(QModelIndex(), row, row);
    auto fresh = std::make_unique<SidebarListboxBaseRow>();
    // The reference outlives later insertions and moves, since the vector shifts only the pointers
    // and the row stays where it is on the heap. It ends when the row is removed.
    SidebarListboxBaseRow& ref = *fresh;
    mRows.insert(mRows.begin() + row, std::move(fresh));
    endInsertRows();
    return ref;
}

void SidebarListboxModel::RemoveRows(int row, int count)
{
    // A count of 0 would announce a range whose end lies before its start, which Qt does not
    // accept.
    if (count <= 0) {
        return;
    }
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    mRows.erase(mRows.begin() + row, mRows.begin() + row + count);
    endRemoveRows();
}

void SidebarListboxModel::RemoveAll()
{
    beginResetModel();
    mRows.clear();
    endResetModel();
}

void SidebarListboxModel::MoveRows(int from, int count, int to)
{
    // A target inside the block or directly after it changes nothing, and beginMoveRows refuses
    // such a move, so endMoveRows must not be reached.
    if (count <= 0 || (to >= from && to <= from + count)) {
        return;
    }
    beginMoveRows(QModelIndex(), from, from + count - 1, QModelIndex(), to);
    std::vector<std::unique_ptr<SidebarListboxBaseRow>> moving;
    for (int i = 0; i < count; ++i) {
        moving.push_back(std::move(mRows[size_t(from + i)]));
    }
    mRows.erase(mRows.begin() + from, mRows.begin() + from + count);
    // Erasing the block first shifts the rows behind it up by count. Moving B C in A B C D E F
    // with from 1, count 2 and to 5 gives target 3 and the order A D E B C F.
    const int target = to > from ? to - count : to;
    for (int i = 0; i < count; ++i) {
        mRows.insert(mRows.begin() + target + i, std::move(moving[size_t(i)]));
    }
    endMoveRows();
}

// newOrder must name each row exactly once, because rows are moved out of mRows as they are read.
// For 2, 0, 1 the inverse table newPlace becomes 1, 2, 0: old row 0 is now row 1.
void SidebarListboxModel::Permute(const std::vector<int>& newOrder)
{
    emit layoutAboutToBeChanged();
    std::vector<std::unique_ptr<SidebarListboxBaseRow>> sorted;
    sorted.reserve(mRows.size());
    std::vector<int> newPlace(mRows.size());
    for (size_t i = 0; i < newOrder.size(); ++i) {
        sorted.push_back(std::move(mRows[size_t(newOrder[i])]));
        newPlace[size_t(newOrder[i])] = int(i);
    }
    mRows = std::move(sorted);
    // Read only after layoutAboutToBeChanged, since views may create persistent indexes in answer
    // to it. Each is pointed at its row's new place before layoutChanged, so it follows the row
    // and not the position.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before) {
        after.append(createIndex(newPlace[size_t(old.row())], old.column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

QModelIndex SidebarListboxModel::index(int row, int column, const QModelIndex& parent) const
{
    // A valid parent has no children here, as expanded rows are siblings in the same flat list.
    if (parent.isValid() || row < 0 || row >= RowCount() || column < 0 || column >= mColumnCount) {
        return QModelIndex();
    }
    return createIndex(row, column);
}

QModelIndex SidebarListboxModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int SidebarListboxModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RowCount();
}

int SidebarListboxModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mColumnCount;
}

QVariant SidebarListboxModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return QVariant();
    }
    const SidebarListboxBaseCell* cell = Row(index.row()).CellOrNull(index.column());
    // A cell that does not exist reads as an empty text, not as an invalid value.
    return cell ? cell->Text : QString();
}

bool SidebarListboxModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    Row(index.row()).Cell(index.column()).Text = value.toString();
    emit CellEdited(index.row(), index.column());
    return true;
}

QVariant SidebarListboxModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QVariant();
    }
    return HeaderAt(section);
}

Qt::ItemFlags SidebarListboxModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    const SidebarListboxBaseCell* cell = Row(index.row()).CellOrNull(index.column());
    // Only types 3 and 4 open an editor; a missing cell is read-only. ItemIsSelectable is left
    // out, so Qt's own selection does not take these cells.
    if (cell && (cell->Type == 3 || cell->Type == 4)) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}
