/*
 * Turns the selection into commands and keeps the action bar in step with what the selection
 * allows. A button, key or menu reaches RequestSelectionAction, which stores copies of the entries
 * with one command and schedules DispatchSelectionAction 1 ms later. The dispatch either edits the
 * catalogue and reloads the lists, or hands the command to the status menu's queue. One command
 * can be pending at a time, held in mPendingAction and mPendingEntries.
 */
#include "programwindows/applications/ApplicationsWindow.h"

#include "catalog/ApplicationCatalog.h"
#include "controls/segmented/Segment.h"
#include "controls/segmented/SegmentedButton.h"
#include "foundation/DeferredCalls.h"
#include "foundation/PictureDrawing.h"
#include "foundation/PlatformWords.h"
#include "programwindows/applications/ApplicationsItemRules.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/TrayStatusItem.h"
#include "windows/messages/MsgBox.h"

#include <QFontMetrics>

namespace {

// The first scheduling and the retry while choosing use the same key, so both mean the same
// deferred call.
const QString kDispatchSelectionAction = QStringLiteral("DispatchSelectionAction");

bool IsWord(const QString& command, const char* word)
{
    return command.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

} // namespace

// Having no status item counts as closed.
bool ApplicationsWindow::StatusMenuIsOpen()
{
    TrayStatusItem* item = StatusMenuItem::eStatusItem();
    return item && item->IsTracking();
}

void ApplicationsWindow::ShowMessage(const QString& text)
{
    MessageBoxes::MsgBox(text, false, true, false, nullptr);
}

void ApplicationsWindow::ConfigureListActions()
{
    const ApplicationEntryList selection = SelectedApplications();
    const qsizetype n = selection.size();
    // Open and Reveal need every selected entry to allow them, so one that does not disables the
    // button for all; Info also needs exactly one entry.
    bool canOpen = n > 0;
    bool canReveal = n > 0;
    bool canInfo = n == 1;
    for (const ApplicationEntryRef& entry : selection) {
        canOpen = canOpen && CanPerformItemAction(entry, QStringLiteral("open"));
        canReveal = canReveal && CanPerformItemAction(entry, QStringLiteral("reveal"));
        canInfo = canInfo && CanPerformItemAction(entry, QStringLiteral("information"));
    }
    SegmentedButton* bar = segListActions();
    // Making the segments draws their symbols anew, which costs more than a
    // whole reload of the list; most reloads leave them as they are.
    const QList<int> madeFor{IsExcludedView(), n > 0, canOpen, canReveal, canInfo, mRefreshes};
    if (madeFor == mListActionsMadeFor && bar->SegmentCount() > 0) {
        return;
    }
    mListActionsMadeFor = madeFor;
    bar->RemoveAllSegments();
    if (IsExcludedView()) {
        bar->AddButton(QStringLiteral("Restore to Menu"), n > 0, 150, QImage(),
                       QStringLiteral("Show the selected applications in the menu again"), QStringLiteral("restore"));
    } else {
        bar->AddSpecialButton(SegmentedButton::AddGlyph, QStringLiteral("Add pinned items"));
        Segment* remove = bar->AddSpecialButton(SegmentedButton::RemoveGlyph,
                                                QStringLiteral("Remove the selected pinned items"));
        remove->setEnabled(n > 0);
    }
    bar->AddButton(QStringLiteral("Open"), canOpen, 76,
                   PictureDrawing::SystemImage(QStringLiteral("document-open"), 16),
                   QStringLiteral("Open the selected items"), QStringLiteral("open"));
    // As wide as the desktop's words and font need: icon, gap and padding.
    const QString reveal = PlatformWords::ShowInFolder();
    // A text 90 wide gives a button 130 wide.
    bar->AddButton(reveal, canReveal, QFontMetrics(bar->font()).horizontalAdvance(reveal) + 40,
                   PictureDrawing::SystemImage(QStringLiteral("folder"), 16),
                   QStringLiteral("Show the selected items in the file manager"), QStringLiteral("reveal"));
    bar->AddButton(QStringLiteral("Info"), canInfo, 65,
                   PictureDrawing::SystemImage(QStringLiteral("dialog-information"), 16),
                   QStringLiteral("Application information"), QStringLiteral("information"));
    bar->ResizeSegmentsToFit();
}

void ApplicationsWindow::RequestSelectionAction(const QString& command, const ApplicationEntryList& entries)
{
    // A request made while another is still pending is dropped, not queued behind it.
    if (mClosing || mChoosing || !mPendingAction.isEmpty() || entries.isEmpty()) {
        return;
    }
    mPendingEntries.clear();
    for (const ApplicationEntryRef& entry : entries) {
        if (entry) {
            // Copies, so that the command applies to the entries as they were when it was asked
            // for, even if a reload comes in between.
            mPendingEntries.append(entry->Copy());
        }
    }
    mPendingAction = command;
    DeferredCalls::CallLater(this, kDispatchSelectionAction, 1, [this] { DispatchSelectionAction(); });
}

void ApplicationsWindow::DispatchSelectionAction()
{
    if (mClosing) {
        return;
    }
    if (mChoosing) {
        // The command stays pending and is tried again every 20 ms until the choosing ends; new
        // requests are refused meanwhile.
        DeferredCalls::CallLater(this, kDispatchSelectionAction, 20, [this] { DispatchSelectionAction(); });
        return;
    }
    const QString command = mPendingAction;
    // Both pending fields are emptied before the work starts, so a request made during the reload
    // or the message is accepted.
    const ApplicationEntryList entries = std::exchange(mPendingEntries, {});
    mPendingAction.clear();

    QString error;
    const bool remove = IsWord(command, "remove");
    const bool exclude = IsWord(command, "exclude");
    const bool restore = IsWord(command, "restore");
    if (remove) {
        QStringList ids;
        for (const ApplicationEntryRef& entry : entries) {
            // Entries that are not pinned are passed over, and with none left the catalogue is not
            // called and the error stays empty.
            if (entry->IsPinned) {
                ids.append(entry->StableID);
            }
        }
        if (!ids.isEmpty()) {
            ApplicationCatalog::RemovePins(ids);
            error = ApplicationCatalog::LastError();
        }
    } else if (exclude || restore) {
        ApplicationEntryList list;
        for (const ApplicationEntryRef& entry : entries) {
            if (ApplicationsItemRules::IsApplication(*entry)) {
                list.append(entry);
            }
        }
        if (!list.isEmpty()) {
            // One call serves both commands: the flag is true for exclude and false for restore.
            ApplicationCatalog::SetExcludedApplications(list, exclude);
            error = ApplicationCatalog::LastError();
        }
    } else {
        for (const ApplicationEntryRef& entry : entries) {
            // Checked for each entry again, as a command may come from elsewhere than the bar,
            // whose buttons are disabled by the same test. These commands edit no list, hence the
            // return before the reload.
            if (CanPerformItemAction(entry, command)) {
                StatusMenuItem::QueueAction(command, entry->Copy());
            }
        }
        return;
    }
    ReloadApplications(QString());
    StatusMenuItem::Refresh();
    // Shown last, when the list and the status menu already reflect what the catalogue holds.
    if (!error.isEmpty()) {
        ShowMessage(error);
    }
}

void ApplicationsWindow::RemoveSelected()
{
    // The excluded list shows no pins, so there is nothing to remove in it.
    if (mClosing || mChoosing || IsExcludedView()) {
        return;
    }
    RequestSelectionAction(QStringLiteral("remove"), SelectedApplications());
}

void ApplicationsWindow::ToggleSelectedExclusion()
{
    if (!mReady || mClosing || mChoosing || mAssigning) {
        return;
    }
    const ApplicationEntryRef entry = SelectedApplication();
    if (!entry || !ApplicationsItemRules::IsApplication(*entry)) {
        return;
    }
    // The entry from SelectedApplication decides for the whole selection: if it is excluded, all
    // selected applications are restored, otherwise all are excluded.
    RequestSelectionAction(entry->IsExcluded ? QStringLiteral("restore") : QStringLiteral("exclude"),
                           SelectedApplications());
}

void ApplicationsWindow::PerformSelectedItemAction(const QString& command)
{
    if (mClosing || mChoosing || mAssigning) {
        return;
    }
    // "info" is accepted as a short form of "information", the word the later checks are given;
    // other commands pass unchanged.
    RequestSelectionAction(IsWord(command, "info") ? QStringLiteral("information") : command, SelectedApplications());
}
