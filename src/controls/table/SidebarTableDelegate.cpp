#include "controls/table/SidebarTableDelegate.h"

#include "controls/table/SidebarTableBVK.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>

void SidebarTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const QRect cell = option.rect;
    if (cell.width() < 1 || cell.height() < 1) {
        return;
    }
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
    const QPalette::ColorGroup group = (opt.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    const bool selected = opt.state & QStyle::State_Selected;
    const QFontMetrics metrics(opt.font);
    const int x = margin + index.data(kAlignmentOffsetRole).toInt();
    const int y = (cell.height() - metrics.height()) / 2 + metrics.ascent();

    painter->save();
    painter->translate(cell.topLeft());
    painter->setClipRect(QRect(QPoint(0, 0), cell.size()));
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    auto* table = qobject_cast<SidebarTableBVK*>(parent());
    const int column = table ? table->horizontalHeader()->visualIndex(index.column()) : index.column();
    if (!table || !table->PaintCellText(painter, cell.size(), index.row(), column, x, y)) {
        painter->drawText(QPoint(x, y),
                          metrics.elidedText(text, Qt::ElideRight, std::max(0, cell.width() - x - margin)));
    }
    painter->restore();
}
