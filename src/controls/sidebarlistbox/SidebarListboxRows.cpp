#include "controls/sidebarlistbox/SidebarListbox.h"

void SidebarListbox::AddRowAt(qint64 row, const QString& text, qint64 indent)
{
    SidebarListboxBase::AddRowAt(row, text);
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
    UpdateScrollbar();
    RefreshCell(LastAddedRowIndex(), -1);
}

void SidebarListbox::RemoveAt(qint64 row)
{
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
