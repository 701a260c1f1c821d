#pragma once

#include <QStyledItemDelegate>

// Paints the cells of a SidebarTable: the usual background and selection,
// then the cell's text, which the table may draw itself (row marks).
class SidebarTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int kAlignmentOffsetRole = Qt::UserRole + 2;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
