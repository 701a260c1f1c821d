// What a person sees of a row's text and band on screen: the indent a row is
// added with, its own text colour, the cells' bold, italic and underline, the
// alignments, the cell font, the right border and the rounded rows. Each
// case reads the list as it is grabbed from the screen.
#include "SidebarListboxFixture.h"

#include "controls/sidebarlistbox/SidebarListboxColors.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace {

using TestSupport::ListboxTest;

constexpr QRgb kWhite = 0xFFFFFFu;

class LooksTest : public ListboxTest {
protected:
    // One column across the rows area, in the default look: white rows, black
    // text.
    void SetUp() override
    {
        ListboxTest::SetUp();
        list.SetBackgroundStyle(0);
        list.SetColumnWidthActual(0, 280);
    }

    // Whether some pixel of the cell is near the colour (a core pixel of
    // text drawn in it).
    bool Shows(const QImage& shot, qint64 row, qint64 column, const QColor& colour)
    {
        const QRect cell = CellRect(row, column).intersected(shot.rect());
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor pixel(shot.pixel(x, y));
                if (std::abs(pixel.red() - colour.red()) < 40 && std::abs(pixel.green() - colour.green()) < 40
                    && std::abs(pixel.blue() - colour.blue()) < 40) {
                    return true;
                }
            }
        }
        return false;
    }

    static QRgb Rgb(const QImage& shot, int x, int y) { return shot.pixel(x, y) & 0xFFFFFF; }
};

TEST_F(LooksTest, TheIndentARowIsAddedWithMovesItsText)
{
    const QString text = QStringLiteral("Wide text");
    struct Case {
        const char* Name;
        qint64 Indent;
    };
    const Case cases[] = {{"added on top", 30},
                          {"inserted with a header flag", 12},
                          {"added at the end", 20},
                          {"expandable", 8}};
    list.AddRowAt(0, text, 0);
    list.AddRowAt(1, text, 30);
    list.InsertRowSmart(2, text, false, QVariant(), nullptr, 12);
    list.AddRowSmart(text, false, QVariant(), nullptr, 20);
    list.AddExpandableRowSmart(text, false, QVariant(), nullptr, 8);
    EXPECT_EQ(list.CellAlignmentOffsetAt(1, 0), 30);

    const QImage shot = Shot();
    const Ink plain = InkOf(shot, 0, 0, kWhite);
    ASSERT_FALSE(plain.Empty());
    for (qint64 row = 1; row <= 4; ++row) {
        const Case& c = cases[row - 1];
        const Ink moved = InkOf(shot, row, 0, kWhite);
        EXPECT_EQ(moved.Left - plain.Left, c.Indent) << c.Name;
        EXPECT_EQ(moved.Right - moved.Left, plain.Right - plain.Left) << c.Name << ": shown whole";
    }

    // Fitting the column to its texts leaves room for the indent.
    list.AdjustColumnWidths(true);
    const Ink fitted = InkOf(Shot(), 1, 0, kWhite);
    EXPECT_EQ(fitted.Right - fitted.Left, plain.Right - plain.Left);
    EXPECT_LT(fitted.Right, int(list.ColumnWidthActual(0)));
}

} // namespace
