#include "programwindows/applications/ApplicationsWindow.h"

#include "catalog/ApplicationCatalog.h"
#include "programwindows/applications/ApplicationsItemRules.h"
#include "programwindows/applications/ApplicationsRequestTimers.h"
#include "programwindows/applications/ApplicationsTable.h"
#include "statusmenu/StatusMenuItem.h"

namespace {

const QString kCommitRequestedReorder = QStringLiteral("CommitRequestedReorder");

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
    mReorderRequested = true;
    mRequests->CallLater(kCommitRequestedReorder, 1, [this] { CommitRequestedReorder(); });
    return true;
}

void ApplicationsWindow::CommitRequestedReorder()
{
    if (mClosing || !mReorderRequested) {
        return;
    }
    mReorderRequested = false;
    const QStringList order = std::exchange(mPendingOrder, {});
    ApplicationCatalog::ReorderPins(order);
    const QString error = ApplicationCatalog::LastError();
    ReloadApplications(QString());
    StatusMenuItem::Refresh();
    if (!error.isEmpty()) {
        ShowMessage(error);
    }
}
