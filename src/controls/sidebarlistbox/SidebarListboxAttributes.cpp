/*
 * Keeps the list box's own attributes in objects attached to the base list's rows and cells, so
 * they travel with a row when it moves. Access goes through PrivateRowData and PrivateCellData,
 * which make the object on first use, so even a plain read may store one. Setters that affect the
 * look then ask for a repaint. A row the list lacks raises OutOfBoundsException in the base
 * accessors, while the bounds tests and RowIsHeader answer false.
 */
#include "controls/sidebarlistbox/SidebarListbox.h"

#include "controls/sidebarlistbox/SidebarListboxCellData.h"
#include "controls/sidebarlistbox/SidebarListboxData.h"

// The result is not null: a missing object is stored before it is returned, so a change made
// through it stays with the row.
std::shared_ptr<SidebarListboxData> SidebarListbox::PrivateRowData(qint64 row)
{
    std::shared_ptr<SidebarListboxData> data = RowObjectAt(row);
    if (!data) {
        data = std::make_shared<SidebarListboxData>(nullptr, 0, QVariant());
        SetRowObjectAt(row, data);
    }
    return data;
}

void SidebarListbox::SetPrivateRowData(qint64 row, std::shared_ptr<SidebarListboxData> data)
{
    SetRowObjectAt(row, std::move(data));
}

// Accepts columns 0 to 64 even when fewer are shown, as the base's NeedCell does; CellInBounds is
// the narrower test.
std::shared_ptr<SidebarListboxCellData> SidebarListbox::PrivateCellData(qint64 row, qint64 column)
{
    std::shared_ptr<SidebarListboxCellData> data = CellObjectAt(row, column);
    if (!data) {
        data = std::make_shared<SidebarListboxCellData>();
        SetPrivateCellData(row, column, data);
    }
    return data;
}

void SidebarListbox::SetPrivateCellData(qint64 row, qint64 column, std::shared_ptr<SidebarListboxCellData> data)
{
    SetCellObjectAt(row, column, std::move(data));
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

// The bounds test must come first because RowHeaderFlagAt throws for a row that does not exist.
bool SidebarListbox::RowIsHeader(qint64 row) const
{
    return RowInBounds(row) && RowHeaderFlagAt(row);
}

void SidebarListbox::SetRowIsHeader(qint64 row, bool value)
{
    SetRowHeaderFlagAt(row, value);
    RefreshCell(row, -1);
}

QVariant SidebarListbox::RowTagAt(qint64 row)
{
    return PrivateRowData(row)->RowTag;
}

void SidebarListbox::SetRowTagAt(qint64 row, const QVariant& tag)
{
    PrivateRowData(row)->RowTag = tag;
}

QVariant SidebarListbox::CellTagAt(qint64 row, qint64 column)
{
    return PrivateCellData(row, column)->Tag;
}

void SidebarListbox::SetCellTagAt(qint64 row, qint64 column, const QVariant& tag)
{
    PrivateCellData(row, column)->Tag = tag;
}

QVariant SidebarListbox::CellDataAt(qint64 row, qint64 column)
{
    return PrivateCellData(row, column)->Data;
}

void SidebarListbox::SetCellDataAt(qint64 row, qint64 column, const QVariant& data)
{
    PrivateCellData(row, column)->Data = data;
}

bool SidebarListbox::RowShowCount(qint64 row)
{
    return PrivateRowData(row)->RowShowCount;
}

void SidebarListbox::SetRowShowCount(qint64 row, bool value)
{
    PrivateRowData(row)->RowShowCount = value;
    RefreshCell(row, -1);
    Refresh(true);
}

QVariant SidebarListbox::RowCountBoxValue(qint64 row)
{
    return PrivateRowData(row)->RowCountBoxValue;
}

void SidebarListbox::SetRowCountBoxValue(qint64 row, const QVariant& value)
{
    PrivateRowData(row)->RowCountBoxValue = value;
    // A value set while the count is hidden is stored without a repaint; SetRowShowCount repaints
    // when it turns the count on.
    if (RowShowCount(row)) {
        RefreshCell(row, -1);
        Refresh(true);
    }
}

std::shared_ptr<DualPicture> SidebarListbox::RowPictureRetina(qint64 row)
{
    // The local pointer keeps the object alive should the handler called below remove the row.
    const std::shared_ptr<SidebarListboxData> data = PrivateRowData(row);
    // A picture the handler gives is kept for later calls. A null answer is not remembered, so the
    // next call asks again.
    if (!data->RowPicture && Events.RowPictureRequested) {
        if (std::shared_ptr<DualPicture> picture = Events.RowPictureRequested(row)) {
            data->RowPicture = std::move(picture);
        }
    }
    return data->RowPicture;
}

// Passing null drops the stored picture, after which RowPictureRetina asks the handler again.
void SidebarListbox::SetRowPictureRetina(qint64 row, std::shared_ptr<DualPicture> picture)
{
    PrivateRowData(row)->RowPicture = std::move(picture);
    RefreshCell(row, 0);
}

bool SidebarListbox::UseAltRowTextColor(qint64 row)
{
    return PrivateRowData(row)->UseAltRowTextColor;
}

void SidebarListbox::SetUseAltRowTextColor(qint64 row, bool value)
{
    PrivateRowData(row)->UseAltRowTextColor = value;
    RefreshCell(row, -1);
}

QColor SidebarListbox::RowTextColor(qint64 row)
{
    return PrivateRowData(row)->RowTextColor;
}

void SidebarListbox::SetRowTextColor(qint64 row, const QColor& color)
{
    PrivateRowData(row)->RowTextColor = color;
    RefreshCell(row, -1);
}

qint64 SidebarListbox::RowLevel(qint64 row)
{
    return PrivateRowData(row)->RowLevel;
}

void SidebarListbox::SetRowLevel(qint64 row, qint64 level)
{
    PrivateRowData(row)->RowLevel = level;
    RefreshCell(row, -1);
}

bool SidebarListbox::CellHasCheckbox(qint64 row, qint64 column)
{
    return PrivateCellData(row, column)->HasCheckbox;
}

void SidebarListbox::SetCellHasCheckBox(qint64 row, qint64 column, bool value)
{
    PrivateCellData(row, column)->HasCheckbox = value;
    RefreshCell(row, column);
}

void SidebarListbox::SetCellCheckBoxValueAt(qint64 row, qint64 column, bool value)
{
    // The base stores the value first, so a CellAction handler that reads the cell sees the new
    // state. The event is raised even when the value did not change.
    SidebarListboxBase::SetCellCheckBoxValueAt(row, column, value);
    if (Events.CellAction) {
        Events.CellAction(row, column);
    }
}

// Reads the row object directly, because PrivateRowData may store a new one and is not const. Each
// level takes 12: level 3 gives 36, while level -1 or a row without an object gives 0.
qint64 SidebarListbox::DisclosureIndent(qint64 row) const
{
    const std::shared_ptr<SidebarListboxData> data = RowObjectAt(row);
    return data ? 12 * std::max<qint64>(0, data->RowLevel) : 0;
}
