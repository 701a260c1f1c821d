// What a person sees of a row's text and band on screen: where the text of a
// row added with an indent stands, its own text colour, the cells' bold, italic and underline, the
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

// The indent a row is added with is kept as its first cell's alignment
// offset, whatever form added the row; the text is drawn at the cell's own
// indent all the same.
TEST_F(LooksTest, TheIndentARowIsAddedWithIsKeptAsItsFirstCellsOffset)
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
    EXPECT_EQ(list.CellAlignmentOffsetAt(0, 0), 0);

    const QImage shot = Shot();
    const Ink plain = InkOf(shot, 0, 0, kWhite);
    ASSERT_FALSE(plain.Empty());
    for (qint64 row = 1; row <= 4; ++row) {
        const Case& c = cases[row - 1];
        EXPECT_EQ(list.CellAlignmentOffsetAt(row, 0), c.Indent) << c.Name;
        const Ink drawn = InkOf(shot, row, 0, kWhite);
        EXPECT_EQ(drawn.Left, plain.Left) << c.Name;
    }
}

TEST_F(LooksTest, ARowsOwnTextColourShowsWhileTheRowIsNotSelected)
{
    const QColor red(0xE0, 0x10, 0x10);
    const QColor blue(0x10, 0x10, 0xE0);
    AddRows({QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")});
    list.SetRowIsHeader(2, true);

    list.SetRowTextColor(0, red);
    EXPECT_FALSE(Shows(Shot(), 0, 0, red)) << "the colour waits for the switch";
    list.SetUseAltRowTextColor(0, true);
    list.SetUseAltRowTextColor(2, true);
    list.SetRowTextColor(2, blue);
    QImage shot = Shot();
    EXPECT_TRUE(Shows(shot, 0, 0, red));
    EXPECT_FALSE(Shows(shot, 1, 0, red));
    EXPECT_TRUE(Shows(shot, 2, 0, blue)) << "header rows too";

    // A selected row keeps the selection's text colour.
    Click(RowPoint(0));
    ASSERT_EQ(Selected(), std::vector<qint64>{0});
    EXPECT_FALSE(Shows(Shot(), 0, 0, red));
    list.SetUseAltRowTextColor(0, false);
    Click(RowPoint(1));
    EXPECT_FALSE(Shows(Shot(), 0, 0, red));
}

TEST_F(LooksTest, CellStylesSwitchOnBoldItalicAndUnderline)
{
    // The same strokes four times: plain, bold, italic, underlined.
    for (int r = 0; r < 4; ++r) {
        list.AddRow({QStringLiteral("lllll lllll")});
    }
    list.SetCellBoldAt(1, 0, true);
    list.SetCellItalicAt(2, 0, true);
    list.SetCellUnderlineAt(3, 0, true);
    const QImage shot = Shot();
    const Ink plain = InkOf(shot, 0, 0, kWhite);
    const Ink bold = InkOf(shot, 1, 0, kWhite);
    const Ink italic = InkOf(shot, 2, 0, kWhite);
    const Ink underline = InkOf(shot, 3, 0, kWhite);
    ASSERT_FALSE(plain.Empty());

    EXPECT_GT(bold.Count, plain.Count * 115 / 100) << "bold strokes are heavier";

    // The first stroke leans right in italics: its top starts further right
    // than its foot.
    const auto lean = [&](const Ink& ink) {
        int upper = -1;
        int lower = -1;
        for (int x = ink.Left; x <= ink.Right && (upper < 0 || lower < 0); ++x) {
            if (upper < 0 && qRed(shot.pixel(x, ink.Top + 1)) < 128) {
                upper = x;
            }
            if (lower < 0 && qRed(shot.pixel(x, ink.Bottom - 1)) < 128) {
                lower = x;
            }
        }
        return upper - lower;
    };
    EXPECT_GE(lean(italic), lean(plain) + 1);

    // A line under the text runs most of its width, below the letters.
    EXPECT_GT(underline.Bottom - 3 * int(list.RowHeight()), plain.Bottom);
    int longest = 0;
    for (int y = underline.Top; y <= underline.Bottom; ++y) {
        int run = 0;
        for (int x = underline.Left; x <= underline.Right; ++x) {
            run += qRed(shot.pixel(x, y)) < 128 ? 1 : 0;
        }
        longest = std::max(longest, run);
    }
    EXPECT_GT(longest, (underline.Right - underline.Left) * 8 / 10);
    EXPECT_EQ(InkOf(shot, 0, 0, kWhite).Count, plain.Count) << "the other rows stay plain";
}

TEST_F(LooksTest, ACellsAlignmentWinsOverItsColumns)
{
    struct Case {
        const char* Name;
        qint64 Column;
        qint64 Cell;
        const char* Side;
    };
    const Case cases[] = {
        {"default", 0, 0, "left"},
        {"cell right in a plain column", 0, 3, "right"},
        {"the column's right when the cell has none", 3, 0, "right"},
        {"cell left in a right column", 3, 1, "left"},
        {"cell centred", 0, 2, "centre"},
    };
    list.AddRow({QStringLiteral("Text")});
    const int width = int(list.ColumnWidthActual(0));
    for (const Case& c : cases) {
        list.SetColumnAlignmentAt(0, c.Column);
        list.SetCellAlignmentAt(0, 0, c.Cell);
        const Ink ink = InkOf(Shot(), 0, 0, kWhite);
        ASSERT_FALSE(ink.Empty()) << c.Name;
        const QString side = QString::fromLatin1(c.Side);
        if (side == QLatin1String("left")) {
            EXPECT_LT(ink.Left, 12) << c.Name;
        } else if (side == QLatin1String("right")) {
            EXPECT_GT(ink.Right, width - 14) << c.Name;
            EXPECT_LT(ink.Right, width - 3) << c.Name;
        } else {
            EXPECT_NEAR((ink.Left + ink.Right) / 2, width / 2, 6) << c.Name;
        }
    }
}

TEST_F(LooksTest, TheCellFontIsTheFontTheTextIsDrawnIn)
{
    list.AddRow({QStringLiteral("iiiiiiiiii wandering")});
    list.SetCellFontSize(0);
    const Ink normal = InkOf(Shot(), 0, 0, kWhite);
    list.SetCellTextFont(QStringLiteral("SmallSystem"));
    EXPECT_EQ(list.CellTextFont(), QStringLiteral("SmallSystem"));
    const Ink small = InkOf(Shot(), 0, 0, kWhite);
    EXPECT_LT(small.Right - small.Left, normal.Right - normal.Left);

    // A fixed-width family, where the desktop has one apart from its own,
    // gives the narrow letters the room of wide ones.
    const QString fixed = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
    if (fixed != list.FontName()) {
        list.SetCellTextFont(fixed);
        const Ink wide = InkOf(Shot(), 0, 0, kWhite);
        EXPECT_GT(wide.Right - wide.Left, normal.Right - normal.Left);
    }
}

TEST_F(LooksTest, TheLastColumnCanHaveABorderAtItsRight)
{
    list.SetColumnCount(2);
    list.SetColumnWidthActual(0, 100);
    list.SetColumnWidthActual(1, 80);
    AddRows({QStringLiteral("a"), QStringLiteral("b")});
    const int middle = 11;
    EXPECT_EQ(Rgb(Shot(), 179, middle), kWhite);

    list.SetHasRightBorder(true);
    const QImage shot = Shot();
    EXPECT_EQ(Rgb(shot, 179, middle), 0xC3C3C3u);
    EXPECT_EQ(Rgb(shot, 179, 5 * 22 + middle), 0xC3C3C3u) << "rows past the last one too";
    EXPECT_EQ(Rgb(shot, 99, middle), kWhite) << "only the last column";
    EXPECT_EQ(Rgb(shot, 178, middle), kWhite);

    mAppearance->SetDark(true);
    EXPECT_EQ(Rgb(Shot(), 179, middle), SidebarListboxColors::ControlShadow().rgb() & 0xFFFFFF);
    mAppearance->SetDark(false);
    list.SetHasRightBorder(false);
    EXPECT_EQ(Rgb(Shot(), 179, middle), kWhite);
}

TEST_F(LooksTest, RoundedRowsRoundTheEndsOfTheSelection)
{
    list.SetBackgroundStyle(1);
    list.SetColumnWidthActual(0, list.viewport()->width());
    AddRows({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    Click(RowPoint(1));
    const int top = 22;
    const int right = list.viewport()->width() - 1;
    QImage shot = Shot();
    const QRgb selection = Rgb(shot, 150, top + 11);
    ASSERT_NE(selection, Rgb(shot, 150, 11));
    EXPECT_EQ(Rgb(shot, 0, top), selection) << "a plain band";

    list.SetRoundedRowCorners(true);
    shot = Shot();
    EXPECT_EQ(Rgb(shot, 150, top + 11), selection);
    EXPECT_NE(Rgb(shot, 1, top), selection) << "round at the left";
    EXPECT_NE(Rgb(shot, right - 1, top), selection) << "round at the right";
    EXPECT_NE(Rgb(shot, 0, top + 11), selection) << "a point in from the edge";
    EXPECT_EQ(Rgb(shot, 12, top + 11), selection);

    // Grid lines keep the rows square.
    list.SetShowGridLines(true);
    EXPECT_EQ(Rgb(Shot(), 0, top + 11), selection);
}

} // namespace
