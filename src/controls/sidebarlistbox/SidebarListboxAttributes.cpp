#include "controls/sidebarlistbox/SidebarListbox.h"

#include "controls/sidebarlistbox/SidebarListboxData.h"

std::shared_ptr<SidebarListboxData> SidebarListbox::PrivateRowData(qint64 row)
{
    std::shared_ptr<SidebarListboxData> data = RowObjectAt(row);
    if (!data) {
        data = std::make_shared<SidebarListboxData>(0);
        SetRowObjectAt(row, data);
    }
    return data;
}

void SidebarListbox::SetPrivateRowData(qint64 row, std::shared_ptr<SidebarListboxData> data)
{
    SetRowObjectAt(row, std::move(data));
}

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

qint64 SidebarListbox::RowTypeForIndex(qint64 row)
{
    return PrivateRowData(row)->RowType;
}

void SidebarListbox::SetCellCheckBoxValueAt(qint64 row, qint64 column, bool value)
{
    SidebarListboxBase::SetCellCheckBoxValueAt(row, column, value);
    if (Events.CellAction) {
        Events.CellAction(row, column);
    }
}
