/*
 * Checks how a table keeps marks on its rows (warning flags, alerts, pictures, separators) and how
 * those marks change the painting of cell text. The fixture fills two columns and three rows and
 * installs a warning painter that records its arguments instead of drawing. Tests set marks, then
 * read them back or paint a single cell into an off-screen image. They judge the result by the
 * redraw counts, the recorded calls, the returned drawn flag and the pixels.
 */
#include "controls/table/SidebarTable.h"
#include "controls/table/TableWarningPainter.h"
#include "foundation/DualPicture.h"

#include <QHeaderView>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Counts the redraws the marks ask for.
class CountingTable : public SidebarTable {
public:
    int CellRedraws = 0;
    int RowRedraws = 0;

protected:
    // Forwards to the base after counting, so the table still behaves as it would without the
    // counter.
    void RefreshCell(qint64 row, qint64 column) override
    {
        ++CellRedraws;
        SidebarTable::RefreshCell(row, column);
    }
    void RefreshRow(qint64 row) override
    {
        ++RowRedraws;
        SidebarTable::RefreshRow(row);
    }
};

struct PaintCall {
    QString Name;
    qint64 Flags;
    bool Selected;
    QColor Pen;
};

class TableRowMarksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.setColumnCount(2);
        for (int k = 0; k < 2; ++k) {
            auto* header = new QTableWidgetItem(k == 0 ? QStringLiteral("Kind") : QStringLiteral("Name"));
            // The tests address columns by this identifier, not by the visible title; badges and
            // pictures are expected under "name".
            header->setData(Qt::UserRole, k == 0 ? QStringLiteral("kind") : QStringLiteral("name"));
            table.setHorizontalHeaderItem(k, header);
        }
        table.setRowCount(3);
        for (int row = 0; row < 3; ++row) {
            table.SetCellTextAt(row, 0, QStringLiteral("kind %1").arg(row));
            table.SetCellTextAt(row, 1, QStringLiteral("name %1").arg(row));
        }
        // The installed callback captures this fixture, so TearDown has to replace it before the
        // fixture is destroyed.
        TableWarningPainter::Install(
            [this](QPainter* g, double, double, const QString& name, qint64 flags, double, double, bool selected) {
                Calls.append({name, flags, selected, g->pen().color()});
            });
    }
    void TearDown() override { TableWarningPainter::Install({}); }

    // Paints one cell's text into a picture of the cell's size.
    QImage Paint(qint64 row, qint64 column, QColor pen = Qt::black)
    {
        QImage image(100, 24, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter g(&image);
        g.setPen(pen);
        // False means the cell was left to the table's ordinary drawing.
        Drawn = table.PaintCellText(&g, QSizeF(100, 24), row, column, 10, 16);
        return image;
    }

    CountingTable table;
    // Grows over all Paint calls of a test and is not reset between them, so an index counts
    // painter calls since SetUp.
    QList<PaintCall> Calls;
    bool Drawn = false;
};

} // namespace

TEST_F(TableRowMarksTest, WarningFlagsAreClampedKeptByIndexAndRedrawOnlyOnChange)
{
    // Clamped to 0..7, not masked: 9 becomes 7, where 9 & 7 would give 1. Likewise -2 below
    // becomes 0.
    table.SetRowWarningFlags(1, 9);
    EXPECT_EQ(table.RowWarningFlags(1), 7);
    // The stored value is already 7, so the count stays at 1.
    table.SetRowWarningFlags(1, 7);
    EXPECT_EQ(table.CellRedraws, 1);
    table.SetRowWarningFlags(1, -2);
    EXPECT_EQ(table.RowWarningFlags(1), 0);
    EXPECT_EQ(table.CellRedraws, 2);
    EXPECT_EQ(table.RowWarningFlags(3), 0);
    EXPECT_EQ(table.RowWarningFlags(-1), 0);

    table.SetRowAlert(0, false);
    EXPECT_FALSE(table.HasAlertRows());
    table.SetRowAlert(0, true);
    table.SetRowAlert(0, true);
    EXPECT_EQ(table.RowRedraws, 1);

    // Marks keyed by index stay at their index when rows go; the picture moves.
    auto picture = std::make_shared<DualPicture>(QImage(16, 16, QImage::Format_ARGB32), QImage());
    table.SetIconColumnIdentifier(QStringLiteral("name"));
    table.SetRowPictureRetina(1, picture);
    table.SetRowWarningFlags(0, 4);
    table.removeRow(0);
    EXPECT_EQ(table.RowWarningFlags(0), 4);
    Paint(0, 1);
    // value(0) yields an empty record if nothing was painted, so the check fails without reading
    // out of range.
    EXPECT_EQ(Calls.value(0).Name, QStringLiteral("name 1"));
    EXPECT_EQ(table.CellTagAt(0, 1).value<std::shared_ptr<DualPicture>>(), picture);
    EXPECT_EQ(table.CellAlignmentOffsetAt(0, 1), 26);
    table.SetRowPictureRetina(0, nullptr);
    EXPECT_EQ(table.CellAlignmentOffsetAt(0, 1), 0);

    table.ClearWarningFlags();
    EXPECT_EQ(table.RowWarningFlags(0), 0);
    table.SetRowWarningFlags(0, 2);
    table.RemoveAllRows();
    // Row 0 must exist again here: a missing row reads 0 anyway and would hide a flag left behind.
    table.setRowCount(1);
    EXPECT_EQ(table.RowWarningFlags(0), 0);
    EXPECT_FALSE(table.HasAlertRows());
    EXPECT_EQ(table.columnCount(), 2); // columns stay
}

TEST_F(TableRowMarksTest, RowIndicesOutsideTheTableChangeNothing)
{
    // The nearest indices on either side of the valid rows 0 to 2.
    for (const qint64 row : {qint64(-1), qint64(3)}) {
        table.MarkSeparator(row);
        table.SetRowAlert(row, true);
        table.SetRowWarningFlags(row, 3);
        table.SetRowPictureRetina(row, std::make_shared<DualPicture>(QImage(16, 16, QImage::Format_ARGB32), QImage()));
        Paint(row, 0);
        EXPECT_FALSE(Drawn);
    }
    EXPECT_FALSE(table.HasAlertRows());
    EXPECT_FALSE(table.HasWarningRows());
    // Neither count can go below zero, so a zero sum means both are zero.
    EXPECT_EQ(table.RowRedraws + table.CellRedraws, 0);
}

TEST_F(TableRowMarksTest, MarkedCellsDrawTheirOwnText)
{
    // Plain cell: left to the table.
    Paint(0, 1);
    EXPECT_FALSE(Drawn);

    // An alert row is red in every column while it is not selected.
    table.SetRowAlert(0, true);
    const QImage alert = Paint(0, 0);
    EXPECT_TRUE(Drawn);
    bool red = false;
    for (int x = 10; x < 100 && !red; ++x) {
        for (int y = 0; y < 24 && !red; ++y) {
            const QColor c = alert.pixelColor(x, y);
            // White fails on green and black fails on red, while softened edges of red text can
            // still pass.
            red = c.red() > 200 && c.green() < 120;
        }
    }
    EXPECT_TRUE(red);
    table.selectRow(0);
    Paint(0, 0);
    EXPECT_FALSE(Drawn);

    // Flags put badges only in the "name" column, in the alert's colour.
    table.clearSelection();
    table.SetRowWarningFlags(0, 5);
    // The row now has both an alert and flags, yet the "kind" column must not reach the warning
    // painter.
    Paint(0, 0);
    EXPECT_TRUE(Calls.isEmpty());
    // Blue differs from the alert colour, so the recorded pen shows whether the table's own colour
    // was replaced.
    Paint(0, 1, Qt::blue);
    ASSERT_EQ(Calls.size(), 1);
    EXPECT_EQ(Calls.at(0).Flags, 5);
    EXPECT_FALSE(Calls.at(0).Selected);
    EXPECT_NE(Calls.at(0).Pen, QColor(Qt::blue)); // red, not the table's colour
    table.selectRow(0);
    Paint(0, 1, Qt::blue);
    EXPECT_TRUE(Calls.at(1).Selected);
    EXPECT_EQ(Calls.at(1).Pen, QColor(Qt::blue));

    // A separator row draws one line across the middle, inset at the outer ends.
    table.clearSelection();
    table.MarkSeparator(2);
    EXPECT_EQ(table.rowHeight(2), 20);
    const QImage line = Paint(2, 0);
    EXPECT_TRUE(Drawn);
    // The image is 24 high, so the line is looked for at y = 12; the white top pixel shows that
    // the cell was not simply filled.
    EXPECT_EQ(line.pixelColor(50, 0), QColor(Qt::white));
    EXPECT_NE(line.pixelColor(50, 12), QColor(Qt::white));
    EXPECT_EQ(line.pixelColor(2, 12), QColor(Qt::white));
    EXPECT_EQ(table.CellTextAt(2, 1), QStringLiteral("name 2")); // the texts stay, undrawn
}
