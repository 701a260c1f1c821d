// Rows enter and leave the list with their row and cell objects, which travel
// with them; tags, pictures and header flags land where the holder reads them.
#include "SidebarListboxFixture.h"

#include "controls/sidebarlistbox/SidebarListboxCellData.h"
#include "controls/sidebarlistbox/SidebarListboxData.h"
#include "foundation/DualPicture.h"
#include "foundation/OutOfBoundsException.h"

namespace {

using TestSupport::ListboxTest;

// The width is what tells one row's picture from another's in the tests; the second image is left
// null.
std::shared_ptr<DualPicture> RowPicture(int width)
{
    QImage image(width, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    return std::make_shared<DualPicture>(image, QImage());
}

TEST_F(ListboxTest, RowsAddedOnTopPushTheOthersDownWithTheirObjects)
{
    int scrollbarHooks = 0;
    list.Events.UpdateScrollbar = [&] { ++scrollbarHooks; };
    for (int i = 0; i < 5; ++i) {
        // Tag and picture width both carry the row's number, so an object left behind or swapped
        // would show up below.
        list.AddRowSmart(QStringLiteral("row %1").arg(i), false, i, RowPicture(8 + i), 0);
    }
    // The five rows above may have called the hook; from here just the row added on top counts.
    scrollbarHooks = 0;

    list.AddRowAt(0, QStringLiteral("newest"), 0);

    EXPECT_EQ(scrollbarHooks, 1);
    ASSERT_EQ(list.RowCount(), 6);
    EXPECT_EQ(list.CellTextAt(0, 0), QStringLiteral("newest"));
    // The new row has objects of its own and takes nothing over from the row that stood at 0.
    EXPECT_FALSE(list.RowTagAt(0).isValid());
    EXPECT_EQ(list.RowTypeForIndex(0), 0);
    EXPECT_EQ(list.RowPictureRetina(0), nullptr);
    EXPECT_EQ(list.CellAlignmentOffsetAt(0, 0), 0);
    for (int i = 0; i < 5; ++i) {
        // Each old row is found one further down: the one with tag 3 and a picture 11 wide is now
        // row 4.
        EXPECT_EQ(list.RowTagAt(i + 1), QVariant(i));
        EXPECT_EQ(list.RowPictureRetina(i + 1)->Width(), 8 + i);
    }
}

TEST_F(ListboxTest, DebugLogUseKeepsEveryRowWithItsTag)
{
    // New lines on top, the oldest trimmed while more than five remain.
    for (int line = 0; line < 40; ++line) {
        list.AddRowAt(0, QStringLiteral("line %1").arg(line), 0);
        list.SetRowTagAt(0, line);
        while (list.RowCount() > 5) {
            list.RemoveAt(list.RowCount() - 1);
        }
    }
    ASSERT_EQ(list.RowCount(), 5);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(list.RowTagAt(r).toInt(), 39 - r);
        EXPECT_EQ(list.CellTextAt(r, 0), QStringLiteral("line %1").arg(39 - r));
    }
}

TEST_F(ListboxTest, SmartFormsSetHeaderTagIndentAndKind)
{
    list.AddRowSmart(QStringLiteral("Heading"), true, QStringLiteral("tag"), nullptr, 12);
    // Inserting at 0 moves the heading to row 1, and the group added next becomes row 2, which is
    // how the checks below count.
    list.InsertRowSmart(0, QStringLiteral("first"), false, 7, nullptr, 3);
    list.AddExpandableRowSmart(QStringLiteral("group"), false, QVariant(), nullptr, 0);

    EXPECT_TRUE(list.RowIsHeader(1));
    EXPECT_EQ(list.RowTagAt(1), QVariant(QStringLiteral("tag")));
    EXPECT_EQ(list.CellAlignmentOffsetAt(1, 0), 12);
    EXPECT_EQ(list.RowPictureRetina(1), nullptr);
    EXPECT_FALSE(list.RowIsHeader(0));
    EXPECT_EQ(list.CellAlignmentOffsetAt(0, 0), 3);
    EXPECT_EQ(list.RowTypeForIndex(2), 1);
    EXPECT_TRUE(list.RowIsExpandableAt(2));
    // The header flag is no cell style: the row's own cells stay plain.
    EXPECT_FALSE(list.CellBoldAt(1, 0));
}

TEST_F(ListboxTest, ColumnsAndCellTagForms)
{
    QStringList seventy;
    for (int i = 0; i < 70; ++i) {
        seventy.append(QString::number(i));
    }
    list.AddRowWithColumns(seventy);
    // Of the 70 texts, 65 find a cell: column 64 is the last that can be read, and 65 is out of
    // bounds.
    EXPECT_EQ(list.CellTextAt(0, 64), QStringLiteral("64"));
    EXPECT_THROW(list.CellTextAt(0, 65), OutOfBoundsException);

    // An empty list of texts adds no row at all, not a blank one.
    list.AddRowWithColumns({});
    EXPECT_EQ(list.RowCount(), 1);

    list.SetColumnCount(3);
    list.AddRowWithCellTags(QStringLiteral("plain"), {});
    // Without tags no cell object is made.
    EXPECT_EQ(list.CellObjectAt(1, 0), nullptr);
    // The tags go to the cells in order: 1 to column 0, "b" to column 1 and 3.5 to column 2.
    list.AddRowWithRowTagAndCellTags(QStringLiteral("tagged"), QStringLiteral("row"), {1, QStringLiteral("b"), 3.5});
    EXPECT_EQ(list.RowTagAt(2), QVariant(QStringLiteral("row")));
    EXPECT_EQ(list.CellTagAt(2, 1), QVariant(QStringLiteral("b")));
    EXPECT_EQ(list.CellTagAt(2, 2), QVariant(3.5));
    ASSERT_NE(list.CellObjectAt(2, 0), nullptr);
    EXPECT_EQ(list.CellObjectAt(2, 0)->Tag, QVariant(1));
}

TEST_F(ListboxTest, ObjectsAreMadeOnFirstUseAndKept)
{
    // The qualified call goes past any override of AddRow, which gives a row that has no row
    // object yet.
    list.SidebarListboxBase::AddRow({QStringLiteral("through the base")});
    EXPECT_EQ(list.RowObjectAt(0), nullptr);
    // Even a read makes the object: asking for the count flag answers false and leaves a row
    // object of type 0 behind.
    EXPECT_FALSE(list.RowShowCount(0));
    ASSERT_NE(list.RowObjectAt(0), nullptr);
    EXPECT_EQ(list.RowObjectAt(0)->RowType, 0);

    const auto cell = list.PrivateCellData(0, 0);
    EXPECT_EQ(list.PrivateCellData(0, 0), cell);

    // Tag and data are separate values on the same cell, so setting one must not change the other.
    list.SetCellTagAt(0, 0, 1);
    list.SetCellDataAt(0, 0, 2);
    EXPECT_EQ(list.CellTagAt(0, 0), QVariant(1));
    EXPECT_EQ(list.CellDataAt(0, 0), QVariant(2));
}

TEST_F(ListboxTest, RemoveRowGoesThroughTheOverridableRemoveAt)
{
    list.SetAllowExpandableRows(true);
    list.Events.RowExpanded = [this](qint64) { list.AddRow({QStringLiteral("under")}); };
    int collapsed = 0;
    list.Events.RowCollapsed = [&](qint64) { ++collapsed; };
    AddRows({QStringLiteral("a")});
    list.AddExpandableRow(QStringLiteral("group"));
    AddRows({QStringLiteral("c")});
    list.SetRowExpandedAt(1, true);
    // The rows are a, group, the one added on opening, and c.
    ASSERT_EQ(list.RowCount(), 4);

    // Removing the open group also takes its child away, so two rows go while the counted RemoveAt
    // runs once.
    list.RemoveRow(1);
    EXPECT_EQ(list.RemoveAtCalls, 1);
    EXPECT_EQ(collapsed, 1) << "closed before it goes";
    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.CellTextAt(0, 0), QStringLiteral("a"));
    EXPECT_EQ(list.CellTextAt(1, 0), QStringLiteral("c"));
}

TEST_F(ListboxTest, OutOfRangeRowsFailAndChangeNothing)
{
    AddRows({QStringLiteral("a"), QStringLiteral("b")});
    int scrollbarHooks = 0;
    list.Events.UpdateScrollbar = [&] { ++scrollbarHooks; };
    // With two rows, -1 and 2 are the nearest indexes outside either end.
    for (const qint64 row : {qint64(-1), qint64(2)}) {
        EXPECT_THROW(list.RemoveAt(row), OutOfBoundsException);
        EXPECT_THROW(list.RowTagAt(row), OutOfBoundsException);
        // The header question answers false for a row that is not there, where RowTagAt throws.
        EXPECT_FALSE(list.RowIsHeader(row));
        EXPECT_FALSE(list.RowInBounds(row));
    }
    EXPECT_THROW(list.AddRowAt(5, QStringLiteral("x"), 0), OutOfBoundsException);
    EXPECT_EQ(list.RowCount(), 2);
    // The hook stays silent, so the failed calls did not get as far as reporting a change.
    EXPECT_EQ(scrollbarHooks, 0);
    EXPECT_FALSE(list.CellInBounds(-1, 0));
}

TEST_F(ListboxTest, RemovingKeepsTheScrollPositionWithinTheRows)
{
    for (int i = 0; i < 40; ++i) {
        list.AddRow({QString::number(i)});
    }
    // The position asked for lies far past the 40 rows and is brought back within them.
    list.SetScrollPosition(1000);
    const qint64 bottom = list.ScrollPosition();
    EXPECT_GT(bottom, 0);
    EXPECT_LE(bottom, list.RowCount());
    while (list.RowCount() > 3) {
        list.RemoveAt(list.RowCount() - 1);
        // The check runs after each removal, so the position has to follow the shrinking list step
        // by step.
        EXPECT_LE(list.ScrollPosition(), list.RowCount());
    }
    // Three rows fit in the view, so nothing is left to scroll.
    EXPECT_EQ(list.ScrollPosition(), 0);

    for (int i = 0; i < 40; ++i) {
        list.AddRow({QString::number(i)});
    }
    list.SetScrollPosition(20);
    int scrollbarHooks = 0;
    list.Events.UpdateScrollbar = [&] { ++scrollbarHooks; };
    list.RemoveAllRows();
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(list.ScrollPosition(), 0);
    EXPECT_EQ(list.ScrollPositionX(), 0);
    EXPECT_GE(scrollbarHooks, 1);
}

TEST_F(ListboxTest, RowPicturesAreAskedOfTheHolderUntilItGivesOne)
{
    AddRows({QStringLiteral("a"), QStringLiteral("b")});
    int asked = 0;
    std::shared_ptr<DualPicture> answer;
    list.Events.RowPictureRequested = [&](qint64) {
        ++asked;
        // The handler reads answer by reference, so the picture assigned further down is what the
        // next request gets.
        return answer;
    };
    EXPECT_EQ(list.RowPictureRetina(0), nullptr);
    EXPECT_EQ(list.RowPictureRetina(0), nullptr);
    // A null answer is not remembered: both reads asked the holder.
    EXPECT_EQ(asked, 2);
    answer = RowPicture(12);
    EXPECT_EQ(list.RowPictureRetina(0), answer);
    EXPECT_EQ(list.RowPictureRetina(0), answer);
    // The third request got the picture and the read after it used the kept one, so the count
    // stops at 3.
    EXPECT_EQ(asked, 3);
}

TEST_F(ListboxTest, OpeningGivesEarlierRowsFreshObjectsAndTakesTheListFont)
{
    // A list of its own is needed here, because the rows, font size and row object must be set
    // before it is first shown.
    TestSupport::ProbeListbox fresh;
    fresh.SidebarListboxBase::AddRow({QStringLiteral("designed")});
    // This row object is given a type and a tag that opening must replace: afterwards the type
    // reads 0 and the tag is empty.
    fresh.SetRowObjectAt(0, std::make_shared<SidebarListboxData>(nullptr, 1, 5));
    fresh.SetCellFontSize(30);
    fresh.SetHasHeader(true);
    int opened = 0;
    fresh.Events.Opening = [&] { ++opened; };
    fresh.show();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(fresh.RowTypeForIndex(0), 0);
    EXPECT_FALSE(fresh.RowTagAt(0).isValid());
    EXPECT_EQ(fresh.CellTextFont(), fresh.FontName());
    // The cell size of 30 set before showing is overwritten by the list's own font size.
    EXPECT_EQ(fresh.CellFontSize(), qint64(fresh.FontSize()));
    EXPECT_EQ(fresh.ColumnMinWidthActual(0), 20);
    EXPECT_EQ(fresh.LastListIndex(), -1);
    EXPECT_EQ(fresh.GetHighlightRow(), -1);
    EXPECT_EQ(fresh.LastClickedRow, -1);
}

} // namespace
