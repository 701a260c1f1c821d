/*
 * Joins the list's drag, press, double-click, expansion, menu and focus hooks to the holder's
 * callbacks in Events. DragRow and DoublePressed ask the holder first and fall back to the list's
 * own handling, while CellPressed tries the check box before it asks. CellPressed also stores the
 * pressed cell, which Handle_DoubleClick later reads to decide whether to open an editor.
 */
#include "controls/sidebarlistbox/SidebarListbox.h"

#include "foundation/DualPicture.h"

#include <QApplication>
#include <QMimeData>

bool SidebarListbox::DragRow(QMimeData& drag, qint64 row)
{
    if (Events.DragRow && Events.DragRow(drag, row)) {
        return true;
    }
    if (CurrentlyResizingColumn || !AllowRowDragging()) {
        return false;
    }
    QStringList lines;
    // Headings go along only when the whole list is selected.
    if (SelectedRowCount() == RowCount() && HasHeader()) {
        QStringList headings;
        for (qint64 column = 0; column < ColumnCount(); ++column) {
            headings.append(HeaderAt(column));
        }
        lines.append(headings.join(u'\t'));
    }
    for (qint64 r = 0; r < RowCount(); ++r) {
        if (!RowSelectedAt(r)) {
            continue;
        }
        QStringList cells;
        for (qint64 column = 0; column < ColumnCount(); ++column) {
            cells.append(CellTextAt(r, column));
        }
        lines.append(cells.join(u'\t'));
    }
    drag.setText(lines.join(u'\n'));
    return true;
}

bool SidebarListbox::DragReorderRows(qint64 newPosition, qint64 parentRow)
{
    const qint64 from = SelectedRowIndex();
    const qint64 step = newPosition < from ? -1 : 1;
    // Walks from the selected row to the target, both included: from 2 to 5 it tests 2, 3, 4 and
    // 5. A header row on the way refuses the move, and the holder is not asked.
    for (qint64 r = from;; r += step) {
        if (RowIsHeader(r)) {
            QApplication::beep();
            return true;
        }
        if (r == newPosition) {
            break;
        }
    }
    return Events.DragReorderRows && Events.DragReorderRows(newPosition, parentRow);
}

bool SidebarListbox::CellPressed(qint64 row, qint64 column, qint64 x, qint64 y)
{
    LastCellClickColumn = column;
    LastCellClickRow = row;
    if (RowInBounds(row) && CellHasCheckbox(row, column)) {
        const std::shared_ptr<DualPicture> picture = GetCheckboxImage(false);
        const qint64 left = AbsoluteCellIndent(row, column);
        const qint64 width = picture->Width();
        const qint64 height = picture->Height();
        // The check box is centred in the row: with a row height of 22 and a picture 14 high, top
        // is 4 and y from 4 to 18 hits. To the right, 4 more points count as part of the box.
        const qint64 top = qint64(double(DefaultRowHeight() - height) / 2);
        if (x >= left && x <= left + width + 4 && y >= top && y <= top + height) {
            SetCellCheckBoxValueAt(row, column, !CellCheckBoxValueAt(row, column));
            return true;
        }
    }
    return Events.CellPressed && Events.CellPressed(row, column, x, y);
}

void SidebarListbox::CellAction(qint64 row, qint64 column)
{
    if (Events.CellAction) {
        Events.CellAction(row, column);
    }
}

bool SidebarListbox::DoublePressed()
{
    if (Events.DoublePressed && Events.DoublePressed()) {
        return true;
    }
    Handle_DoubleClick();
    return false;
}

void SidebarListbox::Handle_DoubleClick()
{
    const qint64 selected = SelectedRowIndex();
    if (selected != -1 && AllowExpandableRows() && RowTypeForIndex(selected) == 1) {
        SetRowExpandedAt(selected, !RowExpandedAt(selected));
    }
    if (RowInBounds(LastCellClickRow) && ColumnInBounds(LastCellClickColumn)) {
        const qint64 type = CellTypeAt(LastCellClickRow, LastCellClickColumn);
        // Only cells of type 3 or 4 open for editing.
        if (type == 3 || type == 4) {
            EditCellAt(LastCellClickRow, LastCellClickColumn);
        }
    }
    if (mLastListIndex != SelectedRowIndex()) {
        HandleSelectionChanged();
    }
}

void SidebarListbox::RowExpanded(qint64 row)
{
    if (Events.RowExpanded) {
        Events.RowExpanded(row);
    }
    // Comes after the callback, so rows the holder adds there are already counted.
    UpdateScrollbar();
}

void SidebarListbox::RowCollapsed(qint64 row)
{
    if (Events.RowCollapsed) {
        Events.RowCollapsed(row);
    }
    UpdateScrollbar();
}

bool SidebarListbox::ConstructContextualMenu(QMenu* base, qint64 x, qint64 y)
{
    return Events.ConstructContextualMenu && Events.ConstructContextualMenu(base, x, y);
}

void SidebarListbox::FocusReceived()
{
    // Set before the callback, so the holder already finds the new state.
    HasFocus = true;
    if (Events.FocusReceived) {
        Events.FocusReceived();
    }
}

void SidebarListbox::FocusLost()
{
    HasFocus = false;
    if (Events.FocusLost) {
        Events.FocusLost();
    }
}
