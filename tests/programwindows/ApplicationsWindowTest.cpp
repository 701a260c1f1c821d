/*
 * Exercises the Applications window: its two lists, the inspector, the layout, the delayed
 * requests and the label field. Files and folders go into ApplicationCatalog and are then loaded
 * into the window's tables, so a check can set what is stored beside what a row shows. A press,
 * drag or drop records a request, and Fire then runs the named delayed call at once, which lets a
 * test look at the state on both sides of it. The steps within a test build on one another, so
 * selections and reloads must stay in their order.
 */
#include "programwindows/ApplicationsFixture.h"
#include "programwindows/applications/ApplicationsLayout.h"

#include "controls/ElidingLabel.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/TabPanel.h"
#include "controls/segmented/Segment.h"
#include "controls/segmented/SegmentedButton.h"
#include "foundation/DualPicture.h"
#include "platform/sim/SimFileDialogs.h"
#include "support/ShownToolTip.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

using namespace TestSupport;

namespace {

class ApplicationsListsTest : public ApplicationsFixture {};

// The steps climb the order of precedence: with neither an argument nor pending rows the current
// selection stays, pending rows replace it, and an argument beats both. The argument and the
// pending rows are StableIDs, not row numbers.
TEST_F(ApplicationsListsTest, AReloadSelectsTheArgumentElseTheMovedRowsElseTheCurrentRows)
{
    PinFolders({"A", "B", "C", "D"});
    EXPECT_EQ(Names(), (QStringList{"A", "B", "C", "D"}));
    // Page 1 holds the list. Without pins the panel is on page 0 with its hint, as the next test
    // checks.
    EXPECT_EQ(Window->panPinnedItems()->currentIndex(), 1);

    Select({0, 2});
    Window->ReloadApplications(QString());
    EXPECT_EQ(SelectedNames(), (QStringList{"A", "C"})) << "the selection survives a reload";
    // Edit > Copy gives the selected rows' texts.
    EXPECT_EQ(Pinned()->SelectedRowsText(), QStringLiteral("A\tAvailable\nC\tAvailable"));
    EXPECT_TRUE(Pinned()->HandleMenuCommand(MenuCommand::EditSelectAll));
    EXPECT_EQ(SelectedNames().size(), 4);
    Select({0, 2});

    Window->mPendingSelection = {Pinned()->RowTagAt(1)->StableID};
    Window->ReloadApplications(QString());
    EXPECT_EQ(SelectedNames(), QStringList{"B"});
    EXPECT_TRUE(Window->mPendingSelection.isEmpty());

    // B is pending and D is the argument. B loses, but it must still be cleared, or a later reload
    // without an argument would jump to it.
    Window->mPendingSelection = {Pinned()->RowTagAt(1)->StableID};
    Window->ReloadApplications(Pinned()->RowTagAt(3)->StableID);
    EXPECT_EQ(SelectedNames(), QStringList{"D"}) << "the argument wins";
    EXPECT_TRUE(Window->mPendingSelection.isEmpty()) << "and the pending rows are used up";

    // An argument that matches no row selects nothing. It does not fall back to D, which was
    // selected until now.
    Window->ReloadApplications(QStringLiteral("pin:gone"));
    EXPECT_TRUE(SelectedNames().isEmpty());
}

// Processes 801 and 802 share one bundle, so excluding Notes must give one row, not two. Mail runs
// as well but is neither pinned nor excluded, so it shows up in neither list.
TEST_F(ApplicationsListsTest, TheExcludedListShowsEachApplicationOnceAndSeparatorsPlainly)
{
    EXPECT_EQ(Window->panPinnedItems()->currentIndex(), 0);
    EXPECT_EQ(Window->lblApplicationsEmpty()->text(),
              QStringLiteral("Add files and folders with the + button, or drag them here."));
    const auto notes = Running(801, QStringLiteral("Notes"));
    // A second instance of the same bundle.
    Run(802, notes->BundlePath, notes->BundleIdentifier, QStringLiteral("Notes"));
    Running(803, QStringLiteral("Mail"));
    ASSERT_TRUE(ApplicationCatalog::SetExcludedApplications({notes}, true));
    ApplicationCatalog::AddSeparator();

    Window->ReloadApplications(QString());
    ASSERT_EQ(Pinned()->rowCount(), 1);
    EXPECT_EQ(CellText(Pinned(), 0, QStringLiteral("name")), QStringLiteral("Menu separator"));
    EXPECT_EQ(CellText(Pinned(), 0, QStringLiteral("status")), QString());
    EXPECT_EQ(CellToolTip(Pinned(), 0, QStringLiteral("name")),
              QStringLiteral("Menu separator. Select to remove it or change its position."));

    Window->tabApplications()->setCurrentIndex(1);
    EXPECT_TRUE(Window->IsExcludedView());
    ASSERT_EQ(Excluded()->rowCount(), 1) << Names().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(CellText(Excluded(), 0, QStringLiteral("status")), QStringLiteral("Excluded"));
    EXPECT_FALSE(Excluded()->AllowRowReordering());
    EXPECT_EQ(Window->panExcludedItems()->currentIndex(), 1);
}

// A reload keeps the cells of the rows that stay: an unchanged list is not
// touched, and a row that turns into a separator, or back, looks like what
// it now is.
TEST_F(ApplicationsListsTest, AReloadSetsTheRowsThatStayToWhatTheyNowAre)
{
    // The folder is in row 0 and the separator in row 1. Swapping them later leaves two rows, so
    // both stay and both have to change their kind in place.
    PinFolders({"A"});
    const QString separator = ApplicationCatalog::AddSeparator();
    Window->ReloadApplications(QString());
    ASSERT_EQ(Names(), (QStringList{"A", "Menu separator"}));
    const int status = static_cast<int>(Pinned()->ColumnForIdentifier(QStringLiteral("status")));
    const int defaultHeight = Pinned()->verticalHeader()->defaultSectionSize();
    // A precondition: if a separator were as high as a folder's row, the height checks after the
    // swap would prove nothing.
    ASSERT_NE(Pinned()->rowHeight(1), defaultHeight);
    ASSERT_TRUE(Pinned()->CellTagAt(0, 0).isValid()) << "the folder's picture";

    // The spy notices cells that are replaced or changed, so a reload that rebuilt the rows would
    // be caught even though the table looked the same.
    QSignalSpy changes(Pinned()->model(), &QAbstractItemModel::dataChanged);
    Window->ReloadApplications(QString());
    EXPECT_EQ(changes.count(), 0) << "nothing changed, so no cell is set anew";

    ASSERT_TRUE(ApplicationCatalog::ReorderPins({separator, Pinned()->RowTagAt(0)->StableID}));
    Window->ReloadApplications(QString());
    ASSERT_EQ(Names(), (QStringList{"Menu separator", "A"}));
    EXPECT_EQ(Pinned()->CellTagAt(0, status).toString(), SidebarTable::kSeparatorTag);
    EXPECT_NE(Pinned()->rowHeight(0), defaultHeight);
    EXPECT_EQ(Pinned()->rowHeight(1), defaultHeight);
    EXPECT_FALSE(Pinned()->CellTagAt(1, status).isValid()) << "no separator's mark is left on the folder's row";
    EXPECT_EQ(CellText(Pinned(), 1, QStringLiteral("status")), QStringLiteral("Available"));
    EXPECT_EQ(Pinned()->CellTagAt(1, 0).metaType(), QMetaType::fromType<std::shared_ptr<DualPicture>>());
    EXPECT_EQ(CellToolTip(Pinned(), 1, QStringLiteral("name")), Pinned()->RowTagAt(1)->BundlePath);
}

// Rendered as markup, the row's tooltip would load what the tag names: a
// FIFO there blocked the program for good.
TEST_F(ApplicationsListsTest, HoveringARowWhosePathLooksLikeMarkupShowsThePath)
{
    const QString path = MakeFile(QStringLiteral("<img src=pipe>.txt"));
    ASSERT_TRUE(ApplicationCatalog::AddFile(path)) << ApplicationCatalog::LastError().toStdString();
    Window->show();
    Window->ReloadApplications(QString());
    ApplicationsTable* table = Pinned();
    // item() takes a logical column. The position found by identifier is treated as a visual one,
    // so the header translates it first.
    const int column = table->horizontalHeader()->logicalIndex(int(table->ColumnForIdentifier(QStringLiteral("name"))));
    ASSERT_NE(table->item(0, column), nullptr);
    // The event goes straight to the viewport, so the point must be in viewport coordinates.
    // Sending it also spares the wait for a resting mouse.
    const QPoint at = table->visualItemRect(table->item(0, column)).center();
    QHelpEvent hover(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
    QApplication::sendEvent(table->viewport(), &hover);
    ASSERT_TRUE(WaitUntil([] { return ShownToolTipLabel() != nullptr; }));
    EXPECT_EQ(ShownToolTipText(), path);
    QToolTip::hideText();
}

// A name or identifier too long for the inspector ends in "…" where it is
// cut, never in half a line, and its tooltip shows it whole.
TEST_F(ApplicationsListsTest, ALongNameAndIdentifierEndInAnEllipsisAndShowWholeOnHover)
{
    const QString name = QStringLiteral("Quarterly report of the regional planning committee for the year ahead.txt");
    ASSERT_TRUE(ApplicationCatalog::AddFile(MakeFile(name))) << ApplicationCatalog::LastError().toStdString();
    MakeFile(QStringLiteral("Plan.txt"));
    ASSERT_TRUE(ApplicationCatalog::AddFile(Path(QStringLiteral("Plan.txt"))));
    Window->show();
    Window->ReloadApplications(QString());
    Select({0});
    auto* title = qobject_cast<ElidingLabel*>(Window->lblApplicationName());
    auto* identifier = qobject_cast<ElidingLabel*>(Window->lblApplicationIdentifier());
    ASSERT_NE(title, nullptr) << "the title does not elide";
    ASSERT_NE(identifier, nullptr) << "the identifier does not elide";
    EXPECT_EQ(title->text(), name) << "the label keeps the whole text for screen readers";
    EXPECT_EQ(identifier->height(), 34) << "two lines";
    const QString ellipsis(QChar(0x2026));
    const QStringList titleLines = title->ShownLines();
    ASSERT_EQ(titleLines.size(), 1);
    EXPECT_TRUE(titleLines.first().endsWith(ellipsis)) << titleLines.first().toStdString();
    // chopped(1) drops the ellipsis, so what is left must be an unaltered beginning of the name.
    EXPECT_TRUE(name.startsWith(titleLines.first().chopped(1)));
    const QStringList identifierLines = identifier->ShownLines();
    ASSERT_EQ(identifierLines.size(), 2);
    EXPECT_TRUE(identifierLines.last().endsWith(ellipsis)) << identifierLines.last().toStdString();
    // Joined without anything between them, the two lines must still begin the name, so a
    // character lost at the line break would show here.
    EXPECT_TRUE(name.startsWith(identifierLines.join(QString()).chopped(1)));
    for (QLabel* label : {static_cast<QLabel*>(title), static_cast<QLabel*>(identifier)}) {
        const QPoint at = label->rect().center();
        QHelpEvent hover(QEvent::ToolTip, at, label->mapToGlobal(at));
        QApplication::sendEvent(label, &hover);
        EXPECT_EQ(ShownToolTipText(), name) << label->objectName().toStdString();
        QToolTip::hideText();
    }

    // A name that fits is shown whole, with no tooltip.
    Select({1});
    EXPECT_EQ(title->ShownLines(), QStringList{"Plan.txt"});
    EXPECT_FALSE(title->IsElided());
    // hideText may leave the old tooltip up for a moment. Without this wait it could be taken for
    // a new one in the last check.
    ASSERT_TRUE(WaitUntil([] { return ShownToolTipLabel() == nullptr; }));
    QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), title->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(title, &hover);
    // Gives a tooltip that comes up by a delayed call the chance to appear before its absence is
    // checked.
    RunPendingCalls();
    EXPECT_EQ(ShownToolTipLabel(), nullptr);
}

// Rows 0, 1 and 2 are a folder, a file and a separator. The inspector shows page 1 for a folder or
// file, page 2 for a separator, and page 0 with a count when several rows are selected.
TEST_F(ApplicationsListsTest, TheInspectorFollowsTheSelection)
{
    PinFolders({"Reports"});
    MakeFile(QStringLiteral("Plan.txt"));
    ASSERT_TRUE(ApplicationCatalog::AddFile(Path(QStringLiteral("Plan.txt"))));
    ApplicationCatalog::AddSeparator();
    Window->ReloadApplications(QString());
    EXPECT_EQ(Window->lblNoSelection()->text(), QStringLiteral("Select an item to see its details."));

    Select({0});
    EXPECT_EQ(Window->panInspector()->currentIndex(), 1);
    EXPECT_EQ(Window->lblApplicationKind()->text(), QStringLiteral("Folder"));
    EXPECT_EQ(Window->lblApplicationIdentifierCaption()->text(), QStringLiteral("Contents:"));
    EXPECT_EQ(Window->segPinExclusion()->SegmentCount(), 0);
    Select({1});
    EXPECT_EQ(Window->lblApplicationKind()->text(), QStringLiteral("File"));
    EXPECT_EQ(Window->lblApplicationIdentifier()->text(), QStringLiteral("Plan.txt"));
    Select({2});
    EXPECT_EQ(Window->panInspector()->currentIndex(), 2);
    Select({0, 1, 2});
    EXPECT_EQ(Window->panInspector()->currentIndex(), 0);
    EXPECT_EQ(Window->lblNoSelection()->text(), QStringLiteral("3 items selected"));
    // Three rows: "Info" is off, "－" is on.
    EXPECT_TRUE(Window->segListActions()->SegmentAt(1)->isEnabled());
    EXPECT_FALSE(Window->segListActions()->SegmentAt(4)->isEnabled());
}

// The frames are computed from sizes alone, so the table of cases needs no window. At a width of
// 840 the inspector is 280 wide and starts at 840 - 280 - 20 = 540, and the tabs get 540 - 20 - 20
// = 500. At 700 the inspector narrows to 240, which leaves the tabs 400.
TEST_F(ApplicationsListsTest, TheLayoutFollowsTheContentSize)
{
    // One expected frame. In height, 440 gives the tabs 440 - 86 = 354 and 360 gives 274, but 300
    // gives 220 and not 214, because the tabs stop shrinking. The action bar keeps to the bottom
    // edge, at 300 - 44 = 256, which is still below the tabs' end at 240.
    struct Case {
        QSize Content;
        // Height of the identifier label. With 34 in place of 17 the controls beneath it move down
        // by 17, as txtMenuLabel does from 157 to 174.
        int Identifier;
        const char* Control;
        QRect Frame;
    };
    // clang-format off
    const QList<Case> cases = {
        {{840, 440}, 17, "tabApplications", {20, 20, 500, 354}},
        {{840, 440}, 17, "lstApplications", {32, 58, 476, 302}},
        {{840, 440}, 17, "lblApplicationsEmpty", {48, 169, 444, 80}},
        {{840, 440}, 17, "lblExcludedEmpty", {48, 179, 444, 60}},
        {{840, 440}, 17, "panInspector", {540, 28, 280, 392}},
        {{840, 440}, 17, "segListActions", {20, 396, 360, 24}},
        {{840, 440}, 17, "lblApplicationName", {608, 36, 204, 17}},
        {{840, 440}, 17, "cvsApplicationStatus", {628, 96, 16, 16}},
        {{840, 440}, 17, "lblApplicationState", {650, 96, 162, 17}},
        {{840, 440}, 17, "lblApplicationIdentifier", {628, 124, 184, 17}},
        {{840, 440}, 17, "txtMenuLabel", {628, 157, 184, 24}},
        {{840, 440}, 17, "lblMenuLabel", {542, 161, 78, 17}},
        {{840, 440}, 17, "segPinExclusion", {628, 195, 170, 24}},
        {{840, 440}, 17, "lblExcludedIdentifier", {628, 140, 184, 17}},
        {{840, 440}, 17, "segExcludedActions", {628, 173, 170, 24}},
        {{840, 440}, 34, "txtMenuLabel", {628, 174, 184, 24}},
        {{840, 440}, 34, "lblMenuLabel", {542, 178, 78, 17}},
        {{840, 440}, 34, "segPinExclusion", {628, 212, 170, 24}},
        {{800, 360}, 17, "tabApplications", {20, 20, 460, 274}},
        {{800, 360}, 17, "panInspector", {500, 28, 280, 312}},
        {{800, 360}, 17, "segListActions", {20, 316, 360, 24}},
        {{700, 440}, 17, "tabApplications", {20, 20, 400, 354}},
        {{700, 440}, 17, "panInspector", {440, 28, 240, 392}},
        {{700, 440}, 17, "lblApplicationState", {550, 96, 122, 17}},
        {{840, 300}, 17, "tabApplications", {20, 20, 500, 220}},
        {{840, 300}, 17, "panInspector", {540, 28, 280, 252}},
        {{840, 300}, 17, "segListActions", {20, 256, 360, 24}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto frames = ApplicationsLayout::Frames(c.Content, c.Identifier, 17);
        EXPECT_EQ(frames.value(QLatin1String(c.Control)), c.Frame) << c.Control << " at " << c.Content.width();
    }
    // The inspector is 240 wide here, and 96 of that goes to captions and margins: 240 - 96 = 144,
    // just as 280 - 96 = 184 in the wider cases.
    EXPECT_EQ(ApplicationsLayout::ValueWidth({700, 440}), 144);

    // The window measures one line as 17 and anything taller as 34 at most.
    PlainTextLabel label;
    EXPECT_EQ(ApplicationsWindow::FittedLabelHeight(&label, 184, 34), 17);
    label.setText(QStringLiteral("org.test.short"));
    EXPECT_EQ(ApplicationsWindow::FittedLabelHeight(&label, 184, 34), 17);
    // Ten x's, a space and 189 more x's: the space gives the text a place to wrap. The last
    // argument caps the result, so a cap of 10 gives 10, which is less than one line.
    label.setText(QString(200, QLatin1Char('x')).replace(10, 1, QLatin1Char(' ')));
    EXPECT_EQ(ApplicationsWindow::FittedLabelHeight(&label, 0, 34), 34);
    EXPECT_EQ(ApplicationsWindow::FittedLabelHeight(&label, 0, 10), 10);
}

// A request lives in the window's mPending fields together with a delayed call of a given name.
// These tests run that call by hand and check what happens when something else comes in between.
class ApplicationsRequestsTest : public ApplicationsFixture {};

// The first press notes the action, and the second finds it waiting and adds nothing. B alone
// goes, and A and C are left in both the catalog and the list.
TEST_F(ApplicationsRequestsTest, TwoRemovePressesRemoveOnce)
{
    PinFolders({"A", "B", "C"});
    Select({1});
    Window->segListActions()->PressRemove();
    Window->segListActions()->PressRemove();
    EXPECT_EQ(Window->mPendingAction, QStringLiteral("remove"));
    // The work is put off to just after the press that asked for it, so the list does not change
    // in the middle of the press.
    EXPECT_EQ(PendingDelay(QStringLiteral("DispatchSelectionAction")), 1);
    ASSERT_TRUE(Fire(QStringLiteral("DispatchSelectionAction")));
    EXPECT_FALSE(IsPending(QStringLiteral("DispatchSelectionAction")));
    EXPECT_EQ(StoredPinTitles(), (QStringList{"A", "C"}));
    EXPECT_EQ(Names(), (QStringList{"A", "C"}));
    EXPECT_TRUE(Window->mPendingAction.isEmpty());
    EXPECT_TRUE(Shown.isEmpty());

    // Keys do the same in the pinned list, nothing in the excluded one.
    Select({0});
    EXPECT_TRUE(Window->List_KeyDown(QString(QChar(127))));
    ASSERT_TRUE(Fire(QStringLiteral("DispatchSelectionAction")));
    EXPECT_EQ(StoredPinTitles(), QStringList{"C"});
    Window->tabApplications()->setCurrentIndex(1);
    EXPECT_FALSE(Window->List_KeyDown(QString(QChar(8))));
}

TEST_F(ApplicationsRequestsTest, ARequestWaitsWhileTheChooserIsUpAndOneMadeMeanwhileIsDropped)
{
    PinFolders({"A", "B"});
    Select({0});
    Window->RemoveSelected();
    // Setting the flag is enough to make the window act as if the chooser were up: the dispatch
    // puts itself off and keeps its request.
    Window->mChoosing = true;
    ASSERT_TRUE(Fire(QStringLiteral("DispatchSelectionAction")));
    EXPECT_EQ(PendingDelay(QStringLiteral("DispatchSelectionAction")), 20) << "it tries again";
    EXPECT_EQ(StoredPinTitles(), (QStringList{"A", "B"}));
    // Made while the chooser is up: dropped.
    Window->RequestSelectionAction(QStringLiteral("open"), Window->SelectedApplications());
    EXPECT_EQ(Window->mPendingAction, QStringLiteral("remove"));
    Window->mChoosing = false;
    ASSERT_TRUE(Fire(QStringLiteral("DispatchSelectionAction")));
    EXPECT_EQ(StoredPinTitles(), QStringList{"B"});
}

// Requests of four kinds wait at once, and closing must drop their delayed calls as well as the
// data they would work on. Had one got through, the pins would have lost B, gained C or changed
// places.
TEST_F(ApplicationsRequestsTest, ClosingCancelsEveryRequestAndDropsQueuedPaths)
{
    PinFolders({"A", "B"});
    Select({1});
    Window->RemoveSelected();
    Window->ReorderSelected(0, -1);
    EXPECT_EQ(Window->mPendingSelection, QStringList{Pinned()->RowTagAt(1)->StableID}) << "the drag is taken";
    QMimeData drop;
    drop.setUrls({QUrl::fromLocalFile(MakeFolder(QStringLiteral("C")))});
    Window->AcceptDroppedApplications(&drop);
    Window->RequestAddMenu();
    for (const char* kind :
         {"DispatchSelectionAction", "CommitRequestedReorder", "ProcessPendingPins", "ShowAddMenu"}) {
        EXPECT_TRUE(IsPending(QLatin1String(kind))) << kind;
    }
    Window->close();
    for (const char* kind :
         {"DispatchSelectionAction", "CommitRequestedReorder", "ProcessPendingPins", "ShowAddMenu"}) {
        EXPECT_FALSE(IsPending(QLatin1String(kind))) << kind;
    }
    EXPECT_TRUE(Window->mPendingPaths.isEmpty());
    EXPECT_TRUE(Window->mPendingOrder.isEmpty());
    EXPECT_FALSE(Window->mReorderRequested);
    // Waits longer than the delays of 1, 20 and 25 seen in these tests, so that a call that had
    // outlived the close would have run by now.
    Spin(60);
    EXPECT_EQ(StoredPinTitles(), (QStringList{"A", "B"}));
}

// Rows 1 and 3, which are B and D, go to position 5, the end of the list. They keep their order
// between themselves, so A B C D E becomes A C E B D, and the selection follows them to their new
// rows.
TEST_F(ApplicationsRequestsTest, ADragCommitsTheNewOrderAndSelectsTheMovedRows)
{
    PinFolders({"A", "B", "C", "D", "E"});
    Select({1, 3});
    EXPECT_TRUE(Pinned()->DragReorderRows(5));
    const QStringList firstOrder = Window->mPendingOrder;
    const QStringList firstMoved = Window->mPendingSelection;
    ASSERT_EQ(firstMoved.size(), 2);
    Window->ReorderSelected(0, -1);
    EXPECT_EQ(Window->mPendingOrder, firstOrder) << "a second drag is refused while the first waits";
    EXPECT_EQ(Window->mPendingSelection, firstMoved);
    ASSERT_TRUE(Fire(QStringLiteral("CommitRequestedReorder")));
    EXPECT_EQ(StoredPinTitles(), (QStringList{"A", "C", "E", "B", "D"}));
    EXPECT_EQ(SelectedNames(), (QStringList{"B", "D"}));

    // The stored pins changed meanwhile: the stored order is shown, with one message.
    Select({0});
    EXPECT_TRUE(Window->ReorderSelected(5, -1));
    // F is added without the window's knowledge, so the stored pins no longer match those the drag
    // of A started from. Storing the dragged order would leave F out, so the drag is given up.
    ASSERT_TRUE(ApplicationCatalog::AddFile(MakeFolder(QStringLiteral("F"))));
    ASSERT_TRUE(Fire(QStringLiteral("CommitRequestedReorder")));
    EXPECT_EQ(Names(), (QStringList{"A", "C", "E", "B", "D", "F"}));
    EXPECT_EQ(Shown, QStringList{"The pinned items changed during the drag. Try again with the current list."});
}

// Of the three dropped paths the middle one does not exist, and its refusal must not keep the
// third from being added. The plain text beside the URLs is not taken as a path, so three wait and
// not four.
TEST_F(ApplicationsRequestsTest, PendingPinsAreAllTriedAndTheFirstRefusalIsShownOnce)
{
    PinFolders({"A"});
    Select({0});
    QMimeData drop;
    drop.setUrls({QUrl::fromLocalFile(MakeFolder(QStringLiteral("First"))),
                  QUrl::fromLocalFile(Path(QStringLiteral("gone"))),
                  QUrl::fromLocalFile(MakeFolder(QStringLiteral("Third")))});
    drop.setText(QStringLiteral("plain text"));
    Window->tabApplications()->setCurrentIndex(1);
    Window->AcceptDroppedApplications(&drop);
    // Held back while the Add menu is requested.
    Window->mAddMenuRequested = true;
    ASSERT_TRUE(Fire(QStringLiteral("ProcessPendingPins")));
    // The call renews itself and leaves the paths alone. If it cleared them here, the drop would
    // be lost.
    EXPECT_EQ(PendingDelay(QStringLiteral("ProcessPendingPins")), 25);
    EXPECT_EQ(Window->mPendingPaths.size(), 3);
    Window->mAddMenuRequested = false;
    ASSERT_TRUE(Fire(QStringLiteral("ProcessPendingPins")));

    EXPECT_EQ(StoredPinTitles(), (QStringList{"A", "First", "Third"}));
    EXPECT_FALSE(Window->IsExcludedView()) << "adding shows the pinned items";
    EXPECT_EQ(SelectedNames(), QStringList{"A"});
    EXPECT_EQ(Shown, QStringList{"This file is unavailable. Reconnect its drive or choose it again."});
}

// The chooser is requested first, yet its folder is added last: the drop waits in mPendingPaths
// until the chooser has answered, and the chosen folder goes in behind it.
TEST_F(ApplicationsRequestsTest, TheChooserAddsTheChosenItemsAfterThoseThatWaited)
{
    auto& dialogs = FreshSim<Platform::FileDialogs, Platform::Sim::SimFileDialogs>();
    dialogs.QueueOpenAnswer({MakeFolder(QStringLiteral("Chosen"))});
    QMimeData drop;
    drop.setUrls({QUrl::fromLocalFile(MakeFolder(QStringLiteral("Dropped")))});
    Window->RequestChooseApplications(true);
    Window->AcceptDroppedApplications(&drop);
    Window->RequestAddMenu();
    EXPECT_FALSE(Window->mAddMenuRequested) << "one chooser or Add menu at a time";
    ASSERT_TRUE(Fire(QStringLiteral("ProcessPendingPins")));
    EXPECT_TRUE(Window->mPendingPaths.size() == 1) << "the drop waits for the chooser";
    ASSERT_TRUE(Fire(QStringLiteral("ChooseApplications")));
    ASSERT_EQ(dialogs.OpenRequests().size(), 1);
    EXPECT_EQ(dialogs.OpenRequests().first().Title, QStringLiteral("Choose Folders"));
    EXPECT_TRUE(dialogs.OpenRequests().first().ChooseFolders);
    EXPECT_FALSE(dialogs.OpenRequests().first().ChooseFiles);
    EXPECT_TRUE(dialogs.OpenRequests().first().MultipleSelection);
    EXPECT_EQ(StoredPinTitles(), (QStringList{"Dropped", "Chosen"}));
    EXPECT_FALSE(Window->mChoosing);
}

// Tests of the label field, whose edits go straight to the catalog. Typing is simulated because,
// unlike setText, its result depends on the cursor and on the text already there.
class ApplicationsLabelTest : public ApplicationsFixture {
protected:
    // Keys typed into the field, one event each, as the keyboard sends them.
    static void Type(QWidget* field, const QString& text)
    {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
        }
    }

    static void Activate(QWidget* window)
    {
        // Activation needs the event loop to run, so it is awaited. A failed ASSERT ends this
        // helper but not the test that called it, which then goes on.
        window->activateWindow();
        ASSERT_TRUE(WaitUntil([window] { return window->isActiveWindow(); }));
    }

    // Message boxes come up for real and are dismissed once shown, so they
    // take the window's place at the front while they are up.
    void ShowMessagesForReal()
    {
        MessageBoxTesting::SetShownHook([this](QWidget* window) {
            auto* message = qobject_cast<MessageWindowBase*>(window);
            if (!message) {
                return;
            }
            Shown.append(message->ctnMsgBox()->lblHeader()->text());
            QPushButton* dismiss = message->ctnMsgBox()->btnDismiss();
            // The click waits until the hook has returned and the box is active, so that the
            // window really loses its place at the front before getting it back. The button is the
            // timer's context object, so the call is dropped if the button is gone.
            QTimer::singleShot(0, dismiss, [dismiss, window] {
                ASSERT_TRUE(WaitUntil([window] { return window->isActiveWindow(); }));
                dismiss->click();
            });
        });
    }
};

// The window comes back to the front after another window or a message box:
// what is typed, the cursor and the once-only message stay as they were.
TEST_F(ApplicationsLabelTest, ComingBackToTheWindowKeepsTheFieldAsTheUserLeftIt)
{
    PinFolders({"Reports"});
    ShowMessagesForReal();
    Window->show();
    Activate(Window);
    Select({0});
    TextFieldUndo* field = Window->txtMenuLabel();
    // The field now holds "My " with its space, while the catalog holds "My". If coming back put
    // the stored label into the field, the next typing would give "MyApp".
    Type(field, QStringLiteral("My "));
    EXPECT_EQ(StoredPinTitles(), QStringList{"My"}) << "stored trimmed";

    QWidget other;
    other.show();
    Activate(&other);
    // Counted to prove that a reload did take place; without one, an unchanged field would mean
    // nothing.
    const int reloads = Window->ReloadCount();
    Activate(Window);
    EXPECT_GT(Window->ReloadCount(), reloads) << "coming back reloads the lists";
    Type(field, QStringLiteral("App"));
    EXPECT_EQ(StoredPinTitles(), QStringList{"My App"});
    // Position 2 lies between "My" and the space. If the text were set anew or selected on return,
    // X would land elsewhere or replace it.
    field->setCursorPosition(2);
    Activate(&other);
    Activate(Window);
    Type(field, QStringLiteral("X"));
    EXPECT_EQ(field->text(), QStringLiteral("MyX App")) << "the cursor stayed where it was";

    // Past the limit: the refusal comes up once, and closing it brings the
    // window back without bringing the stored label back into the field.
    const QString longest(256, QLatin1Char('x'));
    field->setText(longest);
    ASSERT_EQ(StoredPinTitles(), QStringList{longest});
    // This is character 257: it is refused for storage but stays in the field. The next one makes
    // 258 there, while the catalog keeps its 256.
    Type(field, QStringLiteral("y"));
    ASSERT_EQ(Shown, QStringList{"Use a single-line menu label of up to 256 characters."});
    Activate(Window);
    Type(field, QStringLiteral("z"));
    EXPECT_EQ(field->text(), longest + QStringLiteral("yz"));
    EXPECT_EQ(Shown.size(), 1) << "the message is shown once";
    EXPECT_EQ(StoredPinTitles(), QStringList{longest});

    // A label changed elsewhere meanwhile is shown when the window comes back.
    field->setText(QStringLiteral("Work"));
    // The rename goes past the field, so the stored label is no longer the one typed here. In that
    // case the field must give way on return.
    ApplicationCatalog::RenamePin(Pinned()->RowTagAt(0)->StableID, QStringLiteral("Office"));
    ASSERT_EQ(StoredPinTitles(), QStringList{"Office"});
    Activate(&other);
    Activate(Window);
    EXPECT_EQ(field->text(), QStringLiteral("Office"));
}

TEST_F(ApplicationsLabelTest, EachChangeIsStoredAndARefusalIsShownOnce)
{
    PinFolders({"Reports", "Music"});
    Select({0});
    TextFieldUndo* field = Window->txtMenuLabel();
    field->setText(QStringLiteral("W"));
    field->setText(QStringLiteral("Work"));
    EXPECT_EQ(CellText(Pinned(), 0, QStringLiteral("name")), QStringLiteral("Work"));
    EXPECT_EQ(Window->lblApplicationName()->text(), QStringLiteral("Work"));
    EXPECT_EQ(Pinned()->RowTagAt(0)->CustomLabel, QStringLiteral("Work"));
    // A change of letter case alone is stored too: the field never shows a
    // label the menu does not have.
    field->setText(QStringLiteral("work"));
    EXPECT_EQ(StoredPinTitles().first(), QStringLiteral("work"));
    EXPECT_EQ(CellText(Pinned(), 0, QStringLiteral("name")), QStringLiteral("work"));

    const QString longest(256, QLatin1Char('x'));
    // The text has 260 characters, but the spaces are trimmed before the length is checked, which
    // leaves the 256 allowed.
    field->setText(QStringLiteral("  ") + longest + QStringLiteral("  "));
    EXPECT_EQ(Pinned()->RowTagAt(0)->CustomLabel, longest);
    // Three refusals in a row, for 257 characters, for 258 and for a line break, give a single
    // message.
    field->setText(longest + QLatin1Char('y'));
    field->setText(longest + QStringLiteral("yz"));
    field->setText(QStringLiteral("two\nlines"));
    EXPECT_EQ(Shown, QStringList{"Use a single-line menu label of up to 256 characters."});
    EXPECT_EQ(Pinned()->RowTagAt(0)->CustomLabel, longest);

    // Another item re-arms the message.
    Select({1});
    Select({0});
    field->setText(QStringLiteral("a\rb"));
    EXPECT_EQ(Shown.size(), 2);

    // An empty label is not refused. It takes the custom one away, and the row shows the folder's
    // own name again.
    field->setText(QString());
    EXPECT_EQ(CellText(Pinned(), 0, QStringLiteral("name")), QStringLiteral("Reports"));
}

// One field serves whichever row is selected, so an undo history kept across a change of row could
// put "Work" on Music.
TEST_F(ApplicationsLabelTest, UndoNeverWritesOnePinsLabelOntoAnother)
{
    PinFolders({"Reports", "Music"});
    Select({0});
    TextFieldUndo* field = Window->txtMenuLabel();
    field->setText(QStringLiteral("Work"));
    Select({1});
    EXPECT_EQ(field->text(), QString());
    EXPECT_FALSE(field->CanUndo());
    field->UndoAction();
    EXPECT_EQ(Pinned()->RowTagAt(1)->CustomLabel, QString());
    EXPECT_EQ(StoredPinTitles(), (QStringList{"Work", "Music"}));

    // Text the window itself puts in stores nothing.
    const qint64 before = ApplicationCatalog::Revision();
    Select({0});
    EXPECT_EQ(field->text(), QStringLiteral("Work"));
    EXPECT_EQ(ApplicationCatalog::Revision(), before);
    // With two rows selected the field stores nothing.
    Select({0, 1});
    field->setText(QStringLiteral("Both"));
    EXPECT_EQ(StoredPinTitles(), (QStringList{"Work", "Music"}));
}

} // namespace
