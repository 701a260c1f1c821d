// Cells painted into a picture and read back pixel by pixel: each style's
// fills and marks, the rows past the last row, and the guards that keep odd
// sizes from failing.
#include "SidebarListboxFixture.h"

#include "controls/sidebarlistbox/SidebarListboxColors.h"

#include <QPainter>

namespace {

using TestSupport::ListboxTest;

// The tests let the list paint one cell into a small image of its own, so they need no grab of the
// window and can compare colours exactly. SetUp makes row 0 a header and rows 1 to 3 plain, so
// indexes from 4 up stand for the empty area below the rows. The highlight row, ActiveForTest,
// HasFocus and the style live on the list: a change to one of them holds for later Cell calls in
// the same test until it is set back.
class PaintTest : public ListboxTest {
protected:
    void SetUp() override
    {
        ListboxTest::SetUp();
        list.SetRowSelectionType(1);
        // Row 0 a header; rows 1 to 3 plain.
        list.AddRowSmart(QStringLiteral("Header"), true, QVariant(), nullptr, 0);
        AddRows({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    }

    QImage Cell(qint64 row, int width = 120, int height = 22)
    {
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        // A pixel the list leaves unpainted stays magenta, so a missing fill cannot pass for one
        // of the expected colours.
        image.fill(Qt::magenta);
        QPainter painter(&image);
        // The rectangle starts at the image's corner, so image and cell coordinates are the same:
        // at the default height, y 0 is the cell's top line and y 21 its last.
        list.PaintCellAt(&painter, QRect(0, 0, width, height), row, 0);
        return image;
    }

    // The mask drops the alpha byte, so an opaque pixel 0xFF202630 compares equal to the literal
    // 0x202630.
    static QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

    void Select(const std::vector<qint64>& rows)
    {
        list.SelectionChangedPause();
        // The old selection goes first, so that just the given rows are selected afterwards.
        list.SetSelectedRowIndex(-1);
        for (const qint64 row : rows) {
            // The qualified call runs the base class's own version, past any override. A header
            // row can be given too, which lets tests check how a selected header is painted.
            list.SidebarListboxBase::SetRowSelectedAt(row, true);
        }
        list.SelectionChangedResume();
    }
};

TEST_F(PaintTest, FerroliteBandsAndCapsules)
{
    list.SetBackgroundStyle(4);
    Select({0, 2});
    EXPECT_EQ(At(Cell(1), 100, 11), 0x202630u);
    EXPECT_EQ(At(Cell(0), 100, 11), 0x202630u) << "a selected header row is not marked";
    EXPECT_EQ(At(Cell(9), 100, 11), 0x202630u) << "rows past the last one";
    const QImage band = Cell(2);
    // The band is checked at three heights: a light line at the top, the fill's start just below
    // it and its dark end on the last line.
    EXPECT_EQ(At(band, 100, 0), 0x6290D9u);
    EXPECT_EQ(At(band, 100, 1), 0x3167C2u);
    EXPECT_EQ(At(band, 100, 21), 0x142B50u);
    list.ActiveForTest = false;
    EXPECT_EQ(At(Cell(2), 100, 0), 0x9A9A9Au);
    // The highlight and capsule checks below expect the active colours.
    list.ActiveForTest = true;

    list.SetHighlightRow(3);
    EXPECT_EQ(At(Cell(3), 100, 1), 0x3167C2u) << "the drag row is marked like a selected one";
    list.SetHighlightRow(-1);

    list.SetBackgroundStyle(5);
    const QImage capsule = Cell(2);
    // The capsule's fill is checked by its character, bluer than red and unlike the base, not by
    // an exact value.
    const QRgb middle = At(capsule, 100, 11);
    EXPECT_NE(middle, 0x202630u);
    EXPECT_GT(qBlue(middle), qRed(middle));
    EXPECT_EQ(At(capsule, 119, 11), 0x202630u) << "the capsule ends four points short";
    // A faint white rim runs round the capsule: its left end is lighter, in
    // every channel, than the blue just inside it.
    const QRgb rim = At(capsule, 0, 11);
    const QRgb inside = At(capsule, 3, 11);
    EXPECT_GT(qRed(rim), qRed(inside) + 40);
    EXPECT_GT(qGreen(rim), qGreen(inside) + 20);
    EXPECT_GT(qBlue(rim), qBlue(inside) + 10);
    // Cells too narrow for a capsule, and rows one point high, paint without failing.
    Cell(2, 3);
    // The list's own row height is lowered along with the image, so both agree that the row is one
    // point high.
    list.SetDefaultRowHeight(1);
    Cell(2, 120, 1);
}

TEST_F(PaintTest, StripedHeadersAndTheRowsPastTheEnd)
{
    list.SetBackgroundStyle(1);
    EXPECT_EQ(At(Cell(0), 100, 11), 0x999999u);
    EXPECT_EQ(At(Cell(0), 100, 21), 0x666666u);
    // The stripes are taken from the colour class, not written as numbers, so the check follows
    // the desktop's palette. Rows 6 and 7 do not exist, yet they take the colours of index 0 and 1
    // by being even and odd.
    const QRgb even = SidebarListboxColors::AlternatingContentBackground(0).rgb() & 0xFFFFFF;
    const QRgb odd = SidebarListboxColors::AlternatingContentBackground(1).rgb() & 0xFFFFFF;
    EXPECT_EQ(At(Cell(6), 100, 11), even);
    EXPECT_EQ(At(Cell(7), 100, 11), odd);

    list.SetBackgroundStyle(6);
    // Row 2 is neither a header nor selected here, but in this style it has the grey that style 1
    // gives a header.
    EXPECT_EQ(At(Cell(2), 100, 11), 0x999999u);
    EXPECT_EQ(At(Cell(6), 100, 11), even) << "past the end rows keep the stripes";

    list.SetBackgroundStyle(1);
    mAppearance->SetDark(true);
    EXPECT_EQ(At(Cell(0), 100, 11), 0x444444u);
    mAppearance->SetDark(false);
}

TEST_F(PaintTest, SelectionColoursFollowTheFocusedLook)
{
    const QRgb focused = SidebarListboxColors::DarkHighlight().rgb() & 0xFFFFFF;
    const QRgb unfocused = SidebarListboxColors::InactiveHighlight().rgb() & 0xFFFFFF;
    Select({2});
    struct Case {
        qint64 Style;
        int X;
    };
    for (const Case c : {Case{0, 100}, Case{1, 100}, Case{9, 100}}) {
        list.SetBackgroundStyle(c.Style);
        list.HasFocus = true;
        EXPECT_EQ(At(Cell(2), c.X, 11), focused) << c.Style;
        list.HasFocus = false;
        EXPECT_EQ(At(Cell(2), c.X, 11), unfocused) << c.Style;
        // Focus is given back before the list is disabled, so the unfocused colour can come from
        // the disabled state alone.
        list.HasFocus = true;
        list.setEnabled(false);
        EXPECT_EQ(At(Cell(2), c.X, 11), unfocused) << c.Style;
        list.setEnabled(true);
    }
    list.SetBackgroundStyle(0);
    // With row 2 selected, rows 1 and 0 show the unselected looks: white for a plain row, the
    // table background for a header.
    EXPECT_EQ(At(Cell(1), 100, 11), 0xFFFFFFu);
    EXPECT_EQ(At(Cell(0), 100, 11), SidebarListboxColors::TableBackground().rgb() & 0xFFFFFF);
}

TEST_F(PaintTest, LightStylesOwnMarks)
{
    Select({2});
    list.SetBackgroundStyle(7);
    const QImage plain = Cell(1);
    EXPECT_EQ(At(plain, 100, 11), 0xEFEFEFu);
    EXPECT_EQ(At(plain, 100, 0), 0xFBFBFBu);
    EXPECT_EQ(At(plain, 100, 21), 0xD3CECAu);
    EXPECT_EQ(At(Cell(2), 100, 0), 0xCFD6E5u);
    EXPECT_EQ(At(Cell(2), 100, 1), 0xBEC6D7u);

    list.SetBackgroundStyle(2);
    EXPECT_EQ(At(Cell(1), 100, 11), 0xEBEDF2u);
    EXPECT_EQ(At(Cell(2), 100, 11), 0xCBD0D9u);
    // Row 2 is still selected, so this shows that the drag mark wins over the selection's colour
    // in this style.
    list.SetHighlightRow(2);
    EXPECT_EQ(At(Cell(2), 100, 11), 0x0076FFu);

    list.SetBackgroundStyle(8);
    EXPECT_EQ(At(Cell(2), 100, 11), 0x4D73D4u) << "a selected drag row is solid";
    list.SetHighlightRow(-1);
    EXPECT_EQ(At(Cell(2), 100, 0), 0xA1B1C9u);
    // The list stays inactive to the end of the test, so the style 3 selection colour below is the
    // inactive one.
    list.ActiveForTest = false;
    EXPECT_EQ(At(Cell(2), 100, 0), 0xA8A8A8u);

    list.SetBackgroundStyle(3);
    EXPECT_EQ(At(Cell(2), 100, 0), 0x7E7E7Eu);
    EXPECT_EQ(At(Cell(1), 100, 11), 0x383838u);
    // Row 8 lies past the last row, and in this style the empty area is darker than a plain row.
    EXPECT_EQ(At(Cell(8), 100, 11), 0x262626u);
}

TEST_F(PaintTest, LegacySourcesListLook)
{
    // No style number picks this look; a list of its own paints its cells
    // with it.
    const auto legacy = [this](qint64 row) {
        QImage image(120, 22, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        // PaintCellAt is not used here, so the test wraps the painter itself and gives the cell's
        // size, 120 by 22.
        SidebarListboxGraphics g(&painter, 120, 22);
        list.PaintBackground_SourcesListLegacy(g, row, 0);
        return image;
    };
    // Some lines are compared with a tolerance of 4 in each channel: a wanted red of 0xB0, 176,
    // accepts 172 to 180.
    const auto near = [](QRgb pixel, QRgb wanted) {
        return std::abs(qRed(pixel) - qRed(wanted)) <= 4 && std::abs(qGreen(pixel) - qGreen(wanted)) <= 4
               && std::abs(qBlue(pixel) - qBlue(wanted)) <= 4;
    };
    Select({0, 2});
    EXPECT_EQ(At(legacy(1), 60, 11), 0xCCD3DDu);
    EXPECT_EQ(At(legacy(0), 60, 11), 0xCCD3DDu) << "a selected header row keeps the base";
    EXPECT_EQ(At(legacy(9), 60, 11), 0xCCD3DDu) << "rows past the last one";
    const QImage selected = legacy(2);
    EXPECT_EQ(At(selected, 60, 0), 0xA1B1C9u);
    EXPECT_TRUE(near(At(selected, 60, 1), 0xB0BFD7u));
    EXPECT_TRUE(near(At(selected, 60, 21), 0x8096B6u));

    // The row under a drag: a blue ring round a pale inside, solid when the
    // row is selected too.
    list.SetHighlightRow(3);
    // Row 3 is not selected, so it shows the ring. The points run from the outside in: x 0 keeps
    // the base, x 1 and y 1 lie on the ring, and the middle is pale.
    const QImage target = legacy(3);
    EXPECT_EQ(At(target, 1, 11), 0x4D73D4u);
    EXPECT_EQ(At(target, 60, 1), 0x4D73D4u);
    EXPECT_EQ(At(target, 60, 11), 0xCFDFF3u);
    EXPECT_EQ(At(target, 0, 11), 0xCCD3DDu);
    list.SetHighlightRow(2);
    EXPECT_EQ(At(legacy(2), 60, 11), 0x4D73D4u);
    list.SetHighlightRow(-1);

    list.ActiveForTest = false;
    EXPECT_EQ(At(legacy(1), 60, 11), 0xE8E8E8u);
    EXPECT_EQ(At(legacy(2), 60, 0), 0xA8A8A8u);
    EXPECT_TRUE(near(At(legacy(2), 60, 21), 0x9C9C9Cu));
}

TEST_F(PaintTest, GradientRunsFromTopToBottomAndToleratesNoHeight)
{
    // The image is one line taller than the height of 10 given to the graphics, because the
    // gradient's last colour lands on y 10, below the top line at y 0.
    QImage image(20, 11, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        SidebarListboxGraphics g(&painter, 20, 10);
        list.PaintGradient(g, QColor(0x11, 0x22, 0x33), QColor(0, 0, 200), QColor(200, 0, 0));
    }
    EXPECT_EQ(At(image, 5, 0), 0x112233u);
    // One tenth of the way down, red has risen from 0 to 20 and blue has fallen from 200 to 180.
    EXPECT_EQ(At(image, 5, 1), QColor(20, 0, 180).rgb() & 0xFFFFFF);
    EXPECT_EQ(At(image, 5, 10), QColor(200, 0, 0).rgb() & 0xFFFFFF);

    QImage flat(20, 2, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&flat);
    // Half a point of height leaves no room for a gradient, so just the top line's colour is
    // checked.
    SidebarListboxGraphics g(&painter, 20, 0.5);
    list.PaintGradient(g, QColor(1, 2, 3), QColor(4, 5, 6), QColor(7, 8, 9));
    EXPECT_EQ(At(flat, 5, 0), QColor(1, 2, 3).rgb() & 0xFFFFFF);
}

TEST_F(PaintTest, PaintingAsksForNoFurtherPaint)
{
    int hooks = 0;
    list.Events.UpdateScrollbar = [&] { ++hooks; };
    for (int i = 0; i < 30; ++i) {
        list.AddRow({QString::number(i)});
    }
    list.SetScrollPosition(5);
    QCoreApplication::processEvents();
    // Adding rows and scrolling may call the hook, so the count starts again once the pending
    // events are done.
    hooks = 0;

    struct PaintCounter : QObject {
        int Paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            Paints += event->type() == QEvent::Paint ? 1 : 0;
            // Returning false lets the event go on to the viewport, so counting does not stop the
            // painting.
            return false;
        }
    } counter;
    list.viewport()->installEventFilter(&counter);
    for (const qint64 style : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        list.SetBackgroundStyle(style);
        QCoreApplication::processEvents();
        // The style change may ask for a paint of its own; that one has been delivered by now and
        // is not counted.
        counter.Paints = 0;
        list.viewport()->repaint();
        // repaint() paints at once and accounts for the one paint expected. If painting asked for
        // another, these rounds of events would deliver it and the count would reach 2.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(counter.Paints, 1) << style;
    }
    list.viewport()->removeEventFilter(&counter);
    EXPECT_EQ(hooks, 0);
}

TEST_F(PaintTest, HolderPaintingAndTextEvents)
{
    list.SetBackgroundStyle(1);
    std::vector<qint64> textRows;
    list.Events.PaintCellText = [&](SidebarListboxGraphics&, qint64 row, qint64, qint64, qint64) {
        textRows.push_back(row);
        return true;
    };
    int backgrounds = 0;
    list.Events.PaintCellBackground = [&](SidebarListboxGraphics& g, qint64, qint64) {
        ++backgrounds;
        g.DrawingColor = QColor(0x12, 0x34, 0x56);
        // The holder marks a corner of the cell, so the pixel at 1, 1 shows that its drawing
        // reaches the picture.
        g.FillRectangle(0, 0, 4, 4);
        return true;
    };
    Select({0});
    // A selected header, a plain row and a row past the end each ask for a background, which makes
    // 3, while just the plain row asks for text.
    const QImage header = Cell(0);
    Cell(1);
    Cell(9);
    EXPECT_EQ(backgrounds, 3);
    EXPECT_EQ(textRows, std::vector<qint64>{1}) << "a selected header row and rows past the end raise none";
    EXPECT_EQ(At(header, 1, 1), 0x123456u);
}

} // namespace
