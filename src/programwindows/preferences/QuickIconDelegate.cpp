/*
 * Lets the style draw an emptied copy of the item, keeping its selection look but no text, icon or
 * focus mark, then hands the cell to the owner's callback.
 */
#include "programwindows/preferences/QuickIconDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

QuickIconDelegate::QuickIconDelegate(CellPainter painter, QObject* parent)
    : QStyledItemDelegate(parent)
    , mPainter(std::move(painter))
{
}

void QuickIconDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    background.icon = QIcon();
    background.state &= ~QStyle::State_HasFocus;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
    painter->save();
    // The callback draws with the cell's corner at 0, 0 and cannot paint over its neighbours;
    // restore undoes both for the next cell.
    painter->translate(option.rect.topLeft());
    painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
    mPainter(*painter, index.row(), index.column(), option.rect.width(), option.rect.height());
    painter->restore();
}
