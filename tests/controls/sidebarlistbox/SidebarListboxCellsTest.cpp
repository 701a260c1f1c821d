// Where things sit inside a cell, which column a point falls in, and the
// event a changed check box value raises.
#include "SidebarListboxFixture.h"

namespace {

using TestSupport::ListboxTest;

TEST_F(ListboxTest, IndentsOfTheCellLayout)
{
    list.SetColumnCount(2);
    AddRows({QStringLiteral("a"), QStringLiteral("b")});

    list.SetBackgroundStyle(2);
    EXPECT_EQ(list.AbsoluteCellIndent(0, 0), 4 + 12);
    EXPECT_EQ(list.AbsoluteCellIndent(0, 1), 4);
    list.SkipDefaultIndent = true;
    EXPECT_EQ(list.AbsoluteCellIndent(0, 0), 4);
    list.SkipDefaultIndent = false;
    EXPECT_EQ(list.AbsoluteCellIndent(5, 0), 0);

    list.SetBackgroundStyle(1);
    list.SetAllowExpandableRows(true);
    EXPECT_EQ(list.AbsoluteCellIndent(1, 0), 20);
    list.SetCellTypeAt(1, 0, 2);
    EXPECT_EQ(list.AbsoluteCellIndent(1, 0), 40);
    list.SetCellTypeAt(1, 0, 0);
    list.SetAllowExpandableRows(false);

    EXPECT_EQ(list.AbsoluteCellTextIndent(1, 0), 4);

    list.SetBackgroundStyle(9);
    list.SetSelectedRowIndex(1);
    EXPECT_EQ(list.AbsoluteCellTextIndent(1, 0), 4 + 9);
    EXPECT_EQ(list.AbsoluteCellTextRightIndent(1, 1), 9);
    EXPECT_EQ(list.AbsoluteCellTextRightIndent(1, 0), 0);
    EXPECT_EQ(list.AbsoluteCellTextRightIndent(0, 1), 0);
}

TEST_F(ListboxTest, ColumnUnderAPoint)
{
    list.SetColumnCount(2);
    list.SetColumnWidthActual(0, 100);
    list.SetColumnWidthActual(1, 50);
    const std::pair<qint64, qint64> unscrolled[] = {{0, 0}, {100, 0}, {101, 1}, {150, 1}, {151, -1}, {-1, -1}};
    for (const auto& [x, column] : unscrolled) {
        EXPECT_EQ(list.ColumnFromXY(x, 5, false), column) << x;
    }
    EXPECT_EQ(list.GetTotalColumnWidths(), 150);
}

TEST_F(ListboxTest, ACheckBoxValueRaisesCellAction)
{
    list.SetColumnCount(2);
    AddRows({QStringLiteral("a"), QStringLiteral("b")});
    std::vector<std::pair<qint64, qint64>> actions;
    list.Events.CellAction = [&](qint64 row, qint64 column) { actions.emplace_back(row, column); };
    list.SetCellCheckBoxValueAt(0, 1, false);
    EXPECT_EQ(actions.size(), 1u);
}

TEST_F(ListboxTest, ResizingAColumnFromTheRows)
{
    list.SetColumnCount(2);
    list.SetColumnWidthActual(0, 100);
    list.SetColumnWidthActual(1, 80);
    list.SetColumnMinWidthActual(0, 40);
    AddRows({QStringLiteral("a")});
    int holderDowns = 0;
    int holderUps = 0;
    list.Events.MouseDown = [&](qint64, qint64, qint64, qint64, qint64) {
        ++holderDowns;
        return false;
    };
    list.Events.MouseUp = [&](qint64, qint64) { ++holderUps; };

    list.SetAllowResizableColumnsFromRows(true);
    for (const int x : {100, 99, 98}) {
        Press(QPoint(x, 5));
        Drag(QPoint(x + 30, 5));
        Release(QPoint(x + 30, 5));
        EXPECT_EQ(holderDowns, 0) << x;
        EXPECT_EQ(list.ColumnWidthActual(0), 130) << x;
        list.SetColumnWidthActual(0, 100);
    }
    EXPECT_EQ(holderUps, 3);
    Press(QPoint(50, 5));
    Drag(QPoint(5, 5));
    Release(QPoint(5, 5));
    EXPECT_EQ(holderDowns, 1);
    EXPECT_EQ(list.ColumnWidthActual(0), 100);

    Press(QPoint(100, 5));
    Drag(QPoint(0, 5));
    Release(QPoint(0, 5));
    EXPECT_EQ(list.ColumnWidthActual(0), 40);

    list.SetColumnWidthActual(0, 100);
    list.SetColumnUserResizable(0, false);
    Press(QPoint(99, 5));
    Release(QPoint(99, 5));
    EXPECT_EQ(holderDowns, 2);

    list.SetAllowResizableColumnsFromRows(false);
    list.SetColumnUserResizable(0, true);
    Press(QPoint(99, 5));
    Release(QPoint(99, 5));
    EXPECT_EQ(holderDowns, 3);
    EXPECT_EQ(list.LastClickedRow, 0);
    EXPECT_EQ(list.LastClickedColumn, 0);
}

} // namespace
