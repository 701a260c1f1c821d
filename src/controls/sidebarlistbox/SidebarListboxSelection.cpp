/*
 * Turns clicks and tags into a selection and reports changes to the owner. Headers are kept out of
 * it twice: SetSelectionFromXY passes over them, and HandleSelectionChanged removes any that got
 * in by another way. mSuspendChangedEvents silences that handling, and mLastListIndex holds the
 * row last reported.
 */
#include "controls/sidebarlistbox/SidebarListbox.h"

#include <vector>

void SidebarListbox::SetSelectionFromXY(qint64 x, qint64 y)
{
    const qint64 row = RowFromXY(x, y);
    if (!RowInBounds(row) || RowIsHeader(row)) {
        return;
    }
    // This comes before the modifier keys are read, so a click on the current row changes nothing
    // whichever keys are held.
    if (row == SelectedRowIndex()) {
        return;
    }
    const Qt::KeyboardModifiers keys = AsyncModifiers();
    if (keys & Qt::ShiftModifier) {
        // The range is added to what is already selected, and the anchor itself is not touched.
        // From anchor 5, a click on row 2 selects 2 to 4 and a click on row 8 selects 6 to 8; with
        // an anchor of -1 the range starts at row 0.
        const qint64 anchor = SelectedRowIndex();
        if (row < anchor) {
            for (qint64 r = row; r <= anchor - 1; ++r) {
                if (!RowIsHeader(r)) {
                    SetRowSelectedAt(r, true);
                }
            }
        } else {
            for (qint64 r = anchor + 1; r <= row; ++r) {
                if (!RowIsHeader(r)) {
                    SetRowSelectedAt(r, true);
                }
            }
        }
        return;
    }
    // Qt swaps Control and Command on macOS, so accepting both lets either key toggle a row.
    if (keys & (Qt::ControlModifier | Qt::MetaModifier)) {
        SetRowSelectedAt(row, !RowSelectedAt(row));
        return;
    }
    SetSelectedRowIndex(row);
}

// Each tag gets a full pass, so a match for firstTag near the end still beats a match for
// secondTag at the top. fallbackRow counts only when neither is found.
void SidebarListbox::SetListboxSelection(const QVariant& firstTag, const QVariant& secondTag, qint64 fallbackRow)
{
    for (qint64 r = 0; r < RowCount(); ++r) {
        if (RowTagAt(r) == firstTag) {
            SetSelectedRowIndex(r);
            return;
        }
    }
    for (qint64 r = 0; r < RowCount(); ++r) {
        if (RowTagAt(r) == secondTag) {
            SetSelectedRowIndex(r);
            return;
        }
    }
    SetSelectedRowIndex(fallbackRow);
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

void SidebarListbox::SetHighlightRow(qint64 row)
{
    mDragHighlightRow = row;
    // Both the old and the new row change their look, so no single row is named for the refresh.
    RefreshCell(-1, -1);
}

void SidebarListbox::SelectionChangedExecute()
{
    if (Events.SelectionChanged) {
        Events.SelectionChanged();
    }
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
    // The event runs before mLastListIndex is updated, so a handler can still compare with the
    // previously reported row.
    const auto notify = [this] {
        if (Events.SelectionChanged) {
            Events.SelectionChanged();
        }
        mLastListIndex = SelectedRowIndex();
    };
    if (!RowInBounds(SelectedRowIndex())) {
        if (SelectedRowIndex() != -1) {
            SetSelectedRowIndex(-1);
        }
        notify();
        return;
    }
    if (SelectedRowCount() <= 0) {
        notify();
        return;
    }
    std::vector<qint64> headers;
    bool plain = false;
    for (qint64 r = 0; r < RowCount(); ++r) {
        if (RowSelectedAt(r)) {
            if (RowIsHeader(r)) {
                headers.push_back(r);
            } else {
                plain = true;
            }
        }
    }
    // In a mixed selection the headers are dropped before the event: with header 2 and rows 3 and
    // 4 selected, the handler sees only 3 and 4.
    if (plain) {
        for (const qint64 header : headers) {
            SetRowSelectedAt(header, false);
        }
        notify();
        return;
    }
    // Only headers are selected here. The selection moves to the first plain row, or is cleared if
    // none is required, without calling notify on this pass.
    if (RequiresSelection()) {
        for (qint64 r = 0; r < RowCount(); ++r) {
            if (!RowIsHeader(r)) {
                SetSelectedRowIndex(r);
                return;
            }
        }
        return;
    }
    SetSelectedRowIndex(-1);
}
