// Expandable rows show the rows the holder adds while they expand, drop them
// when they collapse, and answer the arrow keys and double-clicks.
#include "SidebarListboxFixture.h"

#include "foundation/DualPicture.h"

#include <QScrollBar>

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
    list.Events.ArrowKeyDown = [&](Qt::Key) {
        ++holderKeys;
        return false;
    };
    // A column wider than the list: the arrows expand and collapse the
    // selected row instead of scrolling sideways.
    list.SetColumnWidthActual(0, 2000);
    Click(RowPoint(1, 150));
    Key(Qt::Key_Right);
    EXPECT_TRUE(list.RowExpandedAt(1));
    EXPECT_EQ(Texts().mid(1, 3),
              (QStringList{QStringLiteral("Home"), QStringLiteral("Home 1"), QStringLiteral("Home 2")}));
    Key(Qt::Key_Left);
    EXPECT_FALSE(list.RowExpandedAt(1));
    EXPECT_EQ(list.RowCount(), 4);
    EXPECT_EQ(holderKeys, 0);
    EXPECT_EQ(list.ScrollPositionX(), 0);
    list.SetColumnWidthActual(0, 280);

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

TEST_F(ExpansionTest, RowsInsertedAsExpandableAtAPlace)
{
    QImage red(10, 10, QImage::Format_ARGB32_Premultiplied);
    red.fill(QColor(0xE0, 0, 0));
    list.SetColumnWidthActual(0, 280);

    // The list's own form: an expandable row with the holder's tag and
    // picture, whose rows come under it on a double click.
    list.AddExpandableRowAt(2, QStringLiteral("Inbox"), false, QStringLiteral("inbox"),
                            std::make_shared<DualPicture>(red, QImage()), 0);
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("Places"), QStringLiteral("Home"), QStringLiteral("Inbox"),
                                    QStringLiteral("Work"), QStringLiteral("Other")}));
    EXPECT_EQ(list.RowTagAt(2), QVariant(QStringLiteral("inbox")));
    const QImage shot = Shot();
    const int pictureLeft = int(list.AbsoluteCellIndent(2, 0));
    EXPECT_EQ(shot.pixel(pictureLeft + 5, 2 * 22 + 11) & 0xFFFFFF, 0xE00000u) << "the picture after the triangle";
    EXPECT_NE(shot.pixel(pictureLeft - 2, 2 * 22 + 11) & 0xFFFFFF, 0xE00000u);
    DoubleClick(RowPoint(2, 150));
    EXPECT_EQ(Texts().mid(2, 4), (QStringList{QStringLiteral("Inbox"), QStringLiteral("Inbox 1"),
                                              QStringLiteral("Inbox 2"), QStringLiteral("Work")}));

    // As a header row it is painted as one and never stays selected.
    list.SetBackgroundStyle(1);
    list.AddExpandableRowAt(0, QStringLiteral("Pinned"), true, QVariant(), nullptr, 0);
    EXPECT_EQ(Shot().pixel(150, 11) & 0xFFFFFF, 0x999999u);
    Click(RowPoint(0, 150));
    EXPECT_EQ(list.SelectedRowCount(), 0);
    list.RemoveAt(0);

    // The base list's form puts an expandable row at a depth and gives it no
    // row of the list's own: the triangle and the arrow keys open it, a
    // double click does not, and it goes when the row above it closes.
    list.SetRowExpandedAt(1, true);
    ASSERT_EQ(Texts().mid(1, 3),
              (QStringList{QStringLiteral("Home"), QStringLiteral("Home 1"), QStringLiteral("Home 2")}));
    list.SidebarListboxBase::AddExpandableRowAt(4, QStringLiteral("Home 3"), 1);
    EXPECT_EQ(list.RowObjectAt(4), nullptr);
    DoubleClick(RowPoint(4, 150));
    EXPECT_EQ(list.SelectedRowIndex(), 4);
    EXPECT_FALSE(list.RowExpandedAt(4));
    Key(Qt::Key_Right);
    EXPECT_EQ(Texts().mid(4, 3),
              (QStringList{QStringLiteral("Home 3"), QStringLiteral("Home 3 1"), QStringLiteral("Home 3 2")}));
    Click(RowPoint(1, 150));
    Key(Qt::Key_Left);
    EXPECT_EQ(Texts().mid(0, 4), (QStringList{QStringLiteral("Places"), QStringLiteral("Home"), QStringLiteral("Inbox"),
                                              QStringLiteral("Inbox 1")}));
}

TEST_F(ExpansionTest, AWideListShowsItsSidewaysScrollBarWhenAsked)
{
    list.SetColumnWidthActual(0, 900);
    QCoreApplication::processEvents();
    QScrollBar* bar = list.horizontalScrollBar();
    EXPECT_FALSE(bar->isVisible());
    const int tall = list.viewport()->height();

    list.SetHasHorizontalScrollbar(true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_LT(list.viewport()->height(), tall) << "the bar takes room from the rows";
    EXPECT_FALSE(InkOf(Shot(), 1, 0, 0xFFFFFFu).Empty());
    // A click in the bar's track pages the rows sideways, their texts out of
    // sight.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() - 40, bar->height() / 2));
    EXPECT_GT(list.ScrollPositionX(), 100);
    EXPECT_TRUE(InkOf(Shot(), 1, 0, 0xFFFFFFu).Empty());

    list.SetHasHorizontalScrollbar(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(list.viewport()->height(), tall);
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
