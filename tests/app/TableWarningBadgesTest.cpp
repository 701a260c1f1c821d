// Tables draw the warning badges of the status menu once the application
// object is made, one per kind of warning.
#include "controls/table/SidebarTable.h"

#include <QPainter>
#include <QTableWidgetItem>

#include <gtest/gtest.h>

namespace {

// The filled pills along one line: runs of orange or red on white.
int PillsAlong(const QImage& image, int y)
{
    int pills = 0;
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        const bool coloured = pixel.red() - pixel.blue() > 80;
        pills += coloured && !inside ? 1 : 0;
        inside = coloured;
    }
    return pills;
}

TEST(TableWarningBadges, AllThreeWarningsDrawThreeBadges)
{
    SidebarTable table;
    table.setColumnCount(1);
    auto* header = new QTableWidgetItem(QStringLiteral("Name"));
    header->setData(Qt::UserRole, QStringLiteral("name"));
    table.setHorizontalHeaderItem(0, header);
    table.setRowCount(2);
    for (int row = 0; row < 2; ++row) {
        table.SetCellTextAt(row, 0, QStringLiteral("worker"));
    }
    table.SetRowWarningFlags(0, 7);
    table.SetRowWarningFlags(1, 4);

    for (const auto& [row, badges] : {std::pair{0, 3}, std::pair{1, 1}}) {
        QImage cell(600, 24, QImage::Format_ARGB32);
        cell.fill(Qt::white);
        {
            QPainter g(&cell);
            g.setPen(Qt::black);
            ASSERT_TRUE(table.PaintCellText(&g, QSizeF(600, 24), row, 0, 4, 16));
        }
        // Just inside the pills' top edge, above their text.
        EXPECT_EQ(PillsAlong(cell, 6), badges) << "row " << row;
    }
}

} // namespace
