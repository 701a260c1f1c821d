#pragma once

#include <QStyledItemDelegate>

class SidebarListboxBase;

// Hands every cell the view paints to the list, which draws it whole, and
// gives every row the list's row height.
class SidebarListboxDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit SidebarListboxDelegate(SidebarListboxBase* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    SidebarListboxBase* mList;
};
