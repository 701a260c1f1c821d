/*
 * Follows a choice from its kind and value to the finished tray picture, and checks size, cropping
 * and whether the result is a template that takes the panel's colour. Most tests go through
 * Render, which builds a temporary choice and hands it to NativeForChoice; the cropping and
 * fitting steps are also called directly with bitmaps of known size, so that the arithmetic can be
 * checked. An empty reference is the answer for anything that cannot be drawn. The last test
 * covers the tray geometry, from which the icon height and the text width limit are derived.
 */
#include "IconPictures.h"
#include "TrayIconFixture.h"

#include <QPainter>

namespace {

using TestSupport::EncodedPicture;
using namespace TrayIconController;

// The choice lives only until the return, and the tests use the image afterwards, so the image
// must not depend on the choice.
TrayIconImageRef Render(const QString& kind, const QString& value, double size = 18.0)
{
    const TrayIconChoice choice(QStringLiteral("x"), kind, value, QStringLiteral("Title"), QString());
    return NativeForChoice(&choice, size);
}

// A working bitmap with ink in the rectangle.
QImage Bitmap(int width, int height, const QRect& ink)
{
    // A new QImage has undefined contents, so it is cleared before painting; stray alpha would
    // count as ink. A null rectangle paints nothing and gives a bitmap without ink.
    QImage bitmap(width, height, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.fillRect(ink, Qt::black);
    return bitmap;
}

using TrayIconRenderingTest = TestSupport::TrayIconFixture;

TEST_F(TrayIconRenderingTest, TheDefaultIconIsASquareTemplateOfTheSizeAsked)
{
    // The fractional size is a real case: a tray of 21.5 points at scale 2 asks for 20.5.
    for (const double size : {18.0, 21.0, 20.5}) {
        const TrayIconImageRef image = Render(QStringLiteral("default"), QString(), size);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->Points(), QSizeF(size, size));
        EXPECT_TRUE(image->IsTemplate());
    }
}

TEST_F(TrayIconRenderingTest, TextIsTrimmedToItsInkAndFillsTheHeight)
{
    const TrayIconImageRef letter = Render(QStringLiteral("glyph"), QStringLiteral("A"));
    ASSERT_TRUE(letter);
    EXPECT_TRUE(letter->IsTemplate());
    EXPECT_DOUBLE_EQ(letter->Points().height(), 18.0);
    EXPECT_LT(letter->Points().width(), 18.0);

    // The kind decides here, not the character: the same letter is a template as a glyph and keeps
    // its own colours as an emoji.
    const TrayIconImageRef emoji = Render(QStringLiteral("emoji"), QStringLiteral("A"));
    ASSERT_TRUE(emoji);
    EXPECT_FALSE(emoji->IsTemplate());

    // No text, blanks without ink and a size of zero all give no image rather than an empty one.
    EXPECT_FALSE(Render(QStringLiteral("text"), QString()));
    EXPECT_FALSE(Render(QStringLiteral("text"), QStringLiteral("   ")));
    EXPECT_FALSE(TextImage(QStringLiteral("A"), false, 0));
    // Far wider than the 8,192 pixels of the largest text bitmap.
    EXPECT_FALSE(TextImage(QString(200, QLatin1Char('W')), false, 18));
}

TEST_F(TrayIconRenderingTest, AColourEmojiKeepsItsColoursAndTheRestIsATemplate)
{
    // clang-format off
    const struct {
        // The rows stand in pairs around the borders. U+2605 is plain and U+2B50 is coloured; the
        // selector U+FE0F makes U+263A coloured; U+1FAFF still counts as colour and the next code
        // point, U+1FB00, does not. Empty text uses no colour.
        QString Text;
        bool Colour;
    } cases[] = {
        {QStringLiteral("★"), false},          {QStringLiteral("⭐"), true},
        {QStringLiteral("\u263A\uFE0F"), true}, {QStringLiteral("\U0001F600"), true},
        {QStringLiteral("\U0001FAFF"), true},   {QStringLiteral("\U0001FB00"), false},
        {QStringLiteral("⌚"), true},           {QString(), false},
    };
    // clang-format on
    for (const auto& example : cases) {
        EXPECT_EQ(TextUsesColor(example.Text), example.Colour) << example.Text.toStdString();
    }
    const TrayIconImageRef emoji = Render(QStringLiteral("text"), QStringLiteral("🚀"));
    ASSERT_TRUE(emoji);
    EXPECT_FALSE(emoji->IsTemplate());
    // The colour font draws it in more than one colour.
    const QImage pixels = emoji->Pixels();
    // Only opaque pixels are collected, because smoothed edges have many alpha values and would
    // make even a glyph of one colour look like many.
    QSet<QRgb> colours;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb pixel = pixels.pixel(x, y);
            if (qAlpha(pixel) == 255) {
                colours.insert(pixel);
            }
        }
    }
    EXPECT_GT(colours.size(), 10);
}

TEST_F(TrayIconRenderingTest, TheInkIsCroppedWithAPixelToSpareAndSizedToHeightAndWidthLimit)
{
    // Ink of 399 x 95 pixels: with its margin 401 x 97.
    const QImage text = Bitmap(600, 200, QRect(10, 20, 399, 95));
    // At 18 points high the width is 401 * 18 / 97, about 74.41, which is below the limit of 200,
    // so the height decides.
    TrayIconImageRef image = ImageFromInkBitmap(text, true, 18, 200);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Pixels().size(), QSize(401, 97));
    EXPECT_NEAR(image->Points().width(), 74.41, 0.01);
    EXPECT_DOUBLE_EQ(image->Points().height(), 18.0);

    // With its margin the ink is 1500 x 97 pixels. At 18 points high it would be about 278 wide,
    // so the width is held at 200 and the height falls to 97 * 200 / 1500, about 12.93.
    image = ImageFromInkBitmap(Bitmap(2000, 200, QRect(10, 20, 1498, 95)), true, 18, 200);
    ASSERT_TRUE(image);
    EXPECT_DOUBLE_EQ(image->Points().width(), 200.0);
    EXPECT_NEAR(image->Points().height(), 12.93, 0.01);

    // Ink on the edge: the margin is clamped. No width limit: the height.
    image = ImageFromInkBitmap(Bitmap(50, 40, QRect(0, 0, 50, 10)), false, 18, 0);
    ASSERT_TRUE(image);
    // The ink touches the left, top and right edges, so only the row below it can be added: 50 x
    // 11. With a limit of 0 the width may not exceed the height asked for, 18, which leaves a
    // height of about 3.96.
    EXPECT_EQ(image->Pixels().size(), QSize(50, 11));
    EXPECT_DOUBLE_EQ(image->Points().width(), 18.0);
    EXPECT_FALSE(image->IsTemplate());

    // Refused in turn: a bitmap without ink, a height of zero, and a format without an alpha
    // channel, in which ink cannot be told from background.
    EXPECT_FALSE(ImageFromInkBitmap(Bitmap(50, 40, QRect()), true, 18, 0));
    EXPECT_FALSE(ImageFromInkBitmap(text, true, 0, 0));
    EXPECT_FALSE(ImageFromInkBitmap(text.convertToFormat(QImage::Format_RGB32), true, 18, 0));
}

// A symbol stored by an earlier version under another desktop's key draws
// the picture of the freedesktop name that took its place.
TEST_F(TrayIconRenderingTest, AnEarlierSymbolKeyDrawsThePictureOfItsIconName)
{
    struct Case {
        const char* Stored;
        const char* Icon;
    };
    // The last pair has the same name on both sides: a key that is already an icon name passes
    // through unchanged.
    for (const Case& c :
         {Case{"gearshape", "preferences-system"}, Case{"square.grid.2x2", "view-grid"}, Case{"doc", "text-x-generic"},
          Case{"xmark.octagon", "dialog-cancel"}, Case{"edit-copy", "edit-copy"}}) {
        const TrayIconImageRef stored = Render(QStringLiteral("symbol"), QString::fromLatin1(c.Stored), 20);
        const TrayIconImageRef icon = Render(QStringLiteral("symbol"), QString::fromLatin1(c.Icon), 20);
        ASSERT_TRUE(stored) << c.Stored;
        ASSERT_TRUE(icon) << c.Icon;
        EXPECT_EQ(stored->Pixels(), icon->Pixels()) << c.Stored;
        EXPECT_EQ(stored->Points(), icon->Points()) << c.Stored;
    }
    // A key that was never drawn from an outline is asked for as it stands.
    EXPECT_FALSE(Render(QStringLiteral("symbol"), QStringLiteral("star.slash")));
}

TEST_F(TrayIconRenderingTest, SymbolsAndCustomPicturesFitASquareOfTheSize)
{
    EXPECT_FALSE(Render(QStringLiteral("symbol"), QStringLiteral("no.such.symbol")));
    const TrayIconImageRef symbol = Render(QStringLiteral("symbol"), QStringLiteral("preferences-system"), 20);
    ASSERT_TRUE(symbol);
    EXPECT_TRUE(symbol->IsTemplate());
    // The longer side must equal the size asked for; the small tolerance only allows for rounding
    // in the scaling.
    EXPECT_LE(qMax(symbol->Points().width(), symbol->Points().height()), 20.0 + 1e-9);
    EXPECT_GE(qMax(symbol->Points().width(), symbol->Points().height()), 20.0 - 1e-9);

    // A wide symbol is first sized to the width, then trimmed to its ink.
    TrayIconImage wide(QImage(40, 20, QImage::Format_ARGB32_Premultiplied), QSizeF(20, 10), true);
    // The image is resized in place and keeps its proportions: 20 x 10 points times 18 / 20 gives
    // 18 x 9.
    FitSymbol(&wide, 18);
    EXPECT_EQ(wide.Points(), QSizeF(18, 9));

    // A single opaque pixel is enlarged to the full square, so small pictures are scaled up and
    // not only large ones down.
    const QString opaquePixel = QString::fromLatin1(EncodedPicture(1, 1, "PNG").toBase64());
    const TrayIconImageRef pixel = Render(QStringLiteral("custom"), opaquePixel, 18);
    ASSERT_TRUE(pixel);
    EXPECT_EQ(pixel->Points(), QSizeF(18, 18));
    EXPECT_FALSE(pixel->IsTemplate());

    // A valid picture with nothing visible in it is refused like one that cannot be read. The text
    // after it is valid Base64 but decodes to three bytes that are no picture.
    const QString clear = QString::fromLatin1(EncodedPicture(36, 36, "PNG", Qt::transparent).toBase64());
    EXPECT_FALSE(Render(QStringLiteral("custom"), clear));
    EXPECT_FALSE(Render(QStringLiteral("custom"), QStringLiteral("AAAA")));
    EXPECT_FALSE(InkFittedImage(pixel.get(), 0));
    EXPECT_FALSE(Render(QStringLiteral("unknown"), QStringLiteral("A")));
}

TEST_F(TrayIconRenderingTest, TheTrayGeometryGivesTheIconHeightAndTheTextWidthLimit)
{
    // These values hold before there is a tray, and creating one without a geometry does not
    // change them.
    EXPECT_EQ(StatusIconPoints(), 18.0);
    EXPECT_EQ(StatusTextWidthLimit(), 200.0);

    auto* tray = CreateStatusMenu();
    ASSERT_TRUE(tray);
    EXPECT_EQ(StatusIconPoints(), 18.0);
    // The heights fit the tray height less two pixels: 22 - 2 / 2 is 21, and 22 - 2 / 1 is 20. A
    // scale of 0 counts as 1, so 24 gives 22, and a height of 2 leaves nothing and falls back to
    // 18. The text may take a quarter of the screen width up to 200: 600 gives 150, 1440 stops at
    // 200, and an unknown width of 0 gives 200 too.
    const struct {
        double Height;
        double Scale;
        double ScreenWidth;
        double Points;
        double WidthLimit;
    } cases[] = {
        {22, 2, 1440, 21, 200}, {22, 1, 1440, 20, 200}, {21.5, 2, 600, 20.5, 150},
        {2, 1, 640, 18, 160},   {24, 0, 0, 22, 200},
    };
    for (const auto& example : cases) {
        tray->SetGeometry({QRectF(1000, 0, example.Height, example.Height), example.Scale, example.ScreenWidth}, false);
        EXPECT_DOUBLE_EQ(StatusIconPoints(), example.Points) << example.Height << " at " << example.Scale;
        EXPECT_DOUBLE_EQ(StatusTextWidthLimit(), example.WidthLimit) << example.ScreenWidth;
    }
}

} // namespace
