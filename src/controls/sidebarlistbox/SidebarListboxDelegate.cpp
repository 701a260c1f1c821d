/*
 * Forwards painting with only the cell's rectangle, row and column, so the option's selection and
 * focus state does not reach the list.
 */
#include "controls/sidebarlistbox/SidebarListboxDelegate.h"

#include "controls/sidebarlistbox/SidebarListboxBase.h"

// The list is also the Qt parent, so it deletes the delegate.
SidebarListboxDelegate::SidebarListboxDelegate(SidebarListboxBase* list)
    : QStyledItemDelegate(list)
    , mList(list)
{
}

void SidebarListboxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    mList->PaintCellAt(painter, option.rect, index.row(), index.column());
}

QSize SidebarListboxDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(100, int(mList->RowHeight()));
}
