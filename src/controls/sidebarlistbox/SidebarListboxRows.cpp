/*
 * Adds, inserts and removes rows, keeping the base list, the data attached to each row and the
 * scrollbar in step. Each adder first creates the row in SidebarListboxBase, then attaches a new
 * SidebarListboxData and the indent of column 0, and only then updates the scrollbar. The row has
 * to exist before anything can be set on it, and appended rows are found again through
 * LastAddedRowIndex. Base methods are called by their qualified names so that this class's own
 * versions, which attach data themselves, do not run as well.
 */
#include "controls/sidebarlistbox/SidebarListbox.h"

#include "controls/sidebarlistbox/SidebarListboxData.h"

namespace {

// Gives each row a data object of its own. The adders pass a rowType of 1 for expandable rows and
// 0 for the others.
std::shared_ptr<SidebarListboxData> NewRowData(std::shared_ptr<DualPicture> picture, qint64 rowType,
                                               const QVariant& tag)
{
    return std::make_shared<SidebarListboxData>(std::move(picture), rowType, tag);
}

} // namespace

void SidebarListbox::AddRowSmart(const QString& text, bool isHeader, const QVariant& tag,
                                 std::shared_ptr<DualPicture> picture, qint64 indent)
{
    SidebarListboxBase::AddRow({text});
    // The index is known only after the base call, and it must be read before another row is
    // added.
    const qint64 row = LastAddedRowIndex();
    SetCellAlignmentOffsetAt(row, 0, indent);
    SetPrivateRowData(row, NewRowData(std::move(picture), 0, tag));
    SetRowHeaderFlagAt(row, isHeader);
    UpdateScrollbar();
    RefreshCell(LastAddedRowIndex(), -1);
}

// The caller's index is used for the new row's settings, so it must be the position at which the
// base places the row.
void SidebarListbox::InsertRowSmart(qint64 row, const QString& text, bool isHeader, const QVariant& tag,
                                    std::shared_ptr<DualPicture> picture, qint64 indent)
{
    SidebarListboxBase::AddRowAt(row, text, 0);
    SetPrivateRowData(row, NewRowData(std::move(picture), 0, tag));
    SetRowHeaderFlagAt(row, isHeader);
    SetCellAlignmentOffsetAt(row, 0, indent);
    UpdateScrollbar();
    RefreshCell(LastAddedRowIndex(), -1);
}

void SidebarListbox::AddExpandableRowSmart(const QString& text, bool isHeader, const QVariant& tag,
                                           std::shared_ptr<DualPicture> picture, qint64 indent)
{
    SidebarListboxBase::AddExpandableRow(text);
    const qint64 row = LastAddedRowIndex();
    SetCellAlignmentOffsetAt(row, 0, indent);
    SetPrivateRowData(row, NewRowData(std::move(picture), 1, tag));
    SetRowHeaderFlagAt(row, isHeader);
    UpdateScrollbar();
    RefreshCell(LastAddedRowIndex(), -1);
}

void SidebarListbox::AddExpandableRowAt(qint64 row, const QString& text, bool isHeader, const QVariant& tag,
                                        std::shared_ptr<DualPicture> picture, qint64 indent)
{
    // The indent goes to the base and is set again as the offset of column 0, as in the other
    // adders.
    SidebarListboxBase::AddExpandableRowAt(row, text, indent);
    SetPrivateRowData(row, NewRowData(std::move(picture), 1, tag));
    SetRowHeaderFlagAt(row, isHeader);
    SetCellAlignmentOffsetAt(row, 0, indent);
    UpdateScrollbar();
}

void SidebarListbox::AddRowAt(qint64 row, const QString& text, qint64 indent)
{
    SidebarListboxBase::AddRowAt(row, text, 0);
    SetPrivateRowData(row, NewRowData(nullptr, 0, QVariant()));
    SetCellAlignmentOffsetAt(row, 0, indent);
    UpdateScrollbar();
    RefreshCell(LastAddedRowIndex(), -1);
}

void SidebarListbox::AddRow(const QStringList& texts)
{
    // An empty list adds no row at all, not a blank one.
    if (texts.isEmpty()) {
        return;
    }
    // The base receives only the first text; the others are written into their columns afterwards.
    // For "a", "b", "c" the row is created with "a", then columns 1 and 2 are filled.
    SidebarListboxBase::AddRow(texts.mid(0, 1));
    const qint64 row = LastAddedRowIndex();
    for (qsizetype column = 1; column < texts.size(); ++column) {
        SidebarListboxBase::SetCellTextAt(row, column, texts.at(column));
    }
    SetCellAlignmentOffsetAt(row, 0, 0);
    SetPrivateRowData(row, NewRowData(nullptr, 0, QVariant()));
    UpdateScrollbar();
    RefreshCell(LastAddedRowIndex(), -1);
}

void SidebarListbox::AddExpandableRow(const QString& text)
{
    SidebarListboxBase::AddExpandableRow(text);
    const qint64 row = LastAddedRowIndex();
    SetCellAlignmentOffsetAt(row, 0, 0);
    SetPrivateRowData(row, NewRowData(nullptr, 1, QVariant()));
    UpdateScrollbar();
    RefreshCell(LastAddedRowIndex(), -1);
}

// Tags are matched to columns by position, so the first tag belongs to column 0.
void SidebarListbox::AddRowWithCellTags(const QString& text, const QVariantList& cellTags)
{
    AddRow({text});
    for (qsizetype i = 0; i < cellTags.size(); ++i) {
        SetCellTagAt(LastAddedRowIndex(), i, cellTags.at(i));
    }
}

void SidebarListbox::AddRowWithColumns(const QStringList& texts)
{
    if (texts.isEmpty()) {
        return;
    }
    AddRow({texts.first()});
    const qint64 row = LastAddedRowIndex();
    // Columns stop at 64: of 70 texts, those with index 0 to 64 are shown and the last five are
    // dropped.
    for (qsizetype column = 1; column < texts.size() && column <= 64; ++column) {
        SidebarListboxBase::SetCellTextAt(row, column, texts.at(column));
    }
}

void SidebarListbox::AddRowWithRowTagAndCellTags(const QString& text, const QVariant& rowTag,
                                                 const QVariantList& cellTags)
{
    AddRow({text});
    // AddRow attaches data with an empty tag, so the row's real tag can only be set after it.
    SetRowTagAt(LastAddedRowIndex(), rowTag);
    for (qsizetype i = 0; i < cellTags.size(); ++i) {
        SetCellTagAt(LastAddedRowIndex(), i, cellTags.at(i));
    }
}

void SidebarListbox::RemoveAt(qint64 row)
{
    // Collapsing has to come before the removal, because afterwards the index names a different
    // row or none.
    if (RowExpandedAt(row)) {
        SetRowExpandedAt(row, false);
    }
    RemoveRowAt(row);
    // Fewer rows may remain than the list was scrolled by: at position 10 with 8 rows left, the
    // position becomes 8.
    SetScrollPosition(std::min(ScrollPosition(), RowCount()));
    UpdateScrollbar();
}

void SidebarListbox::RemoveAllRows()
{
    // Both scroll positions return to 0 before the rows go, so that neither refers to content that
    // no longer exists.
    SetScrollPosition(0);
    SetScrollPositionX(0);
    SidebarListboxBase::RemoveAllRows();
    UpdateScrollbar();
}

void SidebarListbox::RemoveRow(qint64 row)
{
    RemoveAt(row);
}
