// Expandable rows show the rows the holder adds while they expand, drop them
// when they collapse, and answer the arrow keys and double-clicks.
#include "SidebarListboxFixture.h"

namespace {

using TestSupport::ListboxTest;

class ExpansionTest : public ListboxTest {
protected:
    // A header, two expandable groups and a plain row; each group gets two
    // rows when it expands.
    void SetUp() override
    {
        ListboxTest::SetUp();
        list.SetAllowExpandableRows(true);
        list.AddRowSmart(QStringLiteral("Places"), true, QVariant(), nullptr, 0);
        list.AddExpandableRowSmart(QStringLiteral("Home"), false, QVariant(), nullptr, 0);
        list.AddExpandableRowSmart(QStringLiteral("Work"), false, QVariant(), nullptr, 0);
        list.AddRow({QStringLiteral("Other")});
        list.Events.RowExpanded = [this](qint64 row) {
            ++expanded;
            const QString name = list.CellTextAt(row, 0);
            for (int i = 1; i <= 2; ++i) {
                list.AddRow({name + QStringLiteral(" %1").arg(i)});
                list.SetRowLevel(list.LastAddedRowIndex(), 1);
            }
        };
        list.Events.RowCollapsed = [this](qint64) { ++collapsed; };
    }

    QStringList Texts() const
    {
        QStringList texts;
        for (qint64 r = 0; r < list.RowCount(); ++r) {
            texts.append(list.CellTextAt(r, 0));
        }
        return texts;
    }

    int expanded = 0;
    int collapsed = 0;
};

TEST_F(ExpansionTest, ExpandingAddsRowsUnderTheRowAndCollapsingTakesThemAway)
{
    list.SetRowExpandedAt(2, true);
    list.SetRowExpandedAt(1, true);
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("Places"), QStringLiteral("Home"), QStringLiteral("Home 1"),
                                    QStringLiteral("Home 2"), QStringLiteral("Work"), QStringLiteral("Work 1"),
                                    QStringLiteral("Work 2"), QStringLiteral("Other")}));
    EXPECT_EQ(list.RowDepthAt(5), 1);
    EXPECT_EQ(expanded, 2);

    list.SetRowSelectedAt(5, true);
    list.SetRowExpandedAt(4, false);
    EXPECT_EQ(collapsed, 1);
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("Places"), QStringLiteral("Home"), QStringLiteral("Home 1"),
                                    QStringLiteral("Home 2"), QStringLiteral("Work"), QStringLiteral("Other")}));
    EXPECT_EQ(list.SelectedRowCount(), 0);

    // Removing an expanded row takes its rows with it.
    list.RemoveAt(1);
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("Places"), QStringLiteral("Work"), QStringLiteral("Other")}));
    EXPECT_EQ(collapsed, 2);

    // Plain rows and header rows do not expand.
    list.SetRowExpandedAt(2, true);
    list.SetRowExpandedAt(0, true);
    EXPECT_EQ(expanded, 2);
}

TEST_F(ExpansionTest, ArrowKeysAndDoubleClicks)
{
    int holderKeys = 0;
    list.Events.KeyDown = [&](const QString&) {
        ++holderKeys;
        return false;
    };
    list.SetSelectedRowIndex(1);
    Key(Qt::Key_Right);
    EXPECT_TRUE(list.RowExpandedAt(1));
    Key(Qt::Key_Left);
    EXPECT_FALSE(list.RowExpandedAt(1));
    EXPECT_EQ(holderKeys, 0);

    // A double click on the text of an expandable row toggles it, whatever
    // the first click did.
    DoubleClick(RowPoint(2, 150));
    EXPECT_TRUE(list.RowExpandedAt(2));
    EXPECT_EQ(list.SelectedRowIndex(), 2);
    DoubleClick(RowPoint(2, 150));
    EXPECT_FALSE(list.RowExpandedAt(2));
    DoubleClick(RowPoint(2, 150));
    EXPECT_TRUE(list.RowExpandedAt(2));

    list.Events.DoublePressed = [] { return true; };
    DoubleClick(RowPoint(2, 150));
    EXPECT_TRUE(list.RowExpandedAt(2));

    // The triangle left of the text toggles without selecting.
    list.SetSelectedRowIndex(-1);
    Click(RowPoint(1, 10));
    EXPECT_TRUE(list.RowExpandedAt(1));
    EXPECT_EQ(list.SelectedRowIndex(), -1);

    list.SetSelectedRowIndex(-1);
    Key(Qt::Key_Right);
    EXPECT_EQ(holderKeys, 1);
}

TEST_F(ExpansionTest, RowsPastTheEndScrollWithinBounds)
{
    for (int i = 0; i < 100; ++i) {
        list.AddRow({QString::number(i)});
    }
    const qint64 visible = list.VisibleRowCount();
    Wheel(1);
    EXPECT_EQ(list.ScrollPosition(), QApplication::wheelScrollLines());
    Wheel(1000);
    EXPECT_LE(list.ScrollPosition(), list.RowCount() - visible + 1);
    Wheel(-2000);
    EXPECT_EQ(list.ScrollPosition(), 0);

    // Columns narrower than the list do not scroll sideways.
    Wheel(0, 5);
    EXPECT_EQ(list.ScrollPositionX(), 0);
    list.SetColumnWidthActual(0, 2000);
    Wheel(0, 5);
    EXPECT_GT(list.ScrollPositionX(), 0);
    Wheel(0, 1000);
    EXPECT_EQ(list.ScrollPositionX(), 2000 - list.viewport()->width());

    list.Events.MouseWheel = [](qint64, qint64, qint64, qint64) { return true; };
    const qint64 before = list.ScrollPosition();
    Wheel(5);
    EXPECT_EQ(list.ScrollPosition(), before);

    list.SetDefaultRowHeight(0);
    EXPECT_EQ(list.VisibleRowCount(), 0);
    EXPECT_EQ(list.RowHeight(), 1);
}

} // namespace
