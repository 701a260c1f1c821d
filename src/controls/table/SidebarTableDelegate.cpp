/*
 * Joins the table's own drawing to the shared cell painter: the hook given to
 * TableCellPainter::Paint lets the parent table draw a cell's text first.
 */
#include "controls/table/SidebarTableDelegate.h"

#include "controls/table/SidebarTable.h"
#include "controls/table/TableCellPainter.h"

#include <QHeaderView>

void SidebarTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    auto* table = qobject_cast<SidebarTable*>(parent());
    TableCellPainter::Paint(painter, opt, index.data(kAlignmentOffsetRole).toInt(),
                            [table, &index](QPainter* g, const TableCellPainter::CellText& cell) {
                                // With no SidebarTable as parent the hook answers false and the
                                // default text is drawn. PaintCellText counts columns in display
                                // order, so the model's column has to be converted first.
                                return table
                                       && table->PaintCellText(g, cell.Size, index.row(),
                                                               table->horizontalHeader()->visualIndex(index.column()),
                                                               cell.X, cell.Y);
                            });
}
