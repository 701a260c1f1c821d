#pragma once

#include "controls/sidebarlistbox/SidebarListboxBaseRow.h"

#include <QAbstractItemModel>
#include <QStringList>

#include <memory>
#include <vector>

// The rows of a list box, in the order shown. Rows under an expanded row
// follow it, one level deeper, and exist only while it is expanded, so a row's
// number is its place on screen. Cell edits are not announced: the list
// repaints what it changes itself.
class SidebarListboxModel final : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit SidebarListboxModel(QObject* parent = nullptr);
    ~SidebarListboxModel() override;

    int RowCount() const { return int(mRows.size()); }
    SidebarListboxBaseRow& Row(int row) { return *mRows[size_t(row)]; }
    const SidebarListboxBaseRow& Row(int row) const { return *mRows[size_t(row)]; }

    int ColumnCount() const { return mColumnCount; }
    void SetColumnCount(int count);
    QString HeaderAt(int column) const;
    void SetHeaderAt(int column, const QString& text);

    // Inserts a new empty row at row (0 ... RowCount) and returns it.
    SidebarListboxBaseRow& InsertRow(int row);
    void RemoveRows(int row, int count);
    void RemoveAll();
    // Moves count rows starting at from so that they start at to, counted in
    // the order before the move.
    void MoveRows(int from, int count, int to);
    // newOrder[i] is the old number of the row that becomes row i.
    void Permute(const std::vector<int>& newOrder);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // A cell's text was changed through the model (an edit that ended).
    void CellEdited(int row, int column);

private:
    std::vector<std::unique_ptr<SidebarListboxBaseRow>> mRows;
    QStringList mHeaders;
    int mColumnCount = 1;
};
