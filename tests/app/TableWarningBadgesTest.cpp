// Tables draw the warning badges of the status menu once the application
// object is made, one per kind of warning.
#include "controls/table/TableWarningPainter.h"

#include <QImage>
#include <QPainter>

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
    // As the processes list draws a row's name.
    for (const auto& [flags, badges] : {std::pair{7, 3}, std::pair{4, 1}}) {
        QImage cell(600, 24, QImage::Format_ARGB32);
        cell.fill(Qt::white);
        {
            QPainter g(&cell);
            g.setPen(Qt::black);
            TableWarningPainter::PaintWarningName(&g, 600, 24, QStringLiteral("worker"), flags, 4, 16, false);
        }
        // Just inside the pills' top edge, above their text.
        EXPECT_EQ(PillsAlong(cell, 6), badges) << "flags " << flags;
    }
}

} // namespace
