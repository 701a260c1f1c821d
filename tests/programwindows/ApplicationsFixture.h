/*
 * Builds a real ApplicationsWindow for each test and gives the test short ways to fill, select and
 * read its lists. SetUp first installs a hook that writes the text of each message window into
 * Shown and clicks it away, then creates and loads the window; TearDown undoes this in reverse.
 * Names, SelectedNames and Select work on the table the window currently shows, while
 * StoredPinTitles asks the catalogue, so a test can compare what is displayed with what is stored.
 */
#pragma once

// The Menu Items window against the simulated catalogue and status menu:
// messages are read and dismissed as they come up, deferred requests are
// fired by the test instead of waiting for their timers.
#include "controls/text/TextFieldUndo.h"
#include "foundation/DeferredCalls.h"
#include "foundation/DeferredCallsTesting.h"
#include "programwindows/applications/ApplicationsTable.h"
#include "programwindows/applications/ApplicationsWindow.h"
#include "support/MessageFixture.h"
#include "support/StatusMenuFixture.h"
#include "windows/messages/MessageBoxTesting.h"
#include "windows/messages/MessagePane.h"
#include "windows/messages/MessageWindowBase.h"

#include <QHeaderView>
#include <QPointer>

namespace TestSupport {

class ApplicationsFixture : public StatusMenuFixture {
protected:
    void SetUp() override
    {
        StatusMenuFixture::SetUp();
        // Installed before the window exists, so a message raised while it is built or loaded is
        // also caught and cannot leave the test waiting.
        MessageBoxTesting::SetShownHook([this](QWidget* window) {
            auto* message = qobject_cast<MessageWindowBase*>(window);
            // Other kinds of window are neither recorded nor dismissed.
            if (!message) {
                return;
            }
            QString text = message->ctnMsgBox()->lblHeader()->text();
            const QString description = message->ctnMsgBox()->lblDescription()->text();
            // Header and description are joined by an empty line; without a description the header
            // stands alone, with no trailing breaks.
            if (!description.isEmpty()) {
                text += QStringLiteral("\n\n") + description;
            }
            Shown.append(text);
            message->ctnMsgBox()->btnDismiss()->click();
        });
        Window = new ApplicationsWindow();
        // A fixed size keeps the layout from depending on the window's default size.
        Window->centralWidget()->resize(840, 440);
        Window->InitializeControls();
        Window->ReloadApplications(QString());
    }

    void TearDown() override
    {
        // A test may have destroyed the window itself; the QPointer is null then. The same holds
        // if close() destroys it, as deleting a null pointer does nothing.
        if (Window) {
            Window->close();
            delete Window.data();
        }
        // Removed only after the window is gone, so messages raised on closing are still
        // dismissed, but before the fixture ends, because the hook holds its this pointer.
        MessageBoxTesting::SetShownHook({});
        StatusMenuFixture::TearDown();
    }

    ApplicationsTable* Pinned() const { return Window->lstApplications(); }
    ApplicationsTable* Excluded() const { return Window->lstExcludedApplications(); }
    // The window's deferred request of that kind.
    bool IsPending(const QString& kind) const { return DeferredCalls::IsPending(DeferredCalls::OwnKey(Window, kind)); }
    // Uses the same key of window and kind as IsPending and Fire, so all three speak of one
    // request.
    int PendingDelay(const QString& kind) const
    {
        return DeferredCalls::PendingDelay(DeferredCalls::OwnKey(Window, kind));
    }
    // Runs it now, as its timer would; false when none is pending.
    bool Fire(const QString& kind) const { return DeferredCallsTesting::RunNow(DeferredCalls::OwnKey(Window, kind)); }

    // A cell's text and tooltip, by its column's identifier.
    static QString CellText(const ApplicationsTable* table, int row, const QString& identifier)
    {
        return table->CellTextAt(row, table->ColumnForIdentifier(identifier));
    }
    static QString CellToolTip(const ApplicationsTable* table, int row, const QString& identifier)
    {
        const qint64 column = table->ColumnForIdentifier(identifier);
        // The identifier gives a visual position, but item() wants a logical column. If logical
        // column 2 was moved to the front, position 0 is turned back into 2 here. A negative
        // position means there is no such column.
        const QTableWidgetItem* cell = column < 0
                                           ? nullptr
                                           : table->item(row, table->horizontalHeader()->logicalIndex(int(column)));
        // A missing column, a missing cell and an empty tooltip all read as an empty text.
        return cell ? cell->toolTip() : QString();
    }

    // The names of the visible list's rows.
    QStringList Names() const
    {
        QStringList names;
        ApplicationsTable* table = Window->CurrentTable();
        for (int row = 0; row < table->rowCount(); ++row) {
            names.append(CellText(table, row, QStringLiteral("name")));
        }
        return names;
    }

    QStringList SelectedNames() const
    {
        QStringList names;
        ApplicationsTable* table = Window->CurrentTable();
        for (int row : table->SelectedRowIndexes()) {
            names.append(CellText(table, row, QStringLiteral("name")));
        }
        return names;
    }

    void Select(const QList<int>& rows)
    {
        ApplicationsTable* table = Window->CurrentTable();
        // Cleared first, so that just the given rows end up selected; an empty list deselects
        // everything.
        table->clearSelection();
        for (int row : rows) {
            table->SetRowSelected(row, true);
        }
    }

    // Pins folders named by the texts, in order, and reloads.
    void PinFolders(const QStringList& names)
    {
        for (const QString& name : names) {
            // A failed assertion returns from this helper only: the reload is skipped, but the
            // calling test runs on.
            ASSERT_TRUE(ApplicationCatalog::AddFile(MakeFolder(name))) << ApplicationCatalog::LastError().toStdString();
        }
        Window->ReloadApplications(QString());
    }

    QStringList StoredPinTitles() const
    {
        QStringList titles;
        for (const ApplicationEntryRef& entry : ApplicationCatalog::Snapshot(true)) {
            // The snapshot can hold entries that are not pinned; the titles kept follow its order.
            if (entry->IsPinned) {
                titles.append(entry->Title);
            }
        }
        return titles;
    }

    QPointer<ApplicationsWindow> Window;
    // Message texts in the order they appeared, gathered over the whole test, including any from
    // SetUp.
    QStringList Shown;
};

} // namespace TestSupport
