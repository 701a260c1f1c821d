#include "controls/sidebarlistbox/SidebarListbox.h"

void SidebarListbox::SetSelectionFromXY(qint64 x, qint64 y)
{
    const qint64 row = RowFromXY(x, y);
    if (!RowInBounds(row)) {
        return;
    }
    if (row == SelectedRowIndex()) {
        return;
    }
    const Qt::KeyboardModifiers keys = AsyncModifiers();
    if (keys & Qt::ShiftModifier) {
        const qint64 anchor = SelectedRowIndex();
        if (row < anchor) {
            for (qint64 r = row; r <= anchor - 1; ++r) {
                SetRowSelectedAt(r, true);
            }
        } else {
            for (qint64 r = anchor + 1; r <= row; ++r) {
                SetRowSelectedAt(r, true);
            }
        }
        return;
    }
    if (keys & (Qt::ControlModifier | Qt::MetaModifier)) {
        SetRowSelectedAt(row, !RowSelectedAt(row));
        return;
    }
    SetSelectedRowIndex(row);
}

qint64 SidebarListbox::SelEndIndex() const
{
    if (SelectedRowCount() == 0) {
        return -1;
    }
    for (qint64 r = RowCount() - 1; r >= 0; --r) {
        if (RowSelectedAt(r)) {
            return r;
        }
    }
    return -1;
}

void SidebarListbox::SelectionChanged()
{
    HandleSelectionChanged();
}

void SidebarListbox::HandleSelectionChanged()
{
    if (mSuspendChangedEvents) {
        return;
    }
    UpdateScrollbar();
    const qint64 selected = SelectedRowIndex();
    if (selected != -1 && !RowInBounds(selected)) {
        SetSelectedRowIndex(-1);
    }
    if (Events.SelectionChanged) {
        Events.SelectionChanged();
    }
    mLastListIndex = SelectedRowIndex();
}
