/*
 * Carries an edit of the label field straight into the catalogue, then reads the stored entry back
 * from a new snapshot to bring the table row, the inspector's name and the status menu up to date.
 */
#include "programwindows/applications/ApplicationsWindow.h"

#include "catalog/ApplicationCatalog.h"
#include "controls/PlainTextLabel.h"
#include "controls/text/TextFieldUndo.h"
#include "programwindows/applications/ApplicationsTable.h"
#include "statusmenu/StatusMenuItem.h"

void ApplicationsWindow::MenuLabelChanged()
{
    ApplicationsTable* table = CurrentTable();
    // FillPinnedPage sets the field's text with mAssigning raised, so filling the inspector does
    // not count as a rename.
    if (!mReady || mClosing || mChoosing || mAssigning) {
        return;
    }
    const ApplicationEntryRef entry = SelectedApplication();
    if (!entry || !entry->IsPinned || entry->IsSeparator) {
        return;
    }
    ApplicationCatalog::RenamePin(entry->StableID, txtMenuLabel()->text());
    const QString error = ApplicationCatalog::LastError();
    if (!error.isEmpty()) {
        // Shown once until the inspector is filled again; typing on stays quiet.
        if (!mAliasFailureShown) {
            mAliasFailureShown = true;
            ShowMessage(error);
        }
        return;
    }
    const ApplicationEntryList snapshot = ApplicationCatalog::Snapshot(true);
    for (const ApplicationEntryRef& row : snapshot) {
        if (!row || row->StableID.compare(entry->StableID, Qt::CaseInsensitive) != 0) {
            continue;
        }
        // ShowsLabelOf compares this with the entry's label; left at the old text, the next reload
        // would refill the field and disturb the typing.
        mLabelStored = row->CustomLabel;
        const int index = table->SelectedRowIndex();
        if (index >= 0 && index < table->rowCount()) {
            table->SetRowTagAt(index, row);
            table->SetCellTextForIdentifier(index, QStringLiteral("name"), row->Title);
            lblApplicationName()->setText(row->Title);
        }
        break;
    }
    StatusMenuItem::Refresh();
}
