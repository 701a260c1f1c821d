#include "controls/sidebarlistbox/SidebarListboxModel.h"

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

SidebarListboxBaseRow& SidebarListboxModel::InsertRow(int row)
{
    beginInsertRows(QModelIndex(), row, row);
    auto fresh = std::make_unique<SidebarListboxBaseRow>();
    SidebarListboxBaseRow& ref = *fresh;
    mRows.insert(mRows.begin() + row, std::move(fresh));
    endInsertRows();
    return ref;
}

void SidebarListboxModel::RemoveRows(int row, int count)
{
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
    return cell ? cell->Text : QString();
}

QVariant SidebarListboxModel::headerData(int, Qt::Orientation, int) const
{
    // The headings carry no texts; Qt's default would show column numbers.
    return QVariant();
}

Qt::ItemFlags SidebarListboxModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}
