#include "controls/sidebarlistbox/SidebarListbox.h"

bool SidebarListbox::RowInBounds(qint64 row) const
{
    return row >= 0 && row <= RowCount() - 1;
}

bool SidebarListbox::ColumnInBounds(qint64 column) const
{
    return column >= 0 && column <= ColumnCount() - 1;
}

bool SidebarListbox::CellInBounds(qint64 row, qint64 column) const
{
    return RowInBounds(row) && ColumnInBounds(column);
}
