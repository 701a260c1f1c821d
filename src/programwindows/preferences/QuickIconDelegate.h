#pragma once

#include <QStyledItemDelegate>

#include <functional>

// Paints the quick icon gallery's cells: the table's own cell background,
// then the owner's painting of the cell's icon, with no cell text.
class QuickIconDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using CellPainter = std::function<bool(QPainter& g, int row, int column, int width, int height)>;

    QuickIconDelegate(CellPainter painter, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CellPainter mPainter;
};
