// Rows enter and leave the list with their row objects, which travel with
// them.
#include "SidebarListboxFixture.h"

#include "controls/sidebarlistbox/SidebarListboxData.h"
#include "foundation/OutOfBoundsException.h"

namespace {

using TestSupport::ListboxTest;

TEST_F(ListboxTest, RowsAddedOnTopPushTheOthersDownWithTheirObjects)
{
    int scrollbarHooks = 0;
    list.Events.UpdateScrollbar = [&] { ++scrollbarHooks; };
    std::vector<std::shared_ptr<SidebarListboxData>> objects;
    for (int i = 0; i < 5; ++i) {
        list.AddRow({QStringLiteral("row %1").arg(i)});
        objects.push_back(list.RowObjectAt(i));
    }
    scrollbarHooks = 0;

    list.AddRowAt(0, QStringLiteral("newest"), 0);

    EXPECT_EQ(scrollbarHooks, 1);
    ASSERT_EQ(list.RowCount(), 6);
    EXPECT_EQ(list.CellTextAt(0, 0), QStringLiteral("newest"));
    EXPECT_EQ(list.RowTypeForIndex(0), 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list.CellTextAt(i + 1, 0), QStringLiteral("row %1").arg(i));
        EXPECT_EQ(list.RowObjectAt(i + 1), objects[size_t(i)]);
    }
}

TEST_F(ListboxTest, DebugLogUseKeepsTheNewestRows)
{
    // New lines on top, the oldest trimmed while more than five remain.
    for (int line = 0; line < 40; ++line) {
        list.AddRowAt(0, QStringLiteral("line %1").arg(line), 0);
        while (list.RowCount() > 5) {
            list.RemoveAt(list.RowCount() - 1);
        }
    }
    ASSERT_EQ(list.RowCount(), 5);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(list.CellTextAt(r, 0), QStringLiteral("line %1").arg(39 - r));
    }
}

TEST_F(ListboxTest, CellsHoldTextsUpToTheSixtyFifthColumn)
{
    list.AddRow({QStringLiteral("0")});
    list.SetCellTextAt(0, 64, QStringLiteral("64"));
    EXPECT_EQ(list.CellTextAt(0, 64), QStringLiteral("64"));
    EXPECT_THROW(list.CellTextAt(0, 65), OutOfBoundsException);

    list.AddRow({});
    EXPECT_EQ(list.RowCount(), 1);
}

TEST_F(ListboxTest, ObjectsAreMadeOnFirstUseAndKept)
{
    list.SidebarListboxBase::AddRow({QStringLiteral("through the base")});
    EXPECT_EQ(list.RowObjectAt(0), nullptr);
    EXPECT_EQ(list.RowTypeForIndex(0), 0);
    const auto made = list.RowObjectAt(0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(list.PrivateRowData(0), made);
}

TEST_F(ListboxTest, OutOfRangeRowsFailAndChangeNothing)
{
    AddRows({QStringLiteral("a"), QStringLiteral("b")});
    int scrollbarHooks = 0;
    list.Events.UpdateScrollbar = [&] { ++scrollbarHooks; };
    for (const qint64 row : {qint64(-1), qint64(2)}) {
        EXPECT_THROW(list.RemoveAt(row), OutOfBoundsException);
        EXPECT_THROW(list.RowTypeForIndex(row), OutOfBoundsException);
        EXPECT_FALSE(list.RowInBounds(row));
    }
    EXPECT_THROW(list.AddRowAt(5, QStringLiteral("x"), 0), OutOfBoundsException);
    EXPECT_EQ(list.RowCount(), 2);
    EXPECT_EQ(scrollbarHooks, 0);
    EXPECT_FALSE(list.CellInBounds(-1, 0));
}

TEST_F(ListboxTest, RemovingKeepsTheScrollPositionWithinTheRows)
{
    for (int i = 0; i < 40; ++i) {
        list.AddRow({QString::number(i)});
    }
    list.SetScrollPosition(1000);
    const qint64 bottom = list.ScrollPosition();
    EXPECT_GT(bottom, 0);
    EXPECT_LE(bottom, list.RowCount());
    while (list.RowCount() > 3) {
        list.RemoveAt(list.RowCount() - 1);
        EXPECT_LE(list.ScrollPosition(), list.RowCount());
    }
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

TEST_F(ListboxTest, OpeningGivesEarlierRowsFreshObjectsAndTakesTheListFont)
{
    TestSupport::ProbeListbox fresh;
    fresh.SidebarListboxBase::AddRow({QStringLiteral("designed")});
    fresh.SetRowObjectAt(0, std::make_shared<SidebarListboxData>(1));
    fresh.SetCellFontSize(30);
    fresh.SetHasHeader(true);
    int opened = 0;
    fresh.Events.Opening = [&] { ++opened; };
    fresh.show();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(fresh.RowTypeForIndex(0), 0);
    EXPECT_EQ(fresh.CellTextFont(), fresh.FontName());
    EXPECT_EQ(fresh.CellFontSize(), qint64(fresh.FontSize()));
    EXPECT_EQ(fresh.ColumnMinWidthActual(0), 20);
    EXPECT_EQ(fresh.LastListIndex(), -1);
    EXPECT_EQ(fresh.LastClickedRow, -1);
}

} // namespace
