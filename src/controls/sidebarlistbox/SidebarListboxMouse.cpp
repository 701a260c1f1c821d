/*
 * Handles the mouse over the list: clicks, column resizing by dragging a cell's right edge,
 * selection by dragging, and the wheel. MouseDown records where the press fell and may set
 * CurrentlyResizingColumn; MouseDrag then resizes or selects according to that flag, and MouseUp
 * clears it. MouseMove shows the resize cursor using the same edge distance that MouseDown tests.
 */
#include "controls/sidebarlistbox/SidebarListbox.h"

#include <QApplication>

bool SidebarListbox::MouseDown(qint64 x, qint64 y)
{
    MouseDownX = x;
    MouseDownY = y;
    LastClickedRow = RowFromXY(x, y);
    LastClickedColumn = ColumnFromXY(x, y, false);
    qint64 offset = 0;
    // Sums the columns before the clicked one, so the holder also gets x within the column: with
    // widths 100 and 80, a press at 130 in column 1 is passed as 30.
    for (qint64 column = 0; column < LastClickedColumn; ++column) {
        offset += ColumnWidthActual(column);
    }
    if (AllowResizableColumns() && AllowResizableColumnsFromRows()) {
        qint64 left = -ScrollPositionX();
        for (qint64 column = 0; column < ColumnCount(); ++column) {
            const qint64 width = ColumnWidthActual(column);
            if (x >= left && x <= left + width) {
                ColumnDownLocalStart = left;
                // Remembers how far from the edge the press was. In a column from 0 to 100, a
                // press at 99 gives 1, which is within the 2 pixels that start a resize.
                ColumnDownDistToEnd = left + width - x;
                if (ColumnDownDistToEnd <= 2) {
                    ColumnDownNum = column;
                    if (ColumnUserResizable(column)) {
                        CurrentlyResizingColumn = true;
                        // The press is used up here, so the holder's MouseDown is not called for a
                        // resize.
                        return true;
                    }
                }
            }
            left += width;
        }
    }
    return Events.MouseDown && Events.MouseDown(x, y, x - offset, LastClickedRow, LastClickedColumn);
}

void SidebarListbox::MouseDrag(qint64 x, qint64 y)
{
    if (Events.MouseDrag) {
        Events.MouseDrag(x, y);
    }
    if (CurrentlyResizingColumn) {
        // Adding the first distance back keeps the edge from jumping to the pointer: start 0,
        // distance 1 and x 149 give a width of 150. The column's minimum width is the lower limit.
        const double wanted = double(x - ColumnDownLocalStart + ColumnDownDistToEnd);
        const qint64 width = qint64(std::max(wanted, double(ColumnMinWidthActual(ColumnDownNum))));
        SetColumnWidthActual(ColumnDownNum, width);
        SetColumnWidths(ColumnWidths());
        return;
    }
    SetSelectionFromXY(x, y);
}

void SidebarListbox::MouseUp(qint64 x, qint64 y)
{
    // The flag is cleared before the holder is called, so its handler already sees the resize as
    // over. The cursor is reset here because MouseMove leaves it alone during a resize.
    if (CurrentlyResizingColumn) {
        CurrentlyResizingColumn = false;
        viewport()->unsetCursor();
    }
    if (Events.MouseUp) {
        Events.MouseUp(x, y);
    }
}

void SidebarListbox::MouseMove(qint64 x, qint64 y)
{
    if (Events.MouseMove) {
        Events.MouseMove(x, y);
    }
    if (!AllowResizableColumns() || !AllowResizableColumnsFromRows() || CurrentlyResizingColumn) {
        return;
    }
    qint64 left = -ScrollPositionX();
    for (qint64 column = 0; column < ColumnCount(); ++column) {
        const qint64 width = ColumnWidthActual(column);
        if (x >= left && x <= left + width) {
            if (left + width - x <= 2) {
                viewport()->setCursor(Qt::SplitHCursor);
            } else {
                viewport()->unsetCursor();
            }
            return;
        }
        left += width;
    }
    viewport()->unsetCursor();
}

void SidebarListbox::MouseEnter()
{
    MouseWithinBounds = true;
}

void SidebarListbox::MouseExit()
{
    MouseWithinBounds = false;
    if (Events.MouseExit) {
        Events.MouseExit();
    }
}

bool SidebarListbox::MouseWheel(qint64 x, qint64 y, qint64 deltaX, qint64 deltaY)
{
    if (Events.MouseWheel && Events.MouseWheel(x, y, deltaX, deltaY)) {
        return true;
    }
    const double vertical = std::min(double(ScrollPosition() + deltaY), double(RowCount() - VisibleRowCount() + 1));
    SetScrollPosition(qint64(vertical));
    // deltaX counts steps of one row height: 3 steps with rows of 20 scroll 60 pixels. Columns 500
    // wide in a viewport of 400 stop at 100; if they all fit, the limit is negative and the next
    // step raises it to 0.
    const double horizontal = std::min(double(ScrollPositionX() + deltaX * RowHeight()),
                                       double(GetTotalColumnWidths() - viewport()->width()));
    SetScrollPositionX(std::max<qint64>(0, qint64(horizontal)));
    UpdateScrollbar();
    return true;
}
