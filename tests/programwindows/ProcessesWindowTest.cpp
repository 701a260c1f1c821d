/*
 * Opens the process window on published or simulated processes and checks what a user would meet:
 * rows, selection, scroll position, sorting, search, menus, tooltips and keyboard. Most tests
 * publish a snapshot, call UpdateProcesses and compare the table with it, while a watcher counts
 * the signals the list sends to its view. Failures, slow refreshes, chosen menus and drawn badges
 * are reached through hooks that replace a step of the program; they outlive a single call, so
 * they are cleared again. Some tests close the window and open a second one to see what was kept
 * in the preferences.
 */
#include "core/DebugLog.h"
#include "platform/sim/SimWorkspace.h"
#include "processes/ProcessFixture.h"
#include "support/PreferenceFixtures.h"

#include "controls/MenuPopupTesting.h"
#include "controls/PlainTextLabel.h"
#include "controls/ProgressWheel.h"
#include "controls/ValueCheckbox.h"
#include "controls/table/TableWarningPainter.h"
#include "controls/toolbar/ToolbarController.h"
#include "controls/toolbar/ToolbarItem.h"
#include "foundation/DeferredCallsTesting.h"
#include "programwindows/processes/ProcessSearchField.h"
#include "programwindows/processes/ProcessTableView.h"
#include "programwindows/processes/ProcessesWindow.h"
#include "programwindows/processes/ProcessesWindowTesting.h"
#include "support/ShownToolTip.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <optional>
#include <stdexcept>

using TestSupport::Spin;
using TestSupport::WaitUntil;

namespace {

// Owns the window under test and offers short ways to reach its table, rows and selection. The
// helpers use the window without a check, so a test opens one before calling them.
class ProcessesWindowTest : public TestSupport::ProcessFixture {
protected:
    void SetUp() override
    {
        TestSupport::ProcessFixture::SetUp();
        // No application runs but those a test starts: a desktop that an
        // earlier suite left would give the processes its applications' names.
        TestSupport::FreshSim<Platform::Workspace, Platform::Sim::SimWorkspace>();
        CorePreferences::Load();
        // Some tests look for lines in the log, and those must come from their own window.
        DebugLogging::ClearDebugLog();
    }

    void TearDown() override
    {
        // The probe and the chooser hold references to variables of the test body, which is over
        // by now. They go before the window is closed, so that nothing on the way out can call
        // them.
        ProcessesWindowTesting::SetTableChangeProbe({});
        MenuPopupTesting::SetChooser({});
        // Queued actions go before any event loop could carry them out.
        ProcessCatalogTesting::Reset();
        // The pointer turns null by itself when the window has been deleted, so a test that closed
        // its own window is fine here.
        if (window) {
            window->close();
        }
        // Gives the event loop a turn for what closing left queued, before the base fixture takes
        // its world down.
        Spin(1);
        TestSupport::ProcessFixture::TearDown();
    }

    // The start token comes from the pid, so two calls with the same pid describe one process,
    // whatever name or memory they give. That is how a test publishes a new figure for a row
    // already shown.
    static std::shared_ptr<ProcessEntry> Process(qint32 pid, const QString& name, qint64 memory = 1000,
                                                 bool application = true)
    {
        auto entry = std::make_shared<ProcessEntry>();
        entry->PID = pid;
        entry->Name = name;
        entry->UserID = kUser;
        entry->UserName = QStringLiteral("ada");
        entry->StartToken = QStringLiteral("s%1").arg(pid);
        entry->StartSeconds = 1700000000;
        entry->IsReadable = true;
        entry->IsCurrentUser = true;
        entry->IsGUI = application;
        entry->Kind = application ? QStringLiteral("application") : QString();
        entry->HasMemoryFootprint = memory >= 0;
        // A negative memory means no figure. It is raised to 0 before the cast, since -1 as an
        // unsigned number would become a huge footprint.
        entry->MemoryFootprintBytes = static_cast<quint64>(qMax<qint64>(0, memory));
        return entry;
    }

    // Processes "p00".."pNN", memory falling with the number.
    static ProcessRows Numbered(int count)
    {
        // The names are padded to two digits, so up to a hundred rows sort by name in the order of
        // their numbers and row 20 is "p20". Unpadded, p10 would come before p2 and the tests that
        // count on row numbers would break.
        ProcessRows rows;
        for (int i = 0; i < count; ++i) {
            rows << Process(100 + i, QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0')), 100000 - i);
        }
        return rows;
    }

    ProcessesWindow* Open(const ProcessRows& rows, const QSize& size = QSize(900, 560))
    {
        // Published before the window exists, so that its first list already finds these
        // processes.
        ProcessCatalogTesting::Publish(rows);
        window = new ProcessesWindow();
        window->resize(size);
        window->show();
        Spin(20);
        return window;
    }

    ProcessTableView* Table() const { return window->lstProcesses(); }
    ProcessListModel* List() const { return window->ProcessList(); }
    // The user may move columns, so tests name a column by its identifier and get the model's
    // number for it, wherever the header shows it.
    int Logical(const char* identifier) const
    {
        return Table()->LogicalColumn(Table()->ColumnForIdentifier(QLatin1String(identifier)));
    }
    QString Text(int row, const char* identifier) const
    {
        return List()->index(row, Logical(identifier)).data().toString();
    }
    QStringList Names() const
    {
        QStringList names;
        for (int row = 0; row < List()->rowCount(); ++row) {
            names << Text(row, "name");
        }
        return names;
    }
    // What the list tells its view while it lives: blocks of rows put in and
    // taken out, layout changes, resets and the rows reported changed.
    struct Changes {
        // The handlers write through this object's address. The connections are therefore kept and
        // cut in the destructor, and copying is forbidden, as a copy would hold connections that
        // still feed the first object.
        explicit Changes(ProcessListModel* list)
        {
            connections = {
                QObject::connect(list, &QAbstractItemModel::rowsInserted, [this] { ++Inserted; }),
                QObject::connect(list, &QAbstractItemModel::rowsRemoved, [this] { ++Removed; }),
                QObject::connect(list, &QAbstractItemModel::layoutChanged, [this] { ++Layouts; }),
                QObject::connect(list, &QAbstractItemModel::modelReset, [this] { ++Resets; }),
                QObject::connect(list, &QAbstractItemModel::dataChanged,
                                 [this](const QModelIndex& first, const QModelIndex& last) {
                                     for (int row = first.row(); row <= last.row(); ++row) {
                                         ChangedRows << row;
                                     }
                                 }),
            };
        }
        ~Changes()
        {
            for (const auto& connection : connections) {
                QObject::disconnect(connection);
            }
        }
        Changes(const Changes&) = delete;
        Changes& operator=(const Changes&) = delete;
        // Zero means that the view was told nothing at all through the signals watched here.
        int Any() const { return Inserted + Removed + Layouts + Resets + static_cast<int>(ChangedRows.size()); }

        int Inserted = 0, Removed = 0, Layouts = 0, Resets = 0;
        QList<int> ChangedRows;
        QList<QMetaObject::Connection> connections;
    };
    QList<int> Selected() const
    {
        QList<int> rows;
        for (const QModelIndex& index : Table()->selectionModel()->selectedRows()) {
            rows << index.row();
        }
        // The selection model gives rows in the order of its ranges, not from top to bottom, so
        // they are sorted before being compared.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    void Select(const QList<int>& rows)
    {
        // Rows are added one at a time to an emptied selection, so they need not be neighbours.
        // The current index is left to the caller.
        Table()->clearSelection();
        for (const int row : rows) {
            Table()->selectionModel()->select(List()->index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    void ScrollTo(int row) { Table()->scrollTo(List()->index(row, 0), QAbstractItemView::PositionAtTop); }
    bool ToolbarEnabled(const char* identifier) const
    {
        return window->xToolbar()->GetToolbarItem(QLatin1String(identifier))->isEnabled();
    }

    TestSupport::SimPreferences prefs;
    QPointer<ProcessesWindow> window;
};

} // namespace

TEST_F(ProcessesWindowTest, AnUnchangedListKeepsRowsSelectionAndScroll)
{
    // The window is small so that 60 rows do not fit and the table can really scroll.
    Open(Numbered(60), QSize(660, 360));
    ASSERT_EQ(List()->rowCount(), 60);
    Select({12, 13});
    ScrollTo(10);
    ASSERT_EQ(Table()->rowAt(0), 10);

    // The list is brought up to date before the watching starts, so that only the second snapshot
    // can be counted.
    window->UpdateProcesses(false);
    const Changes changes(List());
    // Numbered builds new entry objects with the same values. No signal may follow, so rows must
    // be compared by what they hold and not by pointer.
    ProcessCatalogTesting::Publish(Numbered(60));
    window->UpdateProcesses(false);

    EXPECT_EQ(changes.Any(), 0) << "rows of the same processes stay as they are";
    EXPECT_EQ(Selected(), (QList<int>{12, 13}));
    EXPECT_EQ(Table()->rowAt(0), 10);
    EXPECT_EQ(window->lblStatus()->text(), QStringLiteral("60 applications \u00B7 2 selected"));
    EXPECT_EQ(window->lblRefreshState()->text(), QStringLiteral("Live"));
}

TEST_F(ProcessesWindowTest, ASortChangeMovesOnlyTheRowThatMovedAndKeepsTheSelection)
{
    Open({Process(11, "Alpha", 2000), Process(12, "Beta", 3000), Process(13, "Gamma", 1000)});
    ASSERT_EQ(Names(), (QStringList{"Alpha", "Beta", "Gamma"}));
    Select({1});
    // The current cell is set on Gamma without touching the selection on Beta. The two have to be
    // carried along separately, and the column of the current cell is to survive as well.
    Table()->selectionModel()->setCurrentIndex(List()->index(2, Logical("user")), QItemSelectionModel::NoUpdate);
    const QPersistentModelIndex alpha(List()->index(0, 0));
    const QPersistentModelIndex beta(List()->index(1, 0));
    const QPersistentModelIndex gamma(List()->index(2, 0));
    // Optional, so that the watch can be started afresh for the second half of the test.
    std::optional<Changes> changes(List());

    EXPECT_TRUE(window->SortByColumn(Table()->ColumnForIdentifier(QStringLiteral("memory"))));

    EXPECT_EQ(Names(), (QStringList{"Gamma", "Alpha", "Beta"}));
    // By memory the order is Gamma 1000, Alpha 2000, Beta 3000, so Alpha goes from row 0 to 1,
    // Beta from 1 to 2 and Gamma from 2 to 0.
    EXPECT_EQ((QList<int>{alpha.row(), beta.row(), gamma.row()}), (QList<int>{1, 2, 0}))
        << "indexes held on rows follow their processes";
    EXPECT_EQ(Selected(), (QList<int>{2}));
    EXPECT_EQ(Table()->currentIndex(), List()->index(0, Logical("user"))) << "the current row follows its process";
    EXPECT_EQ(changes->Layouts, 1);
    EXPECT_EQ(changes->Inserted + changes->Removed + changes->Resets, 0) << "a new order takes out and puts in no row";

    // A new figure moves its row; the row shows the new figure, and only that
    // row is reported changed.
    const QString betaMemory = Text(2, "memory");
    // Replacing the watcher destroys the old one, which cuts its connections, and the counts begin
    // at zero again.
    changes.emplace(List());
    // Beta falls from 3000 to 500 and so moves from last to first. The change is reported at row
    // 0, its new place, not at the row it came from.
    ProcessCatalogTesting::Publish({Process(11, "Alpha", 2000), Process(12, "Beta", 500), Process(13, "Gamma", 1000)});
    window->UpdateProcesses(false);
    EXPECT_EQ(Names(), (QStringList{"Beta", "Gamma", "Alpha"}));
    EXPECT_EQ(beta.row(), 0);
    EXPECT_NE(Text(0, "memory"), betaMemory);
    EXPECT_EQ(changes->Layouts, 1);
    EXPECT_EQ(changes->ChangedRows, (QList<int>{0}));
    EXPECT_EQ(Selected(), (QList<int>{0})) << "the selection follows its row";
    EXPECT_EQ(Table()->horizontalHeader()->sortIndicatorSection(), Logical("memory"));
    EXPECT_EQ(CorePreferences::GetPrefsDictionaryValue(PreferenceKeys::ProcessesSort),
              (QVariantMap{{"identifier", "memory"}, {"direction", "ascending"}}));

    // The next window starts with the stored order.
    window->close();
    // Lets the closed window finish before the next one reads the stored order.
    Spin(1);
    Open({Process(11, "Alpha", 2000), Process(12, "Beta", 3000), Process(13, "Gamma", -1)});
    EXPECT_EQ(window->SortIdentifier(), QStringLiteral("memory"));
    EXPECT_EQ(Names(), (QStringList{"Alpha", "Beta", "Gamma"}));
    // A second choice of the same column turns the direction round. Gamma has no figure and stays
    // at the end instead of coming first.
    window->SortByColumn(Table()->ColumnForIdentifier(QStringLiteral("memory")));
    EXPECT_EQ(Names(), (QStringList{"Beta", "Alpha", "Gamma"})) << "no memory figure stays last";
}

TEST_F(ProcessesWindowTest, TheTopRowIsFollowedOrReplacedWhenItsProcessGoes)
{
    ProcessRows rows = Numbered(60);
    Open(rows, QSize(660, 360));
    ScrollTo(20);
    ASSERT_EQ(Table()->rowAt(0), 20);

    // Rows above it go: the view follows the top row.
    rows.remove(0, 5);
    ProcessCatalogTesting::Publish(rows);
    window->UpdateProcesses(false);
    // Five rows fewer above it take p20 from row 20 to row 15. A view that kept its row number
    // instead would now begin with p25.
    EXPECT_EQ(Text(Table()->rowAt(0), "name"), QStringLiteral("p20"));

    // The top row's own process goes: the view stays at that place.
    const int top = Table()->rowAt(0);
    // Rows are shown by name, which is also the order of this list, so the table's row number can
    // be used as the place in it.
    rows.remove(top);
    ProcessCatalogTesting::Publish(rows);
    window->UpdateProcesses(false);
    EXPECT_EQ(Table()->rowAt(0), top);
    // 60 less the five from the start and the one at the top.
    EXPECT_EQ(List()->rowCount(), 54);

    ProcessCatalogTesting::Publish({});
    window->UpdateProcesses(false);
    EXPECT_EQ(List()->rowCount(), 0);
    EXPECT_EQ(window->lblStatus()->text(), QStringLiteral("0 applications"));
}

TEST_F(ProcessesWindowTest, DuplicateKeysGiveOneRowTheFirstInTheSnapshot)
{
    // Same pid, hence the same start token and user: to the list this is the process it already
    // has, in spite of the other name.
    auto second = Process(7, "second");
    Open({Process(7, "first"), second, Process(8, "other")});
    EXPECT_EQ(Names(), (QStringList{"first", "other"}));
    EXPECT_EQ(Text(0, "pid"), QStringLiteral("7"));
    EXPECT_EQ(Text(0, "kind"), QStringLiteral("Application"));
    EXPECT_EQ(Text(0, "user"), QStringLiteral("ada"));
    // The figure is 1000 bytes, and the expected text is built with the default locale, so the
    // test does not depend on its decimal sign.
    EXPECT_EQ(Text(0, "memory"), QLocale().toString(1.0, 'f', 1) + QStringLiteral(" KB"));
}

TEST_F(ProcessesWindowTest, AFailedTableChangeIsShownAndRetriedAtTheNextRefresh)
{
    Open({Process(11, "Alpha")});
    // The probe throws while the count is above zero, so the first table change fails and later
    // ones go through.
    int failures = 1;
    ProcessesWindowTesting::SetTableChangeProbe([&failures] {
        if (failures-- > 0) {
            throw std::runtime_error("table refused");
        }
    });
    ProcessCatalogTesting::Publish({Process(11, "Alpha"), Process(12, "Beta")});
    window->UpdateProcesses(false);

    const QString sentence = QStringLiteral("The process list could not update. It will retry shortly.");
    // The user gets a fixed sentence, in the error and in both tooltips, while the text of the
    // exception goes to the log alone.
    EXPECT_EQ(window->ListError(), sentence);
    // Dropping the snapshot is what makes the retry work: nothing new is published before the next
    // update, so a window that still held it would take itself to be up to date.
    EXPECT_FALSE(window->HaveSnapshot());
    EXPECT_EQ(window->lblRefreshState()->text(), QStringLiteral("Refresh unavailable"));
    EXPECT_EQ(window->lblRefreshState()->toolTip(), sentence);
    EXPECT_EQ(window->lblStatus()->toolTip(), sentence);
    EXPECT_TRUE(DebugLogging::LogLines().contains(QStringLiteral("Vantrel process list update: table refused")))
        << DebugLogging::LogLines().join('\n').toStdString();

    // The counter has not moved, but the next refresh redoes the update.
    window->UpdateProcesses(false);
    EXPECT_EQ(Names(), (QStringList{"Alpha", "Beta"}));
    EXPECT_TRUE(window->ListError().isEmpty());
    EXPECT_EQ(window->lblRefreshState()->text(), QStringLiteral("Live"));
}

TEST_F(ProcessesWindowTest, OnlyARefreshThatOutlastsAMomentShowsAsBusy)
{
    Open({Process(11, "Alpha")});
    const auto busy = [this] { return !window->prgRefreshing()->isHidden(); };
    const auto state = [this] { return window->lblRefreshState()->text(); };
    const QString updating = QStringLiteral("Updating\u2026");

    // A pass that is over by the re-check never shows.
    ProcessCatalogTesting::SetPendingRefresh(true);
    window->UpdateProcesses(false);
    // At the start of a pass nothing shows yet; the window has merely queued one check for later.
    EXPECT_FALSE(busy());
    EXPECT_EQ(state(), QStringLiteral("Live"));
    ProcessCatalogTesting::SetPendingRefresh(false);
    // RunPending carries out the queued calls at once and returns how many there were, so no time
    // has to pass. The pass is over by then, and the check finds nothing to show.
    EXPECT_EQ(DeferredCallsTesting::RunPending(), 1);
    EXPECT_FALSE(busy());
    EXPECT_EQ(state(), QStringLiteral("Live"));

    // One still running shows, and goes at the first re-check after its end
    // without waiting for the next update.
    ProcessCatalogTesting::SetPendingRefresh(true);
    window->UpdateProcesses(false);
    EXPECT_EQ(DeferredCallsTesting::RunPending(), 1);
    EXPECT_TRUE(busy());
    EXPECT_EQ(state(), updating);
    // An update in the middle of a long pass must not queue a second check beside the one waiting,
    // so the next run still counts one.
    window->UpdateProcesses(false);
    EXPECT_TRUE(busy()) << "an update during a long pass keeps the wheel";
    EXPECT_EQ(DeferredCallsTesting::RunPending(), 1);
    EXPECT_TRUE(busy());
    ProcessCatalogTesting::SetPendingRefresh(false);
    // This check finds the pass ended, takes the wheel away and queues no successor, as the count
    // of 0 further down confirms.
    EXPECT_EQ(DeferredCallsTesting::RunPending(), 1);
    EXPECT_FALSE(busy());
    EXPECT_EQ(state(), QStringLiteral("Live"));
    EXPECT_EQ(DeferredCallsTesting::RunPending(), 0) << "no re-check once idle";

    // Closing drops a pending re-check.
    ProcessCatalogTesting::SetPendingRefresh(true);
    window->UpdateProcesses(false);
    window->close();
    Spin(1);
    // A check left queued would run for a window that has been closed.
    EXPECT_EQ(DeferredCallsTesting::RunPending(), 0);
}

TEST_F(ProcessesWindowTest, ScopeAndSearchNarrowTheListAndTheStatusLine)
{
    // helperd is not an application, so it stays out of the list until the box for all processes
    // is ticked.
    Open({Process(11, "Alpha"), Process(12, "Beta"), Process(13, "helperd", 500, false)});
    EXPECT_EQ(Names(), (QStringList{"Alpha", "Beta"}));
    EXPECT_EQ(window->lblStatus()->text(), QStringLiteral("2 applications"));
    EXPECT_FALSE(ProcessCatalogTesting::WantedAll());
    // Noted before the change, so that the wider scope can be seen to ask for a refresh of its own
    // and not just filter what is there.
    const int refreshes = ProcessCatalogTesting::HeldRefreshes();

    window->chkShowAllProcesses()->SetValue(true);
    EXPECT_TRUE(ProcessCatalogTesting::WantedAll());
    EXPECT_GT(ProcessCatalogTesting::HeldRefreshes(), refreshes);
    EXPECT_EQ(Names(), (QStringList{"Alpha", "Beta", "helperd"}));
    EXPECT_EQ(window->lblStatus()->text(), QStringLiteral("3 processes"));

    window->srchProcesses()->setText(QStringLiteral("  HELPER "));
    // Has to be checked before the event loop runs again, since the wait that follows is what lets
    // the pause run out.
    EXPECT_EQ(List()->rowCount(), 3) << "the search waits for a pause in typing";
    ASSERT_TRUE(WaitUntil([this] { return List()->rowCount() == 1; }));
    // The text typed was "  HELPER "; the query is trimmed and in lower case.
    EXPECT_EQ(window->Query(), QStringLiteral("helper"));
    EXPECT_EQ(window->lblStatus()->text(), QStringLiteral("1 matching process"));

    window->close();
    Spin(1);
    EXPECT_FALSE(ProcessCatalogTesting::WantedAll()) << "a closed window no longer wants every process";
}

TEST_F(ProcessesWindowTest, TheToolbarAndTheContextMenuFollowTheSelection)
{
    Open({Process(11, "a"), Process(12, "b"), Process(13, "c"), Process(14, "d")});
    EXPECT_FALSE(ToolbarEnabled("info"));
    Select({1});
    EXPECT_TRUE(ToolbarEnabled("info"));
    Select({0, 1, 2});
    EXPECT_FALSE(ToolbarEnabled("info")) << "information takes one row";
    EXPECT_EQ(window->lblStatus()->text(), QStringLiteral("4 applications \u00B7 3 selected"));

    // A contextual click on a selected row targets the whole selection, even
    // when the table has narrowed it to the clicked row meanwhile.
    const QRect second = Table()->visualRect(List()->index(1, 0));
    // The press is what remembers the selection of three rows. The Select after it plays the part
    // of the table, which reduces the selection to the clicked row before the menu is built.
    window->lstProcesses_MouseDown(second.center().x(), second.center().y(), true);
    Select({1});
    QMenu menu;
    ASSERT_TRUE(window->lstProcesses_ConstructContextualMenu(&menu, second.center().x(), second.center().y()));
    // Building the menu brings the remembered rows back, so what is highlighted matches what the
    // command will work on.
    EXPECT_EQ(Selected(), (QList<int>{0, 1, 2}));
    ASSERT_EQ(window->ContextSelection().size(), 3);
    QStringList captions;
    QAction* copy = nullptr;
    for (QAction* item : menu.actions()) {
        captions << item->text();
        // Menu items carry their command in the data, so the command is found without relying on
        // the caption, which is checked separately.
        if (item->data().toString() == QLatin1String("copypid")) {
            copy = item;
        }
    }
    EXPECT_TRUE(captions.contains(QStringLiteral("Copy Process IDs")));
    EXPECT_FALSE(captions.contains(QStringLiteral("Info")));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(window->lstProcesses_ContextualMenuItemSelected(copy));
    // The rows kept for the menu are let go once a command has been carried out, so they cannot
    // serve a later menu.
    EXPECT_TRUE(window->ContextSelection().isEmpty());

    // A contextual click on an unselected row uses the selection at build time.
    const QRect last = Table()->visualRect(List()->index(3, 0));
    // Row 3 is not among the selected rows 0 to 2, so this press must also replace what an earlier
    // press remembered.
    window->lstProcesses_MouseDown(last.center().x(), last.center().y(), true);
    Select({3});
    QMenu single;
    ASSERT_TRUE(window->BuildContextMenu(&single));
    ASSERT_EQ(window->ContextSelection().size(), 1);
    EXPECT_EQ(window->ContextSelection().first()->Name, QStringLiteral("d"));
    EXPECT_EQ(single.actions().first()->text(), QStringLiteral("Info"));

    // Nothing selected: no menu.
    Table()->clearSelection();
    QMenu none;
    EXPECT_FALSE(window->BuildContextMenu(&none));
}

// Signals to plain processes are refused for the superuser: the toolbar does
// not offer them and says why, and the row menu leaves them out.
TEST_F(ProcessesWindowTest, AsTheSuperuserQuitAndForceQuitAreOffAndSayWhy)
{
    const QString refusal = QStringLiteral("Process actions require an ordinary signed-in user session.");
    // A toolbar item is an action, and tooltips belong to widgets, so the button is found as the
    // one whose default action is that item. The answer is null when no button shows it.
    const auto button = [this](const char* identifier) -> QToolButton* {
        ToolbarItem* item = window->xToolbar()->GetToolbarItem(QLatin1String(identifier));
        for (QToolButton* candidate : window->findChildren<QToolButton*>()) {
            if (candidate->defaultAction() == item) {
                return candidate;
            }
        }
        return nullptr;
    };
    const auto hoverText = [](QToolButton* target) {
        // The text is read from whatever tooltip is on screen, so the one before must be gone
        // first. The help event is sent directly, which spares the wait a resting mouse would
        // need.
        QToolTip::hideText();
        EXPECT_TRUE(WaitUntil([] { return TestSupport::ShownToolTipLabel() == nullptr; }));
        const QPoint at = target->rect().center();
        QHelpEvent hover(QEvent::ToolTip, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &hover);
        return TestSupport::ShownToolTipText();
    };
    Open({Process(11, "plain"), Process(12, "other", 900)});
    Select({0});
    ASSERT_TRUE(ToolbarEnabled("quit")) << "an ordinary user may quit the process";
    ASSERT_NE(button("quit"), nullptr);
    EXPECT_EQ(hoverText(button("quit")), QStringLiteral("Quit"));

    // Makes the program's own user number 0 and leaves its pid alone. The new selection in the
    // next line gives the toolbar cause to judge its items again.
    mTable->SetOwn(mTable->OwnProcessID(), 0, 0);
    Select({1});
    for (const char* identifier : {"quit", "forcequit"}) {
        EXPECT_FALSE(ToolbarEnabled(identifier)) << identifier;
        EXPECT_EQ(hoverText(button(identifier)), refusal) << identifier;
    }
    EXPECT_EQ(hoverText(button("sample")),
              QStringLiteral("Sample Activity is available only for an ordinary signed-in user."));
    QMenu menu;
    ASSERT_TRUE(window->BuildContextMenu(&menu));
    for (QAction* item : menu.actions()) {
        // The toolbar keeps refused commands visible with a reason, but a row menu must not
        // contain them at all.
        EXPECT_NE(item->data().toString(), QStringLiteral("quit"));
        EXPECT_NE(item->data().toString(), QStringLiteral("forcequit"));
    }
    QToolTip::hideText();
}

// Tab goes on from the list instead of from cell to cell; the Menu key, as
// X11 delivers it (a menu request, then the key), and Shift+F10 open one row
// menu for the current row; a reader names the list.
TEST_F(ProcessesWindowTest, TheKeyboardLeavesTheListWithTabAndOpensTheRowMenu)
{
    Open({Process(11, "Alpha"), Process(12, "Beta"), Process(13, "Gamma")});
    window->activateWindow();
    // Focus can be given and taken only in an active window, and the Tab check at the end depends
    // on that.
    ASSERT_TRUE(WaitUntil([this] { return window->isActiveWindow(); }));
    EXPECT_EQ(Table()->accessibleName(), QStringLiteral("Processes"));
    QStringList shown;
    // Stands in for showing the menu: it notes the captions and returns null, as if the menu were
    // closed without a choice. A real popup would hold up the test.
    MenuPopupTesting::SetChooser([&shown](QMenu* menu) {
        QStringList captions;
        for (QAction* item : menu->actions()) {
            captions << item->text();
        }
        shown << captions.join(QLatin1Char('|'));
        return nullptr;
    });
    const auto press = [this](int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(Table(), &event);
    };
    const struct {
        const char* What;
        bool Request;
        int Key;
        Qt::KeyboardModifiers Modifiers;
    } ways[] = {
        {"the Menu key on X11", true, Qt::Key_Menu, Qt::NoModifier},
        {"Shift+F10", false, Qt::Key_F10, Qt::ShiftModifier},
    };
    // The two ways use rows 0 and 1 in turn, so the second cannot pass on a selection left by the
    // first.
    int row = 0;
    for (const auto& way : ways) {
        shown.clear();
        Table()->clearSelection();
        // The row is made current but not selected, so the selection found afterwards must have
        // been made by opening the menu.
        Table()->selectionModel()->setCurrentIndex(List()->index(row, 0), QItemSelectionModel::NoUpdate);
        if (way.Request) {
            QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), Table()->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(Table(), &request);
        }
        press(way.Key, way.Modifiers);
        Spin(5);
        // With the Menu key both the request and the key press arrive, and together they may open
        // just one menu. Shift+F10 arrives as a key press alone and has to open it by itself.
        ASSERT_EQ(shown.size(), 1) << way.What;
        EXPECT_TRUE(shown.first().startsWith(QStringLiteral("Info|")))
            << way.What << ": " << shown.first().toStdString();
        EXPECT_EQ(Selected(), (QList<int>{row})) << way.What << ": the menu is for the current row";
        ++row;
    }

    Table()->setFocus();
    ASSERT_TRUE(Table()->hasFocus());
    // Qt's table would take Tab to the next cell, so the current index must be the same after the
    // key as before.
    const QModelIndex current = Table()->currentIndex();
    press(Qt::Key_Tab, Qt::NoModifier);
    EXPECT_FALSE(Table()->hasFocus()) << "Tab leaves the list";
    EXPECT_EQ(Table()->currentIndex(), current);
}

// What a reader finds of the table's cells: the focused cell is one the
// user can see.
TEST_F(ProcessesWindowTest, AReaderFindsNoFocusedCellOutOfSight)
{
    Open(Numbered(60));
    const auto cellFocused = [this](int row) {
        // Asks through the accessibility interface, as a screen reader does, rather than through
        // the table's own focus.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Table());
        QAccessibleInterface* cell = table->tableInterface()->cellAt(row, 0);
        return cell && cell->state().focused;
    };
    Table()->setFocus();
    Table()->selectionModel()->setCurrentIndex(List()->index(1, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_TRUE(cellFocused(1));

    Table()->scrollToBottom();
    Spin(2);
    // Coordinates are those of the visible area, so a negative lower edge means the whole row has
    // scrolled off the top.
    ASSERT_LT(Table()->visualRect(List()->index(1, 0)).bottom(), 0) << "the row is out of sight";
    EXPECT_FALSE(cellFocused(1)) << "a cell scrolled out of sight reports the focus";
    // A key moves on from the row that was current, as ever.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(Table(), &down);
    // Hiding the focus from readers must not lose the place: Down goes from row 1 to row 2, not
    // from a row in sight, and the new cell reports the focus again.
    EXPECT_EQ(Table()->currentIndex().row(), 2);
    EXPECT_TRUE(cellFocused(2));

    // The keyboard's menu request is for the row that was current, not for
    // the selection in sight.
    Table()->selectionModel()->select(List()->index(59, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Table()->scrollToBottom();
    Spin(2);
    // Now the selection is row 59, in sight, while the current row 2 is not, so the menu request
    // has to choose between them.
    ASSERT_FALSE(cellFocused(2));
    int menus = 0;
    MenuPopupTesting::SetChooser([&menus](QMenu*) {
        ++menus;
        return nullptr;
    });
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), Table()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Table(), &request);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(Table()->currentIndex().row(), 2);
    EXPECT_EQ(Selected(), (QList<int>{2})) << "the menu is for the row that was current";
}

// Laid out, every label is as high as its text needs: the window's own
// check, run as it opens, finds nothing.
TEST_F(ProcessesWindowTest, NoControlIsOffTheHeightItsContentNeeds)
{
    Open({Process(11, "Alpha")});
    QStringList off;
    for (const QString& line : DebugLogging::LogLines()) {
        // The lines are recognised by this phrase alone, so it has to follow the wording of the
        // window's log message. Should that change without it, the test would pass on an empty
        // list.
        if (line.contains(QStringLiteral(" pixels high where its content needs "))) {
            off << line;
        }
    }
    // Joined into one text so that a failure prints the offending lines.
    EXPECT_EQ(off.join(QLatin1Char('\n')).toStdString(), "");
}

// A tooltip of outside text shows exactly that text, markup and all.
TEST_F(ProcessesWindowTest, CellTooltipsShowOutsideTextAsItIs)
{
    auto odd = Process(11, "odd");
    // Qt shows a tooltip as rich text when it looks like markup, and this path would then lose its
    // tags and try to load a picture.
    odd->ExecutablePath = QStringLiteral("/opt/<b>odd</b>/<img src=\"x\">");
    Open({odd});
    const auto hover = [this](const char* identifier) {
        QToolTip::hideText();
        EXPECT_TRUE(WaitUntil([] { return TestSupport::ShownToolTipLabel() == nullptr; }));
        // The event goes to the viewport, because item views handle tooltips there, and the middle
        // of the cell is already in its coordinates.
        const QPoint at = Table()->visualRect(List()->index(0, Logical(identifier))).center();
        QHelpEvent event(QEvent::ToolTip, at, Table()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(Table()->viewport(), &event);
        return TestSupport::ShownToolTipText();
    };
    EXPECT_EQ(hover("name"), odd->ExecutablePath);
    EXPECT_TRUE(hover("memory").startsWith(QStringLiteral("Resident memory")));
    QToolTip::hideText();
}

// Warning flags draw the badges after the name, and a process that does not
// respond shows its row in red.
TEST_F(ProcessesWindowTest, WarningsDrawBadgesAndAnUnresponsiveRowInRed)
{
    Open({Process(11, "Alpha"), Process(12, "Beta")});
    QList<QPair<QString, qint64>> painted;
    // Takes the place of the badge drawing for the whole program and records the name and flags of
    // each call. It refers to the local list, so it is removed right after the picture is taken.
    TableWarningPainter::Install(
        [&painted](QPainter*, double, double, const QString& name, qint64 flags, double, double, bool) {
            painted.append({name, flags});
        });
    const auto redIn = [this](const QImage& image, int row, const char* identifier) {
        const QRect cell = Table()->visualRect(List()->index(row, Logical(identifier)));
        // Cell positions are relative to the viewport, while the picture covers the whole table
        // with its headers, so the origin has to be moved over.
        const QPoint origin = Table()->viewport()->mapTo(Table(), cell.topLeft());
        int red = 0;
        for (int y = origin.y(); y < origin.y() + cell.height(); ++y) {
            for (int x = origin.x(); x < origin.x() + cell.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Counts pixels that are clearly red instead of comparing one exact colour, since
                // the smoothed edges of letters blend with the background.
                red += pixel.red() > 200 && pixel.green() < 120 && pixel.blue() < 120 ? 1 : 0;
            }
        }
        return red;
    };
    List()->SetFlags(0, ProcessEntry::kWarningHighMemory | ProcessEntry::kWarningHighCPU);
    // The not-responding flag is 4, and with 8 added it makes 12. That is above 7 and becomes 7,
    // whereas cutting off the extra bit would give 4.
    List()->SetFlags(1, ProcessEntry::kWarningNotResponding | 8);
    const QImage image = Table()->grab().toImage();
    TableWarningPainter::Install({});

    EXPECT_TRUE(painted.contains(qMakePair(QStringLiteral("Alpha"), qint64(3))));
    EXPECT_TRUE(painted.contains(qMakePair(QStringLiteral("Beta"), qint64(7)))) << "flags above 7 are kept as 7";
    // Alpha has warnings too, but those two flags bring badges alone; the red row belongs to the
    // process that does not respond.
    EXPECT_EQ(redIn(image, 0, "pid"), 0);
    EXPECT_GT(redIn(image, 1, "pid"), 0);
    EXPECT_EQ(window->ProcessAtRow(1)->Name, QStringLiteral("Beta"));
}

// The columns keep the order and widths the user gave them, read and
// written as every table of the program keeps them.
TEST_F(ProcessesWindowTest, TheColumnsComeBackAsTheUserLeftThem)
{
    // The names are separated by tabs and the widths by commas, and a width belongs to the name at
    // the same position: memory 150, name 300, pid 90.
    const auto key = PreferenceKeys::TableColumns(ProcessesWindow::kLayoutName);
    CorePreferences::SetPrefsDictionaryValue(key, QVariantMap{{"version", "1"},
                                                              {"order", "memory\tname\tpid\tuser\tkind"},
                                                              {"widths", "150,300,90,200,60"}});
    Open({Process(11, "Alpha")});
    QStringList order;
    QList<int> widths;
    // Counts positions as shown on screen. The width has to be asked for by the model's column
    // number, hence the translation.
    for (int column = 0; column < ProcessListModel::kColumnCount; ++column) {
        order << Table()->ColumnIdentifierAt(column);
        widths << Table()->horizontalHeader()->sectionSize(Table()->LogicalColumn(column));
    }
    EXPECT_EQ(order, (QStringList{"memory", "name", "pid", "user", "kind"}));
    EXPECT_EQ(widths, (QList<int>{150, 300, 90, 200, 60}));
    EXPECT_EQ(Text(0, "name"), QStringLiteral("Alpha"));

    // Takes positions on screen: memory goes from first to last, and the new order must be in the
    // preferences at once, without closing the window.
    Table()->horizontalHeader()->moveSection(0, 4);
    EXPECT_EQ(CorePreferences::GetPrefsDictionaryValue(key).value_or(QVariantMap()).value("order").toString(),
              QStringLiteral("name\tpid\tuser\tkind\tmemory"));

    // Without a saved layout the name takes the width the others leave.
    window->close();
    Spin(1);
    // Removes the stored layout between the two windows, so that the second starts from the
    // default widths.
    CorePreferences::SetPrefsDictionaryValue(key, std::nullopt);
    Open({Process(11, "Alpha")});
    int others = 0;
    for (const char* identifier : {"pid", "kind", "user", "memory"}) {
        others += Table()->horizontalHeader()->sectionSize(Logical(identifier));
    }
    // The default widths of pid, kind, user and memory, 452 in all. The name column gets the rest
    // of the visible width, so the table is filled without a gap.
    EXPECT_EQ(others, 84 + 126 + 130 + 112);
    EXPECT_EQ(Table()->horizontalHeader()->sectionSize(Logical("name")), Table()->viewport()->width() - others);
}

// The list follows the catalogue's refreshes as they end, with no timer of
// the window's own waking the program in between.
TEST_F(ProcessesWindowTest, TheListFollowsEachRefreshWithoutATimerOfItsOwn)
{
    // Here the process goes into the simulated process table and not into a published snapshot, so
    // that the catalogue has to do a real refresh.
    mTable->Put(Sim::Make(31, kUser, 1700000031, "alpha", "/usr/bin/alpha"));
    window = new ProcessesWindow();
    window->show();
    // The test names these processes in the table without making them applications, so the wider
    // scope is needed to see them.
    window->chkShowAllProcesses()->SetValue(true);
    ASSERT_TRUE(WaitUntil([this] { return Names().contains(QStringLiteral("alpha")); }));

    mTable->Put(Sim::Make(32, kUser, 1700000032, "newcomer", "/usr/bin/newcomer"));
    ProcessCatalog::Refresh(true);
    // Nothing here calls UpdateProcesses. Once the refresh has settled, the newcomer can be in the
    // list only if the window was told of its end.
    ASSERT_TRUE(SettleRefresh());
    EXPECT_TRUE(Names().contains(QStringLiteral("newcomer"))) << "shown as the refresh ends";
    EXPECT_EQ(window->lblRefreshState()->text(), QStringLiteral("Live"));
    EXPECT_EQ(DeferredCallsTesting::RunPending(), 0) << "no busy check left behind by a quick refresh";
    // Single-shot timers may be running, as they fire once and stop. A repeating one would wake
    // the program again and again while nothing changes.
    for (const QTimer* timer : window->findChildren<QTimer*>()) {
        EXPECT_FALSE(timer->isActive() && !timer->isSingleShot()) << timer->objectName().toStdString();
    }
}
