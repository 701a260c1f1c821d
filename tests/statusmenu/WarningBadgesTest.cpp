/*
 * Checks the warning badges of MenuSymbols: how flags become ordered kinds and a summary, how a
 * badge is sized, coloured and cached, and how a name is cut to a width. The badge cache outlives
 * a single call, so its test counts on from the number of entries it finds.
 */
#include "statusmenu/MenuSymbols.h"
#include "statusmenu/MenuSymbolsTesting.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

TEST(WarningBadgesTest, FlagsGiveTheirKindsInDisplayOrder)
{
    // The flags are bits and each kind is the value of its bit, but 4 comes first in display: 6 is
    // 4 + 2 and gives {4, 2}, while 3 gives {1, 2}.
    const struct {
        qint64 flags;
        QList<int> kinds;
        const char* summary;
    } cases[] = {
        {0, {}, ""},
        {3, {1, 2}, "High Memory, High CPU"},
        {4, {4}, "Not Responding"},
        {6, {4, 2}, "Not Responding, High CPU"},
        {7, {4, 1, 2}, "Not Responding, High Memory, High CPU"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MenuSymbols::WarningKinds(c.flags), c.kinds) << c.flags;
        EXPECT_EQ(MenuSymbols::WarningSummary(c.flags), QString::fromUtf8(c.summary)) << c.flags;
    }
    // 3 is valid as a set of flags but is not a single kind, so like 0 and 8 it has neither label
    // nor image.
    for (int kind : {0, 3, 8}) {
        EXPECT_TRUE(MenuSymbols::WarningLabel(kind).isEmpty());
        EXPECT_TRUE(MenuSymbols::WarningBadgeImage(kind, false).isNull());
    }
}

TEST(WarningBadgesTest, BadgesAreAtLeastSquarePillsShownAtHalfSizeAndCachedUpTo64)
{
    const QImage narrow = MenuSymbols::WarningBadgePicture(QStringLiteral("!"), 4, false, Qt::black);
    EXPECT_EQ(narrow.size(), QSize(32, 32));
    const QImage wide = MenuSymbols::WarningBadgePicture(QStringLiteral("Not Responding"), 4, false, Qt::black);
    EXPECT_EQ(wide.height(), 32);
    EXPECT_GT(wide.width(), 32);
    // The size is divided by the device pixel ratio, so 32 pixels at a ratio of 2 count as 16.
    EXPECT_EQ(MenuSymbols::WarningBadgeImage(1, false).deviceIndependentSize().height(), 16);

    // Not selected: red for Not Responding, orange for the others; selected:
    // the text colour.
    auto fill = [](const QImage& picture) { return picture.pixelColor(4, 16); };
    EXPECT_GT(fill(wide).red(), fill(wide).green());
    const QImage memory = MenuSymbols::WarningBadgePicture(QStringLiteral("High Memory"), 1, false, Qt::black);
    EXPECT_GT(fill(memory).green(), fill(wide).green());
    const QImage selected = MenuSymbols::WarningBadgePicture(QStringLiteral("High Memory"), 1, true, Qt::blue);
    // Blue has no red part, so any rest of the orange would show here.
    EXPECT_EQ(fill(selected).red(), 0);
    EXPECT_GT(fill(selected).blue(), 0);

    EXPECT_TRUE(MenuSymbols::WarningBadgePicture(QString(), 1, false, Qt::black).isNull());
    // Each text is new and adds one entry: starting from 5, i runs from 5 to 63 and adds 59.
    for (int i = MenuSymbolsTesting::BadgeCacheCount(); i < 64; ++i) {
        MenuSymbols::WarningBadgePicture(QStringLiteral("filler %1").arg(i), 1, false, Qt::black);
    }
    EXPECT_EQ(MenuSymbolsTesting::BadgeCacheCount(), 64);
    MenuSymbols::WarningBadgePicture(QStringLiteral("one more"), 1, false, Qt::black);
    // A new badge at the limit empties the whole cache before it is stored, so 1 remains, not 64.
    EXPECT_EQ(MenuSymbolsTesting::BadgeCacheCount(), 1);
}

TEST(WarningBadgesTest, ACaptionIsShortenedToFitAndCellsWithoutWarningsStayEmpty)
{
    QImage cell(300, 20, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::transparent);
    QPainter g(&cell);
    const QString name = QStringLiteral("A rather long application name");
    EXPECT_EQ(MenuSymbols::FittingWarningCaption(&g, name, 0), QString());
    EXPECT_EQ(MenuSymbols::FittingWarningCaption(&g, name, 1000), name);
    // Where not even the ellipsis fits, the result is empty.
    EXPECT_EQ(MenuSymbols::FittingWarningCaption(&g, name, 1), QString());
    const QString cut = MenuSymbols::FittingWarningCaption(&g, name, 60);
    EXPECT_TRUE(cut.endsWith(QStringLiteral("…")));
    EXPECT_LE(QFontMetricsF(g.font()).horizontalAdvance(cut), 60);

    MenuSymbols::PaintWarningName(&g, 300, 20, name, 0, 2, 14, false);
    // Painting ends before the cell's pixels are read.
    g.end();
    bool drawn = false;
    for (int x = 0; x < cell.width() && !drawn; ++x) {
        for (int y = 0; y < cell.height() && !drawn; ++y) {
            drawn = qAlpha(cell.pixel(x, y)) != 0;
        }
    }
    EXPECT_FALSE(drawn);
}

} // namespace
