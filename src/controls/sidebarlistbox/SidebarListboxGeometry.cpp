/*
 * Works out where the parts of a cell lie, measured from the cell's left edge, and which column
 * lies under a point. AbsoluteCellTextIndent adds the indent and the width of picture and check
 * box to find where the text starts. AdjustColumnWidths measures with that sum and CellPressed
 * tests the check box with the indent, so a change here moves both. The four Absolute methods
 * answer 0 for a cell out of bounds.
 */
#include "controls/sidebarlistbox/SidebarListbox.h"

#include "foundation/DualPicture.h"

#include <QHeaderView>

#include <cmath>

qint64 SidebarListbox::AbsoluteCellIndent(qint64 row, qint64 column)
{
    if (!RowInBounds(row) || !ColumnInBounds(column)) {
        return 0;
    }
    qint64 indent = 4;
    if (AllowExpandableRows() && column == 0) {
        indent += 16;
    }
    if (CellTypeAt(row, column) == 2) {
        indent += 20;
    }
    if (column == 0) {
        // In an expandable list an ordinary cell at level 2 gets 4 + 16 + 24 = 44 in the first
        // column. A negative level counts as 0.
        indent += 12 * std::max<qint64>(0, RowLevel(row));
        if (BackgroundStyle() == 2 && !RowIsHeader(row) && !SkipDefaultIndent) {
            indent += 12;
        }
    }
    return indent;
}

qint64 SidebarListbox::AbsoluteCellExtrasWidth(qint64 row, qint64 column)
{
    if (!RowInBounds(row) || !ColumnInBounds(column)) {
        return 0;
    }
    qint64 width = 0;
    if (column == 0) {
        if (const std::shared_ptr<DualPicture> picture = RowPictureRetina(row)) {
            width += picture->Width() + 4;
        }
    }
    if (CellHasCheckbox(row, column)) {
        // A picture 16 wide and a check box 14 wide take 20 + 18 = 38.
        width += GetCheckboxImage(false)->Width() + 4;
    }
    return width;
}

qint64 SidebarListbox::AbsoluteCellTextIndent(qint64 row, qint64 column)
{
    if (!RowInBounds(row) || !ColumnInBounds(column)) {
        return 0;
    }
    // Alignment 3 has a fixed margin of 4 on both sides and ignores indent, picture and check box.
    if (ColumnAlignmentAt(column) == 3) {
        return 4;
    }
    qint64 indent = AbsoluteCellIndent(row, column) + AbsoluteCellExtrasWidth(row, column);
    if (BackgroundStyle() == 9 && RowSelectedAt(row) && column == 0) {
        // With a row height of 22 this adds 9.5, so 38 becomes 47 after the fraction is cut.
        indent = qint64(double(indent) + 4 + double(DefaultRowHeight()) / 4);
    }
    return indent;
}

qint64 SidebarListbox::AbsoluteCellTextRightIndent(qint64 row, qint64 column)
{
    if (!RowInBounds(row) || !ColumnInBounds(column)) {
        return 0;
    }
    if (ColumnAlignmentAt(column) == 3) {
        return 4;
    }
    if (BackgroundStyle() == 9 && RowSelectedAt(row) && column == ColumnCount() - 1) {
        return qint64(4 + double(DefaultRowHeight()) / 4);
    }
    return 0;
}

qint64 SidebarListbox::GetRowCellIndent(qint64 row, qint64 column)
{
    qint64 indent = 4;
    if (CellHasCheckbox(row, column)) {
        indent = 8 + GetCheckboxImage(false)->Width();
    }
    if (BackgroundStyle() == 2 && !RowIsHeader(row) && !SkipDefaultIndent) {
        indent += 12;
    }
    return indent + CellAlignmentOffsetAt(row, column);
}

qint64 SidebarListbox::ColumnFromXY(qint64 x, qint64 y, bool useFramework) const
{
    if (useFramework) {
        return SidebarListboxBase::ColumnFromXY(x, y);
    }
    qint64 left = -ScrollPositionX();
    for (qint64 column = 0; column < ColumnCount(); ++column) {
        const qint64 width = ColumnWidthActual(column);
        // Both edges count, so a point on a shared edge goes to the left column: with widths 50
        // and 60 and no scrolling, 50 gives column 0 and 51 gives column 1.
        if (x >= left && x <= left + width) {
            return column;
        }
        left += width;
    }
    return -1;
}

bool SidebarListbox::ClickWasInCheckbox(qint64 row, qint64 column, qint64 x, qint64)
{
    if (!RowInBounds(row) || column != 0) {
        return false;
    }
    const qint64 start = RowTypeForIndex(row) == 1 ? 20 : 4;
    return x >= start && x <= start + GetCheckboxImage(false)->Width();
}

qint64 SidebarListbox::VisibleRowCount() const
{
    // Keeps the division below from a zero height. Only whole rows count: 100 points at 22 a row
    // give 4.
    if (DefaultRowHeight() < 1) {
        return 0;
    }
    return qint64(std::floor(double(viewport()->height()) / double(DefaultRowHeight())));
}

qint64 SidebarListbox::GetTotalColumnWidths() const
{
    qint64 total = 0;
    for (qint64 column = 0; column < ColumnCount(); ++column) {
        total += ColumnWidthActual(column);
    }
    return total;
}
