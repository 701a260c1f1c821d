/*
 * Changes the order of the pins by drag or by single steps, and takes the last change back.
 * ReorderSelected only works out the new order and schedules it; CommitRequestedReorder stores it
 * in the catalogue, notes the order before it for undo and reloads the list. While
 * mReorderRequested is set, further moves and undo are refused. MoveSelected uses the same path as
 * a drag, whereas UndoReorder writes to the catalogue directly.
 */
#include "programwindows/applications/ApplicationsWindow.h"

#include "catalog/ApplicationCatalog.h"
#include "foundation/DeferredCalls.h"
#include "programwindows/applications/ApplicationsItemRules.h"
#include "programwindows/applications/ApplicationsTable.h"
#include "statusmenu/StatusMenuItem.h"
#include "windows/MainMenuRegistry.h"

#include <QSet>

namespace {

const QString kCommitRequestedReorder = QStringLiteral("CommitRequestedReorder");

QStringList PinnedOrder()
{
    QStringList ids;
    for (const ApplicationEntryRef& entry : ApplicationCatalog::Snapshot(true)) {
        if (entry && entry->IsPinned) {
            ids.append(entry->StableID);
        }
    }
    return ids;
}

// Sets ignore order, and folding ignores case, so two orders of the same pins compare equal.
QSet<QString> FoldedSet(const QStringList& ids)
{
    QSet<QString> set;
    for (const QString& id : ids) {
        set.insert(id.toCaseFolded());
    }
    return set;
}

} // namespace

bool ApplicationsWindow::ReorderSelected(qint64 newPosition, qint64 parentRow)
{
    // Refused drags change nothing; true keeps the table from moving rows.
    if (mClosing || mChoosing || IsExcludedView() || mReorderRequested || parentRow >= 0) {
        return true;
    }
    ApplicationsTable* table = CurrentTable();
    QStringList ids;
    QList<bool> selected;
    for (int row = 0; row < table->rowCount(); ++row) {
        const ApplicationEntryRef entry = table->RowTagAt(row);
        // One row that is not a pin refuses the whole move, since the IDs gathered here become the
        // complete new order.
        if (!entry || !entry->IsPinned) {
            return true;
        }
        ids.append(entry->StableID);
        selected.append(table->RowSelectedAt(row));
    }
    QStringList moved;
    const QStringList order = ApplicationsItemRules::ReorderedIDs(ids, selected, newPosition, &moved);
    if (moved.isEmpty()) {
        return true;
    }
    mPendingOrder = order;
    mPendingSelection = moved;
    // Also makes RunningApplicationsChanged wait: a reload before the commit would use up
    // mPendingSelection.
    mReorderRequested = true;
    DeferredCalls::CallLater(this, kCommitRequestedReorder, 1, [this] { CommitRequestedReorder(); });
    return true;
}

void ApplicationsWindow::CommitRequestedReorder()
{
    if (mClosing || !mReorderRequested) {
        return;
    }
    mReorderRequested = false;
    const QStringList order = std::exchange(mPendingOrder, {});
    const QStringList before = PinnedOrder();
    // Copied before ReloadApplications empties mPendingSelection.
    const QStringList moved = mPendingSelection;
    // Cleared first, so that an error read afterwards comes from this attempt.
    ApplicationCatalog::SetLastError(QString());
    const bool stored = ApplicationCatalog::ReorderPins(order);
    const QString error = ApplicationCatalog::LastError();
    // A failed or unchanged commit leaves the earlier undo order in place.
    if (stored && error.isEmpty() && before != order) {
        mUndoOrder = before;
        mUndoSelection = moved;
    }
    ReloadApplications(QString());
    StatusMenuItem::Refresh();
    if (!error.isEmpty()) {
        ShowMessage(error);
    }
}

bool ApplicationsWindow::CanMoveSelected(int step) const
{
    if (mClosing || mChoosing || mReorderRequested || IsExcludedView()) {
        return false;
    }
    const ApplicationsTable* table = CurrentTable();
    QList<bool> selected;
    for (int row = 0; row < table->rowCount(); ++row) {
        const ApplicationEntryRef entry = table->RowTagAt(row);
        if (!entry || !entry->IsPinned) {
            return false;
        }
        selected.append(table->RowSelectedAt(row));
    }
    // A negative gap means there is nowhere to move in that direction.
    return ApplicationsItemRules::MoveGap(selected, step) >= 0;
}

bool ApplicationsWindow::MoveSelected(int step)
{
    if (!CanMoveSelected(step)) {
        return false;
    }
    ApplicationsTable* table = CurrentTable();
    QList<bool> selected;
    for (int row = 0; row < table->rowCount(); ++row) {
        selected.append(table->RowSelectedAt(row));
    }
    // The drag's own way: one rule for what may move where, one commit.
    ReorderSelected(ApplicationsItemRules::MoveGap(selected, step), -1);
    // ReorderSelected returns true even when it refuses, so the flag tells whether a move was
    // scheduled.
    return mReorderRequested;
}

bool ApplicationsWindow::CanUndoReorder() const
{
    if (mClosing || mChoosing || mReorderRequested || mUndoOrder.isEmpty()) {
        return false;
    }
    // A pin added or removed since makes the old order meaningless.
    const QStringList now = PinnedOrder();
    // With A, B, C saved, a present order of B, A, C can be undone; A, B cannot, nor can A, B, C
    // itself.
    return now.size() == mUndoOrder.size() && FoldedSet(now) == FoldedSet(mUndoOrder) && now != mUndoOrder;
}

bool ApplicationsWindow::UndoReorder()
{
    if (!CanUndoReorder()) {
        mUndoOrder.clear();
        mUndoSelection.clear();
        return false;
    }
    // Emptied as it is taken, so one reorder can be undone once.
    const QStringList order = std::exchange(mUndoOrder, {});
    mPendingSelection = std::exchange(mUndoSelection, {});
    // The reload below fills the list of the current tab, so the pinned one must be in front
    // first.
    ShowPinnedView();
    ApplicationCatalog::SetLastError(QString());
    ApplicationCatalog::ReorderPins(order);
    const QString error = ApplicationCatalog::LastError();
    ReloadApplications(QString());
    StatusMenuItem::Refresh();
    if (!error.isEmpty()) {
        ShowMessage(error);
    }
    return true;
}

void ApplicationsWindow::MenuBarSelected()
{
    if (CanUndoReorder()) {
        MainMenuRegistry::EnableItem(QStringLiteral("EditUndo"));
    }
}
