/*
 * Keeps the selection as a flag on each row plus a running count in mSelectedCount, with
 * mAnchorRow as the fixed end of a Shift range. The two Quietly methods change flags and answer
 * whether anything changed. Their callers gather those answers and call NotifySelectionChanged
 * once at the end, so a change of many rows raises one event. Selection type 1 allows several
 * rows, type 0 one.
 */
#include "controls/sidebarlistbox/SidebarListboxBase.h"

#include "controls/sidebarlistbox/SidebarListboxModel.h"
#include "foundation/OutOfBoundsException.h"

qint64 SidebarListboxBase::SelectedRowIndex() const
{
    if (mSelectedCount == 0) {
        return -1;
    }
    for (int i = 0; i < mModel->RowCount(); ++i) {
        if (mModel->Row(i).Selected) {
            return i;
        }
    }
    return -1;
}

// Flag and count change together here. A write to Selected elsewhere would make the count wrong,
// and ClearSelectionQuietly stops by that count.
bool SidebarListboxBase::SetSelectedQuietly(qint64 row, bool selected)
{
    SidebarListboxBaseRow& target = mModel->Row(int(row));
    if (target.Selected == selected) {
        return false;
    }
    target.Selected = selected;
    mSelectedCount += selected ? 1 : -1;
    return true;
}

bool SidebarListboxBase::ClearSelectionQuietly(qint64 except)
{
    bool changed = false;
    for (int i = 0; i < mModel->RowCount() && mSelectedCount > 0; ++i) {
        if (i != except && mModel->Row(i).Selected) {
            // The call stands before the || so that it still runs once changed is true.
            changed = SetSelectedQuietly(i, false) || changed;
        }
    }
    return changed;
}

void SidebarListboxBase::NotifySelectionChanged()
{
    viewport()->update();
    SelectionChanged();
}

void SidebarListboxBase::SetSelectedRowIndex(qint64 row)
{
    if (row == -1) {
        if (ClearSelectionQuietly()) {
            NotifySelectionChanged();
        }
        return;
    }
    NeedRow(row);
    // The row itself is spared, so choosing the only selected row again changes nothing and raises
    // no event.
    bool changed = ClearSelectionQuietly(row);
    changed = SetSelectedQuietly(row, true) || changed;
    mAnchorRow = row;
    if (changed) {
        NotifySelectionChanged();
    }
}

bool SidebarListboxBase::RowSelectedAt(qint64 row) const
{
    return RowRef(row).Selected;
}

void SidebarListboxBase::SetRowSelectedAt(qint64 row, bool selected)
{
    NeedRow(row);
    bool changed = false;
    if (selected && mRowSelectionType == 0) {
        changed = ClearSelectionQuietly(row);
    }
    changed = SetSelectedQuietly(row, selected) || changed;
    if (changed) {
        NotifySelectionChanged();
    }
}

void SidebarListboxBase::SetRowSelectionType(qint64 type)
{
    mRowSelectionType = type == 1 ? 1 : 0;
    if (mRowSelectionType == 0 && mSelectedCount > 1) {
        // Of several selected rows the lowest stays.
        SetSelectedRowIndex(SelectedRowIndex());
    }
}

void SidebarListboxBase::SelectFromClick(qint64 row, Qt::KeyboardModifiers modifiers)
{
    if (row < 0) {
        if (!mRequiresSelection && ClearSelectionQuietly()) {
            NotifySelectionChanged();
        }
        return;
    }
    bool changed = false;
    if (mRowSelectionType == 1 && (modifiers & Qt::ControlModifier)) {
        changed = SetSelectedQuietly(row, !mModel->Row(int(row)).Selected);
        mAnchorRow = row;
    } else if (mRowSelectionType == 1 && (modifiers & Qt::ShiftModifier) && mAnchorRow >= 0) {
        // The anchor does not move here: with anchor 2, a Shift click on 5 selects 2 to 5, and one
        // on 0 then selects 0 to 2.
        const qint64 from = std::min(mAnchorRow, row);
        const qint64 to = std::max(mAnchorRow, row);
        for (qint64 i = 0; i < RowCount(); ++i) {
            changed = SetSelectedQuietly(i, i >= from && i <= to) || changed;
        }
    } else {
        changed = ClearSelectionQuietly(row);
        changed = SetSelectedQuietly(row, true) || changed;
        mAnchorRow = row;
    }
    if (changed) {
        NotifySelectionChanged();
    }
}

void SidebarListboxBase::selectAll()
{
    if (mRowSelectionType != 1) {
        return;
    }
    bool changed = false;
    for (qint64 i = 0; i < RowCount(); ++i) {
        changed = SetSelectedQuietly(i, true) || changed;
    }
    if (changed) {
        NotifySelectionChanged();
    }
}
