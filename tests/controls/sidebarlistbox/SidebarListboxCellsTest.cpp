// Where things sit inside a cell, which column a point falls in, and the
// list's own check boxes: their two spellings, their pictures and the events
// a press on them raises.
#include "SidebarListboxFixture.h"

#include "foundation/DualPicture.h"

#include <QHeaderView>

namespace {

using TestSupport::ListboxTest;

// Checks the list's cell geometry and column resizing by comparing exact point values, and its
// check boxes by comparing pixels and counting events. The tests drive the fixture's shown list
// through its setters, then ask its indent and hit-test methods or send real mouse input to the
// viewport. Check box positions are built from the width of the list's own picture, so they follow
// the art. The helper here makes a solid picture of a given width, 10 points high, with no second
// image. Within a test the list keeps its state from step to step, so the order of the setters
// matters.
std::shared_ptr<DualPicture> Picture(int width)
{
    QImage image(width, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::blue);
    return std::make_shared<DualPicture>(image, QImage());
}

TEST_F(ListboxTest, IndentsOfTheCellLayout)
{
    list.SetColumnCount(2);
    AddRows({QStringLiteral("a"), QStringLiteral("b")});
    list.SetRowLevel(0, 2);
    const qint64 box = list.GetCheckboxImage(false)->Width();

    list.SetBackgroundStyle(2);
    // Four points of margin, 12 for each of the two levels, and the step of 12 that style 2 adds
    // in column 0. Column 1 gets the margin alone.
    EXPECT_EQ(list.AbsoluteCellIndent(0, 0), 4 + 24 + 12);
    EXPECT_EQ(list.AbsoluteCellIndent(0, 1), 4);
    // Skipping the default indent takes away style 2's 12 but keeps the levels: 4 + 24 = 28. A
    // header row loses the same 12, which is why the flag is put back first.
    list.SkipDefaultIndent = true;
    EXPECT_EQ(list.AbsoluteCellIndent(0, 0), 28);
    list.SkipDefaultIndent = false;
    list.SetRowIsHeader(0, true);
    EXPECT_EQ(list.AbsoluteCellIndent(0, 0), 28);
    // The list has two rows, so row 5 does not exist and answers 0, without even the margin.
    EXPECT_EQ(list.AbsoluteCellIndent(5, 0), 0);

    list.SetBackgroundStyle(1);
    list.SetAllowExpandableRows(true);
    // With expandable rows allowed, a plain row at level 0 also moves right by 16, from 4 to 20.
    // Cell type 2 then adds another 20.
    EXPECT_EQ(list.AbsoluteCellIndent(1, 0), 20);
    list.SetCellTypeAt(1, 0, 2);
    EXPECT_EQ(list.AbsoluteCellIndent(1, 0), 40);
    list.SetCellTypeAt(1, 0, 0);
    list.SetAllowExpandableRows(false);

    list.SetRowPictureRetina(1, Picture(10));
    list.SetCellHasCheckBox(1, 0, true);
    list.SetCellHasCheckBox(1, 1, true);
    // Each extra brings its own width and 4 points after it, so a picture and a check box together
    // add 8. Column 1 has just the box, hence box + 4.
    EXPECT_EQ(list.AbsoluteCellExtrasWidth(1, 0), 10 + box + 8);
    EXPECT_EQ(list.AbsoluteCellTextIndent(1, 0), 4 + 10 + box + 8);
    EXPECT_EQ(list.AbsoluteCellExtrasWidth(1, 1), box + 4);
    // The picture shown in another column still takes its room in column 0.
    list.CustomRowPictureColumn = 1;
    EXPECT_EQ(list.AbsoluteCellExtrasWidth(1, 0), 10 + box + 8);

    list.SetColumnAlignmentAt(0, 3);
    // Alignment 3 leaves the extras out of the text's left indent, which falls back to 4, and
    // gives the text a right indent of 4.
    EXPECT_EQ(list.AbsoluteCellTextIndent(1, 0), 4);
    EXPECT_EQ(list.AbsoluteCellTextRightIndent(1, 0), 4);
    list.SetColumnAlignmentAt(0, 0);

    list.SetBackgroundStyle(9);
    list.SetSelectedRowIndex(1);
    const qint64 plain = 4 + 10 + box + 8;
    // Style 9 insets the selected row by 9 at its outer ends: on the left of the first column and
    // on the right of the last. The inner side of column 0 and the unselected row 0 stay at 0.
    EXPECT_EQ(list.AbsoluteCellTextIndent(1, 0), plain + 9);
    EXPECT_EQ(list.AbsoluteCellTextRightIndent(1, 1), 9);
    EXPECT_EQ(list.AbsoluteCellTextRightIndent(1, 0), 0);
    EXPECT_EQ(list.AbsoluteCellTextRightIndent(0, 1), 0);

    // The second indent rule counts the check box, style 2's step in any
    // column and the indent the row was added with, but no level, picture or
    // triangle.
    list.AddRowAt(2, QStringLiteral("c"), 7);
    list.SetRowLevel(2, 3);
    list.SetRowPictureRetina(2, Picture(10));
    list.SetAllowExpandableRows(true);
    list.SetBackgroundStyle(0);
    // Level 3, the picture and the allowed triangle are all set on this row, yet the answer is the
    // margin plus the 7 it was added with.
    EXPECT_EQ(list.GetRowCellIndent(2, 0), 4 + 7);
    list.SetCellHasCheckBox(2, 1, true);
    // The added indent of 7 belongs to column 0. Column 1 has 4 + box + 4.
    EXPECT_EQ(list.GetRowCellIndent(2, 1), 8 + box);
    list.SetBackgroundStyle(2);
    EXPECT_EQ(list.GetRowCellIndent(2, 1), 8 + box + 12);
    EXPECT_EQ(list.GetRowCellIndent(2, 0), 4 + 12 + 7);
    list.SkipDefaultIndent = true;
    EXPECT_EQ(list.GetRowCellIndent(2, 0), 4 + 7);
    list.SkipDefaultIndent = false;
    list.SetRowIsHeader(2, true);
    EXPECT_EQ(list.GetRowCellIndent(2, 0), 4 + 7);
}

TEST_F(ListboxTest, ColumnUnderAPoint)
{
    list.SetColumnCount(2);
    list.SetColumnWidthActual(0, 100);
    list.SetColumnWidthActual(1, 50);
    // A column's right edge belongs to it: 100 is still column 0 and 101 is the first point of
    // column 1. Points left of 0 or past the total of 150 give -1.
    const std::pair<qint64, qint64> unscrolled[] = {{0, 0}, {100, 0}, {101, 1}, {150, 1}, {151, -1}, {-1, -1}};
    for (const auto& [x, column] : unscrolled) {
        EXPECT_EQ(list.ColumnFromXY(x, 5, false), column) << x;
    }
    EXPECT_EQ(list.GetTotalColumnWidths(), 150);
}

TEST_F(ListboxTest, CheckboxCellsAndTheirEvents)
{
    list.SetColumnCount(2);
    AddRows({QStringLiteral("a"), QStringLiteral("b")});
    list.SetCellHasCheckBox(0, 1, true);
    EXPECT_TRUE(list.CellHasCheckbox(0, 1));
    EXPECT_FALSE(list.CellHasCheckbox(0, 0));
    // A box in column 1 must not mark the row itself as having one.
    EXPECT_FALSE(list.PrivateRowData(0)->HasCheckBox);

    std::vector<std::pair<qint64, qint64>> actions;
    int presses = 0;
    list.Events.CellAction = [&](qint64 row, qint64 column) { actions.emplace_back(row, column); };
    list.Events.CellPressed = [&](qint64, qint64, qint64, qint64) {
        ++presses;
        return false;
    };
    // Setting the value from code raises CellAction too, so the press further down brings the
    // count to two.
    list.SetCellCheckBoxValueAt(0, 1, false);
    EXPECT_EQ(actions.size(), 1u);

    // A press on the picture toggles it; one five points past it does not.
    const std::shared_ptr<DualPicture> box = list.GetCheckboxImage(false);
    // The 100 is column 0's width, which this test never sets, so the point depends on the width a
    // new column starts with.
    const int left = 100 + int(list.AbsoluteCellIndent(0, 1));
    const int y = int(list.RowHeight() / 2);
    // The box shows its unchecked picture until a press on it checks it.
    const auto shows = [&](bool checked) {
        const QImage shot = Shot();
        const QImage art = list.GetCheckboxImage(checked)->Pic.convertToFormat(QImage::Format_ARGB32);
        const int top = int((list.DefaultRowHeight() - art.height()) / 2);
        int opaque = 0;
        int alike = 0;
        for (int py = 0; py < art.height(); ++py) {
            for (int px = 0; px < art.width(); ++px) {
                // Only fully opaque pixels are compared, because translucent ones blend with the
                // row behind them.
                if (qAlpha(art.pixel(px, py)) == 255) {
                    ++opaque;
                    alike += (shot.pixel(left + px, top + py) & 0xFFFFFF) == (art.pixel(px, py) & 0xFFFFFF) ? 1 : 0;
                }
            }
        }
        // Without the count of opaque pixels, an entirely see-through picture would match
        // anything.
        return opaque > 0 && alike == opaque;
    };
    EXPECT_TRUE(shows(false));
    // Shows that the comparison can tell the two pictures apart.
    EXPECT_FALSE(shows(true));
    Click(QPoint(left + 2, y));
    EXPECT_TRUE(list.CellCheckBoxValueAt(0, 1));
    EXPECT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions.back(), std::make_pair(qint64(0), qint64(1)));
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(shows(true));
    EXPECT_EQ(list.SelectedRowCount(), 0) << "a press on the box selects nothing";
    // Past the box the press is an ordinary one: CellPressed is raised, and neither the value nor
    // the count of actions changes.
    Click(QPoint(left + int(box->Width()) + 5, y));
    EXPECT_TRUE(list.CellCheckBoxValueAt(0, 1));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(actions.size(), 2u);

    // The private hit test of column 0.
    const qint64 width = box->Width();
    list.SetCellHasCheckBox(1, 0, true);
    // Both ends of the box count as hits, from the indent of 4 up to 4 + width.
    const std::pair<qint64, bool> ordinary[] = {{4, true}, {4 + width, true}, {3, false}, {5 + width, false}};
    for (const auto& [x, hit] : ordinary) {
        EXPECT_EQ(list.ClickWasInCheckbox(1, 0, x, 0), hit) << x;
    }
    EXPECT_FALSE(list.ClickWasInCheckbox(1, 1, 4, 0));
    list.AddExpandableRow(QStringLiteral("c"));
    // The row's triangle moves the start of the hit range by 16, from 4 to 20, so 19 misses.
    EXPECT_TRUE(list.ClickWasInCheckbox(2, 0, 20, 0));
    EXPECT_FALSE(list.ClickWasInCheckbox(2, 0, 19, 0));
}

TEST_F(ListboxTest, CheckboxPicturesFollowTheStyle)
{
    const std::pair<qint64, bool> styles[] = {{0, false}, {3, false}, {4, true}, {5, true}, {8, false}};
    for (const auto& [style, darkArt] : styles) {
        list.SetBackgroundStyle(style);
        const auto on = list.GetCheckboxImage(true);
        const auto off = list.GetCheckboxImage(false);
        // Null images would slip through the width check below, since 0 equals 2 * 0.
        ASSERT_FALSE(on->Pic.isNull());
        ASSERT_FALSE(on->Pic2x.isNull());
        EXPECT_EQ(on->Pic2x.width(), 2 * on->Pic.width());
        EXPECT_NE(on->Pic, off->Pic);
        // Each call hands out a new object, so the pictures are compared by their images and not
        // by pointer.
        EXPECT_NE(list.GetCheckboxImage(true), on);
        // Switches to a style with the other kind of art: 1 after a dark style, 4 after a light
        // one.
        list.SetBackgroundStyle(darkArt ? 1 : 4);
        EXPECT_NE(list.GetCheckboxImage(true)->Pic, on->Pic) << style;
    }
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
    // The edge is at 100, and a press on it or up to two points left of it takes hold. The width
    // grows by the distance dragged, so each start gives 130.
    for (const int x : {100, 99, 98}) {
        Press(QPoint(x, 5));
        Drag(QPoint(x + 30, 5));
        Release(QPoint(x + 30, 5));
        EXPECT_EQ(holderDowns, 0) << x;
        EXPECT_EQ(list.ColumnWidthActual(0), 130) << x;
        list.SetColumnWidthActual(0, 100);
    }
    // The holder hears the release of a resize although it was never told of the press.
    EXPECT_EQ(holderUps, 3);
    Press(QPoint(50, 5));
    Drag(QPoint(5, 5));
    Release(QPoint(5, 5));
    EXPECT_EQ(holderDowns, 1);
    EXPECT_EQ(list.ColumnWidthActual(0), 100);

    Press(QPoint(100, 5));
    Drag(QPoint(0, 5));
    Release(QPoint(0, 5));
    // A drag of 100 to the left would leave no width; the column stops at its minimum of 40.
    EXPECT_EQ(list.ColumnWidthActual(0), 40);

    list.SetColumnWidthActual(0, 100);
    list.SetColumnUserResizable(0, false);
    // A column the user may not resize lets the press near its edge through to the holder, as does
    // the list's switch being off below.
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

TEST_F(ListboxTest, ColumnsResizeFromTheRowsOnlyWhileTheListAllowsResizing)
{
    list.SetColumnCount(2);
    list.SetColumnWidthActual(0, 100);
    list.SetColumnWidthActual(1, 80);
    AddRows({QStringLiteral("a"), QStringLiteral("b")});
    list.SetHasHeader(true);
    // Lets the new heading be laid out before the mouse is sent to it.
    QCoreApplication::processEvents();
    QHeaderView* heading = list.header();
    // A press a point left of the edge and a drag of 41 points: the pointer
    // keeps its distance from the edge.
    const auto dragEdge = [&](QWidget* area, int y) {
        QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, QPoint(99, y));
        QTest::mouseEvent(QTest::MouseMove, area, Qt::NoButton, Qt::NoModifier, QPoint(120, y));
        QTest::mouseEvent(QTest::MouseMove, area, Qt::NoButton, Qt::NoModifier, QPoint(140, y));
        QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(140, y));
    };
    const auto splitter = [&] { return list.viewport()->cursor().shape() == Qt::SplitHCursor; };

    struct Case {
        const char* Name;
        bool Framework;
        bool FromRows;
        bool RowsResize;
        bool HeadingResizes;
    };
    // The rows need both switches on, while the heading depends on the first alone.
    const Case cases[] = {
        {"both on", true, true, true, true},
        {"the list's switch off", false, true, false, false},
        {"from the rows off", true, false, false, true},
        {"both off", false, false, false, false},
    };
    for (const Case& c : cases) {
        list.SetAllowResizableColumns(c.Framework);
        list.SetAllowResizableColumnsFromRows(c.FromRows);
        // Starts away from the edge, so the splitter seen at 99 comes from that move and not from
        // an earlier case.
        Hover(QPoint(50, 5));
        EXPECT_FALSE(splitter()) << c.Name;
        Hover(QPoint(99, 5));
        EXPECT_EQ(splitter(), c.RowsResize) << c.Name << ": the splitter over the edge";
        Hover(QPoint(50, 5));

        dragEdge(list.viewport(), 5);
        EXPECT_EQ(list.ColumnWidthActual(0), c.RowsResize ? 141 : 100) << c.Name << ": dragged in the rows";
        EXPECT_EQ(list.ColumnWidthActual(1), 80) << c.Name;
        // Puts the edge back at 100, where the next drag expects it.
        list.SetColumnWidthActual(0, 100);

        dragEdge(heading->viewport(), heading->height() / 2);
        EXPECT_EQ(list.ColumnWidthActual(0), c.HeadingResizes ? 141 : 100) << c.Name << ": dragged in the heading";
        list.SetColumnWidthActual(0, 100);
    }
}

} // namespace
