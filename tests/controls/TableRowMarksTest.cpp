#include "controls/table/SidebarTable.h"
#include "controls/table/SidebarTableDelegate.h"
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

class TableRowMarksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.setColumnCount(2);
        for (int k = 0; k < 2; ++k) {
            auto* header = new QTableWidgetItem(k == 0 ? QStringLiteral("Kind") : QStringLiteral("Name"));
            header->setData(Qt::UserRole, k == 0 ? QStringLiteral("kind") : QStringLiteral("name"));
            table.setHorizontalHeaderItem(k, header);
        }
        table.setRowCount(3);
        for (int row = 0; row < 3; ++row) {
            table.SetCellTextAt(row, 0, QStringLiteral("kind %1").arg(row));
            table.SetCellTextAt(row, 1, QStringLiteral("name %1").arg(row));
        }
    }

    // Paints one cell's text into a picture of the cell's size.
    QImage Paint(qint64 row, qint64 column)
    {
        QImage image(100, 24, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter g(&image);
        Drawn = table.PaintCellText(&g, QSizeF(100, 24), row, column);
        return image;
    }

    qint64 TextOffset(qint64 row, qint64 column) const
    {
        const QTableWidgetItem* cell = table.item(int(row), int(column));
        return cell ? cell->data(SidebarTableDelegate::kAlignmentOffsetRole).toLongLong() : 0;
    }

    CountingTable table;
    bool Drawn = false;
};

} // namespace

TEST_F(TableRowMarksTest, APictureMovesWithItsRowAndRemovingRowsKeepsTheColumns)
{
    auto picture = std::make_shared<DualPicture>(QImage(16, 16, QImage::Format_ARGB32), QImage());
    table.SetIconColumnIdentifier(QStringLiteral("name"));
    table.SetRowPictureRetina(1, picture);
    EXPECT_EQ(table.CellRedraws, 1);
    table.removeRow(0);
    EXPECT_EQ(table.CellTagAt(0, 1).value<std::shared_ptr<DualPicture>>(), picture);
    EXPECT_EQ(TextOffset(0, 1), 26);
    table.SetRowPictureRetina(0, picture);
    EXPECT_EQ(table.CellRedraws, 1); // the same picture again changes nothing
    table.SetRowPictureRetina(0, nullptr);
    EXPECT_EQ(TextOffset(0, 1), 0);

    table.RemoveAllRows();
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(table.columnCount(), 2); // columns stay
}

TEST_F(TableRowMarksTest, RowIndicesOutsideTheTableChangeNothing)
{
    for (const qint64 row : {qint64(-1), qint64(3)}) {
        table.MarkSeparator(row);
        table.SetRowPictureRetina(row, std::make_shared<DualPicture>(QImage(16, 16, QImage::Format_ARGB32), QImage()));
        Paint(row, 0);
        EXPECT_FALSE(Drawn);
    }
    EXPECT_EQ(table.RowRedraws + table.CellRedraws, 0);
}

TEST_F(TableRowMarksTest, MarkedCellsDrawTheirOwnText)
{
    // Plain cell: left to the table.
    Paint(0, 1);
    EXPECT_FALSE(Drawn);

    // A separator row draws one line across the middle, inset at the outer ends.
    table.MarkSeparator(2);
    EXPECT_EQ(table.rowHeight(2), 20);
    const QImage line = Paint(2, 0);
    EXPECT_TRUE(Drawn);
    EXPECT_EQ(line.pixelColor(50, 0), QColor(Qt::white));
    EXPECT_NE(line.pixelColor(50, 12), QColor(Qt::white));
    EXPECT_EQ(line.pixelColor(2, 12), QColor(Qt::white));
    EXPECT_EQ(table.CellTextAt(2, 1), QStringLiteral("name 2")); // the texts stay, undrawn
}
