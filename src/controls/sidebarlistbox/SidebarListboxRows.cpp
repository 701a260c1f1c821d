#include "controls/sidebarlistbox/SidebarListbox.h"

#include "controls/sidebarlistbox/SidebarListboxData.h"

void SidebarListbox::AddRowAt(qint64 row, const QString& text, qint64 indent)
{
    SidebarListboxBase::AddRowAt(row, text, 0);
    SetPrivateRowData(row, std::make_shared<SidebarListboxData>(0));
    SetCellAlignmentOffsetAt(row, 0, indent);
    UpdateScrollbar();
    RefreshCell(LastAddedRowIndex(), -1);
}

void SidebarListbox::AddRow(const QStringList& texts)
{
    if (texts.isEmpty()) {
        return;
    }
    SidebarListboxBase::AddRow(texts.mid(0, 1));
    const qint64 row = LastAddedRowIndex();
    for (qsizetype column = 1; column < texts.size(); ++column) {
        SidebarListboxBase::SetCellTextAt(row, column, texts.at(column));
    }
    SetCellAlignmentOffsetAt(row, 0, 0);
    SetPrivateRowData(row, std::make_shared<SidebarListboxData>(0));
    UpdateScrollbar();
    RefreshCell(LastAddedRowIndex(), -1);
}

void SidebarListbox::AddExpandableRow(const QString& text)
{
    SidebarListboxBase::AddExpandableRow(text);
    const qint64 row = LastAddedRowIndex();
    SetCellAlignmentOffsetAt(row, 0, 0);
    SetPrivateRowData(row, std::make_shared<SidebarListboxData>(1));
    UpdateScrollbar();
    RefreshCell(LastAddedRowIndex(), -1);
}

void SidebarListbox::RemoveAt(qint64 row)
{
    if (RowExpandedAt(row)) {
        SetRowExpandedAt(row, false);
    }
    RemoveRowAt(row);
    SetScrollPosition(std::min(ScrollPosition(), RowCount()));
    UpdateScrollbar();
}

void SidebarListbox::RemoveAllRows()
{
    SetScrollPosition(0);
    SetScrollPositionX(0);
    SidebarListboxBase::RemoveAllRows();
    UpdateScrollbar();
}
