// Header rows never stay selected; the arrow keys, clicks with Shift and
// Ctrl, and the holder's pauses follow the list's selection rules.
#include "SidebarListboxFixture.h"

#include <QAction>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMenu>

namespace {

using TestSupport::ListboxTest;
using Rows = std::vector<qint64>;

// The tests below share a list of eight rows: they set a starting selection with SelectOnly or
// with clicks, act on the list, and compare Selected() with the rows they expect. With headers at
// rows 0 and 4, one lies at the very top and one between ordinary rows, so both stopping at an
// edge and crossing a header can be tried.
class SelectionTest : public ListboxTest {
protected:
    // Eight rows; rows 0 and 4 are headers.
    void SetUp() override
    {
        ListboxTest::SetUp();
        // Type 1 lets several rows be selected at once. Under type 0 the select-all command is
        // refused, as a later test shows.
        list.SetRowSelectionType(1);
        for (int r = 0; r < 8; ++r) {
            list.AddRowSmart(QStringLiteral("row %1").arg(r), r == 0 || r == 4, r, nullptr, 0);
        }
        // Hooked up after the rows are in, so nothing that adding them may send is counted.
        list.Events.SelectionChanged = [this] { ++notices; };
    }

    // Makes these rows the whole selection without the list reacting. While paused the list
    // neither tells the holder nor cleans out headers, so the rows stay exactly as given. The
    // count is zeroed last, so a test that follows counts from 0.
    void SelectOnly(const Rows& rows)
    {
        list.SelectionChangedPause();
        // Index -1 clears the selection. Without it the rows of an earlier case would stay, since
        // SetRowSelectedAt adds to what is selected.
        list.SetSelectedRowIndex(-1);
        for (const qint64 r : rows) {
            list.SetRowSelectedAt(r, true);
        }
        list.SelectionChangedResume();
        notices = 0;
    }

    // Presses the row and moves the mouse away with the button held, as a
    // drag begins; the text the drag carries, null when none began. The
    // desktop's drag itself does not run here: the drag ends as it starts.
    QString DragFrom(qint64 row)
    {
        Press(RowPoint(row));
        // Qt takes a move for a drag once it covers the start distance. Twice that distance leaves
        // no doubt, where a shorter move would still count as a click.
        Drag(RowPoint(row) + QPoint(0, 2 * QApplication::startDragDistance()));
        QString text;
        const QList<QDrag*> drags = list.findChildren<QDrag*>();
        if (!drags.isEmpty()) {
            // The text is copied before the drags are deleted, because a QDrag owns its mime data.
            // Deleting them also keeps a later call from finding the drag of this one.
            text = drags.last()->mimeData()->text();
            qDeleteAll(drags);
        }
        Release(RowPoint(row) + QPoint(0, 2 * QApplication::startDragDistance()));
        return text;
    }

    // Calls of SelectionChanged since SetUp or the last SelectOnly.
    int notices = 0;
};

TEST_F(SelectionTest, PointsWithModifierKeys)
{
    struct Case {
        const char* Name;
        Rows Before;
        qint64 Row;
        Qt::KeyboardModifiers Keys;
        Rows After;
    };
    // Shift takes the range between the selected row and the target and leaves headers out: from 2
    // to 6 that is 2, 3, 5, 6. With nothing selected the range starts at row 0, a header, so a
    // point at row 3 gives 1, 2, 3. Ctrl toggles a row, except that the first selected row cannot
    // be taken out.
    const Case cases[] = {
        {"plain point selects that row alone", {2, 3}, 6, Qt::NoModifier, {6}},
        {"shift down skips the header", {2}, 6, Qt::ShiftModifier, {2, 3, 5, 6}},
        {"shift up skips the header", {6}, 2, Qt::ShiftModifier, {2, 3, 5, 6}},
        {"shift with nothing selected starts at the top", {}, 3, Qt::ShiftModifier, {1, 2, 3}},
        {"ctrl adds a row", {2}, 5, Qt::ControlModifier, {2, 5}},
        {"ctrl removes a row other than the first", {2, 5}, 5, Qt::ControlModifier, {2}},
        {"meta acts as ctrl", {2}, 6, Qt::MetaModifier, {2, 6}},
        {"the first selected row stays, ctrl or not", {2, 5}, 2, Qt::ControlModifier, {2, 5}},
        {"a header row changes nothing", {2}, 4, Qt::NoModifier, {2}},
        {"below the last row changes nothing", {2}, 20, Qt::ShiftModifier, {2}},
    };
    for (const Case& c : cases) {
        SelectOnly(c.Before);
        // A press the holder claims, then a drag to the row, selects as a
        // point with those keys does.
        list.Events.MouseDown = [](qint64, qint64, qint64, qint64, qint64) { return true; };
        // No case expects row 7, so a press that selected a row by itself would show in the Ctrl
        // cases as an extra one.
        Press(RowPoint(7), c.Keys);
        Drag(RowPoint(c.Row), c.Keys);
        Release(RowPoint(c.Row), c.Keys);
        EXPECT_EQ(Selected(), c.After) << c.Name;
    }
}

TEST_F(SelectionTest, ClicksNeverLeaveAHeaderRowSelected)
{
    struct Case {
        const char* Name;
        Rows Before;
        qint64 Row;
        Qt::KeyboardModifiers Keys;
        bool RequiresSelection;
        Rows After;
    };
    // Here a header does take part in the click and is then taken out again. Shift from 6 up to 4
    // covers 4, 5, 6 and leaves 5, 6; Ctrl on 4 beside a selected 2 leaves 2 alone. If nothing
    // remains, the list stays empty, or picks row 1, the first that is no header, when it requires
    // a selection.
    const Case cases[] = {
        {"a header alone clears the selection", {2, 3}, 4, Qt::NoModifier, false, {}},
        {"or selects the first row that is none", {2, 3}, 4, Qt::NoModifier, true, {1}},
        {"shift across a header", {2}, 6, Qt::ShiftModifier, false, {2, 3, 5, 6}},
        {"shift up to a header", {6}, 4, Qt::ShiftModifier, false, {5, 6}},
        {"ctrl on a header", {2}, 4, Qt::ControlModifier, false, {2}},
        {"the first row, a header", {}, 0, Qt::NoModifier, false, {}},
    };
    for (const Case& c : cases) {
        // The rows before are clicked, the first plainly, the others with Ctrl.
        list.SetRequiresSelection(false);
        // The requirement is switched off before this, because the case before may have left it
        // on, as the second one does.
        SelectOnly({});
        for (size_t i = 0; i < c.Before.size(); ++i) {
            Click(RowPoint(c.Before[i]), i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        }
        // Stops here if the clicks did not build the starting selection, since the result of the
        // click under test would then mean nothing.
        ASSERT_EQ(Selected(), c.Before) << c.Name;
        list.SetRequiresSelection(c.RequiresSelection);
        Click(RowPoint(c.Row), c.Keys);
        EXPECT_EQ(Selected(), c.After) << c.Name;
        // The last list index follows the first selected row, not the clicked one: after Shift
        // from 6 to 4 it is 5. With nothing selected it is -1.
        EXPECT_EQ(list.LastListIndex(), c.After.empty() ? -1 : c.After.front()) << c.Name;
    }
}

TEST_F(SelectionTest, ArrowKeysSkipHeadersAndStopAtTheEnds)
{
    struct Case {
        const char* Name;
        Rows Before;
        int Key;
        Qt::KeyboardModifiers Keys;
        Rows After;
    };
    // Down starts from the last selected row and Up from the first, so from 2 and 5 they lead to 6
    // and 1. A header is stepped over, 3 going to 5. Where no ordinary row lies beyond, as above
    // row 1, the selection stays put.
    const Case cases[] = {
        {"down from the last selected row", {2, 5}, Qt::Key_Down, Qt::NoModifier, {6}},
        {"up from the first selected row", {2, 5}, Qt::Key_Up, Qt::NoModifier, {1}},
        {"down over a header", {3}, Qt::Key_Down, Qt::NoModifier, {5}},
        {"up over a header", {5}, Qt::Key_Up, Qt::NoModifier, {3}},
        {"up with only a header above", {1}, Qt::Key_Up, Qt::NoModifier, {1}},
        {"down at the last row", {7}, Qt::Key_Down, Qt::NoModifier, {7}},
        {"shift down adds", {3}, Qt::Key_Down, Qt::ShiftModifier, {3, 5}},
        {"shift up adds", {3}, Qt::Key_Up, Qt::ShiftModifier, {2, 3}},
        {"nothing selected stays so", {}, Qt::Key_Down, Qt::NoModifier, {}},
    };
    for (const Case& c : cases) {
        SelectOnly(c.Before);
        int holderKeys = 0;
        list.Events.ArrowKeyDown = [&](Qt::Key key) {
            // The expected key counts 1 and any other 100, so a sum of 1 proves one call with the
            // right key. Returning false leaves the move to the list.
            holderKeys += key == c.Key ? 1 : 100;
            return false;
        };
        Key(c.Key, c.Keys);
        EXPECT_EQ(Selected(), c.After) << c.Name;
        // The holder hears of the key even when the selection cannot move, as at the last row or
        // with nothing selected.
        EXPECT_EQ(holderKeys, 1) << c.Name;
    }
}

TEST_F(SelectionTest, ShiftDownScrollsTheNewRowToTheBottom)
{
    // Brings the list to 40 rows, more than fit, so that it can scroll.
    for (int r = 8; r < 40; ++r) {
        list.AddRow({QString::number(r)});
    }
    SelectOnly({20});
    list.SetScrollPosition(18);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (Rows{20, 21}));
    // Row 21 becomes the bottom one of those that fit.
    const qint64 fit = list.viewport()->height() / 22;
    // If 10 rows fit, for example, the position is 21 - 10 + 1 = 12 and rows 12 to 21 show.
    EXPECT_EQ(list.ScrollPosition(), 21 - fit + 1);

    // Near the top the position it asks for lies above the first row.
    SelectOnly({2});
    // Row 3 is the new one here. With 10 rows fitting, the position would be 3 - 10 + 1 = -6,
    // which is held at 0.
    list.SetScrollPosition(0);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(list.ScrollPosition(), 0);
}

// The calls qualified with SidebarListboxBase go past the list's own checks and really select
// headers. What is tested is the clean-out that follows a selection change, whatever caused it.
TEST_F(SelectionTest, HeaderRowsAreCleanedOutBeforeTheHolderHears)
{
    // The list's own select-all takes in the headers.
    list.SidebarListboxBase::selectAll();
    EXPECT_EQ(Selected(), (Rows{1, 2, 3, 5, 6, 7}));
    // At least one, because the number of notices that the base's select-all leads to is left
    // open.
    EXPECT_GE(notices, 1);
    EXPECT_EQ(list.LastListIndex(), 1);

    SelectOnly({});
    // With a selection required, taking out header 4 leaves nothing, so the first ordinary row, 1,
    // is chosen instead.
    list.SetRequiresSelection(true);
    list.SidebarListboxBase::SetSelectedRowIndex(4);
    EXPECT_EQ(Selected(), Rows{1});

    list.SetRequiresSelection(false);
    list.SidebarListboxBase::SetSelectedRowIndex(4);
    EXPECT_EQ(Selected(), Rows{});
    EXPECT_EQ(list.LastListIndex(), -1);
}

TEST_F(SelectionTest, PausedNoticesAreNotReplayed)
{
    list.SelectionChangedPause();
    list.SidebarListboxBase::SetSelectedRowIndex(4);
    EXPECT_EQ(notices, 0);
    // The clean-out is paused together with the notices, so the header stays selected for now.
    EXPECT_EQ(Selected(), Rows{4});
    // A direct call tells the holder even during the pause.
    list.SelectionChangedExecute();
    EXPECT_EQ(notices, 1);
    // Resuming does not make up for the change that was held back, so the count stays at 1.
    list.SelectionChangedResume();
    EXPECT_EQ(notices, 1);
    list.SetSelectedRowIndex(2);
    EXPECT_EQ(notices, 1 + 1);
    EXPECT_EQ(list.LastListIndex(), 2);
}

TEST_F(SelectionTest, SelectAllCommandSkipsHeadersAndTellsTheHolderOnce)
{
    EXPECT_TRUE(list.EditSelectAll_Action());
    EXPECT_EQ(Selected(), (Rows{1, 2, 3, 5, 6, 7}));
    EXPECT_EQ(notices, 1);
    // The command still answers true when all ordinary rows are selected already, but nothing
    // changes and so no notice goes out.
    EXPECT_TRUE(list.EditSelectAll_Action());
    EXPECT_EQ(notices, 1);

    list.SetRowSelectionType(0);
    SelectOnly({2});
    // In a list of one selected row the command answers false and leaves the selection as it was.
    EXPECT_FALSE(list.EditSelectAll_Action());
    EXPECT_EQ(Selected(), Rows{2});
}

TEST_F(SelectionTest, SelectAllItemIsEnabledForAListOfSeveralRows)
{
    // Nothing hands this menu to the list, which has to find the item by itself.
    QMenu edit;
    QAction* item = edit.addAction(QStringLiteral("Select All"));
    item->setObjectName(QStringLiteral("EditSelectAll"));
    // Disabled to begin with, so the item can be enabled later only if the list did it.
    item->setEnabled(false);
    list.SetRowSelectionType(0);
    list.Event_MenuBarSelected();
    EXPECT_FALSE(item->isEnabled());
    list.SetRowSelectionType(1);
    list.Event_MenuBarSelected();
    EXPECT_TRUE(item->isEnabled());

    // The menu's command reaches the list through its select-all slot.
    QMetaObject::invokeMethod(&list, "selectAll");
    // The slot is called by name, so renaming selectAll would still build and show up here as a
    // missing selection.
    EXPECT_EQ(Selected(), (Rows{1, 2, 3, 5, 6, 7}));
}

TEST_F(SelectionTest, ByTagAndDirectly)
{
    // Rows 3 and 7 now share the tag 3, and the first of them wins. The values 99 and 98 match no
    // row, so the next value decides each time. As the last value, -1 clears the selection, while
    // 4, a header, leaves it alone.
    list.SetRowTagAt(7, 3);
    list.SetListboxSelection(3, 6, -1);
    EXPECT_EQ(Selected(), Rows{3});
    list.SetListboxSelection(99, 6, -1);
    EXPECT_EQ(Selected(), Rows{6});
    list.SetListboxSelection(99, 98, 4);
    EXPECT_EQ(Selected(), Rows{6});
    list.SetListboxSelection(99, 98, -1);
    EXPECT_EQ(Selected(), Rows{});

    // A header, the index just past the last row and a negative index other than -1 are ignored;
    // they do not clear the selection.
    for (const qint64 ignored : {qint64(4), qint64(8), qint64(-2)}) {
        list.SetSelectedRowIndex(2);
        list.SetSelectedRowIndex(ignored);
        EXPECT_EQ(Selected(), Rows{2});
    }
    SelectOnly({2, 5});
    EXPECT_EQ(list.SelEndIndex(), 5);
    SelectOnly({});
    EXPECT_EQ(list.SelEndIndex(), -1);
}

TEST_F(SelectionTest, DraggedRowsTravelAsTabSeparatedText)
{
    list.SetColumnCount(3);
    for (int r = 0; r < 8; ++r) {
        list.SetCellTextAt(r, 1, QStringLiteral("b%1").arg(r));
        list.SetCellTextAt(r, 2, QStringLiteral("c%1").arg(r));
    }
    // Column 1 gets no heading, so its place must stay as an empty field between two tabs.
    list.SetHeaderAt(0, QStringLiteral("One"));
    list.SetHeaderAt(2, QStringLiteral("Three"));
    list.SetAllowRowDragging(true);

    // Rows 1 and 3, picked with Ctrl and dragged by row 3, go together.
    Click(RowPoint(1));
    Click(RowPoint(3), Qt::ControlModifier);
    EXPECT_EQ(DragFrom(3), QStringLiteral("row 1\tb1\tc1\nrow 3\tb3\tc3"));
    EXPECT_EQ(Selected(), (Rows{1, 3})) << "the drag keeps both selected";
    // A click that drags nothing selects the row alone.
    Click(RowPoint(3));
    // The press alone cannot narrow the selection to row 3, or the drag above would have lost row
    // 1. That waits for a release without a drag.
    EXPECT_EQ(Selected(), Rows{3});

    // With every row selected and the headings shown, the headings come first.
    list.SetHasHeader(true);
    // The two headers become ordinary rows, since otherwise select-all would leave them out and
    // the headings would not be added.
    list.SetRowIsHeader(0, false);
    list.SetRowIsHeader(4, false);
    QMetaObject::invokeMethod(&list, "selectAll");
    ASSERT_EQ(list.SelectedRowCount(), list.RowCount());
    const QString all = DragFrom(2);
    EXPECT_TRUE(all.startsWith(QStringLiteral("One\t\tThree\nrow 0\tb0\tc0\nrow 1\t"))) << qPrintable(all);
    EXPECT_TRUE(all.endsWith(QStringLiteral("\nrow 7\tb7\tc7"))) << qPrintable(all);
    // Takes row 5 out, so seven of eight rows are selected and the text starts with row 0 at once.
    Click(RowPoint(5), Qt::ControlModifier);
    EXPECT_TRUE(DragFrom(2).startsWith(QStringLiteral("row 0\tb0\tc0\n"))) << "no headings for some of the rows";

    list.Events.DragRow = [](QMimeData& data, qint64) {
        // By answering true the holder puts its own text in place of the rows.
        data.setText(QStringLiteral("holder"));
        return true;
    };
    EXPECT_EQ(DragFrom(2), QStringLiteral("holder"));

    // The holder's hook goes first, so that the missing drag is due to the setting alone.
    list.Events.DragRow = nullptr;
    list.SetAllowRowDragging(false);
    EXPECT_TRUE(DragFrom(2).isNull()) << "no drag begins";
}

TEST_F(SelectionTest, ReorderingAcrossAHeaderIsRefused)
{
    int asked = 0;
    list.Events.DragReorderRows = [&](qint64, qint64) {
        ++asked;
        return false;
    };
    SelectOnly({5});
    // True means the move is refused without asking the holder: from row 5 to row 2 it would cross
    // header 4. From 5 to 7 there is no header between, so the holder is asked and its false is
    // passed on.
    EXPECT_TRUE(list.DragReorderRows(2, -1));
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(list.DragReorderRows(7, -1));
    EXPECT_EQ(asked, 1);
    SelectOnly({});
    // The pause keeps header 4 selected; otherwise the clean-out would remove it before the move
    // is tried. A header may not be moved itself, not even by one row.
    list.SelectionChangedPause();
    list.SidebarListboxBase::SetSelectedRowIndex(4);
    EXPECT_TRUE(list.DragReorderRows(5, -1));
    EXPECT_EQ(asked, 1);
    list.SelectionChangedResume();

    // The list takes drops while it allows reordering, and then only its own
    // rows: text dragged in from elsewhere is turned away.
    EXPECT_FALSE(list.viewport()->acceptDrops());
    list.SetAllowRowReordering(true);
    EXPECT_TRUE(list.viewport()->acceptDrops());
    QMimeData foreign;
    foreign.setText(QStringLiteral("row 9"));
    // The actions and the button are those of an ordinary drag, so that what is left to refuse is
    // the data, which did not come from the list.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction | Qt::MoveAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    list.SetAllowRowReordering(false);
    EXPECT_FALSE(list.viewport()->acceptDrops());
}

} // namespace
