/*
 * Checks that DualPicture keeps Pic and its double-size partner Pic2x in step, from construction
 * through drawing to the pairs derived from it. Image makes plain canvases, the calls under test
 * paint on them, and the pixels are read back, often as the bounding box found by Ink. Several
 * tests then look at the source pair again, since scaling, inverting, mirroring and cloning hand
 * back new pairs. Each test builds its own pairs, so the order of the tests does not matter.
 */
#include "foundation/DualPicture.h"
#include "foundation/NilObjectException.h"
#include "foundation/PictureDrawing.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QImage Image(int width, int height, const QColor& color = Qt::white, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(width, height, format);
    // A QImage made from a size starts with uninitialised pixels, so the fill is needed; the
    // default white is what Ink takes as background.
    image.fill(color);
    return image;
}

// The smallest rectangle holding every pixel that differs from white.
QRect Ink(const QImage& image)
{
    // Starts null, and uniting a null rectangle with another gives the other, so an all-white
    // image comes back empty. Transparent pixels differ from white and count as ink.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

TEST(DualPicture, AnEmptyPairHasNoSize)
{
    DualPicture pair{QImage(), QImage()};
    EXPECT_TRUE(pair.Pic.isNull());
    EXPECT_TRUE(pair.Pic2x.isNull());
    EXPECT_THROW(pair.Width(), NilObjectException);
    EXPECT_THROW(pair.Height(), NilObjectException);
}

TEST(DualPicture, AMissingImageIsScaledFromTheOther)
{
    struct Case {
        QSize given2x;
        QSize expected;
    };
    // Half sizes are cut to whole pixels and the picture is fitted inside them in proportion:
    // 33x21 aims at 16x10, the height is the tighter limit, and 33 * 10 / 21 = 15.7 becomes 15.
    // For 129x128 the width limits, which leaves a height of 63. A 1x1 image stays at 1 instead of
    // falling to 0.
    const Case cases[] = {
        {{32, 32}, {16, 16}},
        {{33, 21}, {15, 10}},
        {{129, 128}, {64, 63}},
        {{1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        DualPicture pair(QImage(), Image(c.given2x.width(), c.given2x.height()));
        EXPECT_EQ(pair.Pic.size(), c.expected) << c.given2x.width() << "x" << c.given2x.height();
        EXPECT_EQ(pair.Pic2x.size(), c.given2x);
        EXPECT_EQ(pair.Width(), c.expected.width());
        EXPECT_EQ(pair.Height(), c.expected.height());
    }
    DualPicture fromOne(Image(15, 10), QImage());
    EXPECT_EQ(fromOne.Pic2x.size(), QSize(30, 20));
}

TEST(DualPicture, GivenImagesAreKeptAndMarked72Dpi)
{
    QImage one = Image(10, 10);
    PictureDrawing::SetResolution(one, 144);
    // 7x3 is not twice 10x10, yet both sizes stand: a given image is not refitted to its partner.
    DualPicture pair(one, Image(7, 3));
    EXPECT_EQ(pair.Pic.size(), QSize(10, 10));
    EXPECT_EQ(pair.Pic2x.size(), QSize(7, 3));
    EXPECT_EQ(PictureDrawing::Resolution(pair.Pic), 72);
    EXPECT_EQ(PictureDrawing::Resolution(pair.Pic2x), 72);
    // Comparing X of one image with Y of the other also catches an axis left unmarked.
    EXPECT_EQ(pair.Pic.dotsPerMeterX(), pair.Pic2x.dotsPerMeterY());
}

TEST(DualPicture, FillsGoToBothImagesWithDoubledCoordinates)
{
    DualPicture pair(Image(10, 10), Image(20, 20));
    pair.SetForeColor(Qt::red);
    EXPECT_EQ(pair.ForeColor(), QColor(Qt::red));
    pair.FillRect(1, 2, 3, 4);
    EXPECT_EQ(Ink(pair.Pic), QRect(1, 2, 3, 4));
    // Position and size both double: 3 by 4 at 1,2 becomes 6 by 8 at 2,4.
    EXPECT_EQ(Ink(pair.Pic2x), QRect(2, 4, 6, 8));
    EXPECT_EQ(pair.Pic.pixelColor(1, 2), QColor(Qt::red));
}

TEST(DualPicture, TextGoesToBothImagesAtDoubleSizeAndPlace)
{
    DualPicture pair(Image(60, 40), Image(120, 80));
    pair.SetFontSize(12);
    EXPECT_EQ(pair.FontSize(), 12.0);
    pair.SetBold(true);
    pair.DrawTextAt(QStringLiteral("H"), 10, 20, 0, false);
    const QRect ink = Ink(pair.Pic);
    const QRect ink2x = Ink(pair.Pic2x);
    // Without ink the edge checks below would mean nothing, so the test stops here.
    ASSERT_FALSE(ink.isEmpty());
    ASSERT_FALSE(ink2x.isEmpty());
    // Baseline at y: a capital ends just above it.
    EXPECT_NEAR(ink.bottom(), 19, 1);
    // The baseline doubles from 20 to 40 and bottom() is the last row inside the box, hence 39.
    // The slack allows for glyph shapes that vary with the installed font.
    EXPECT_NEAR(ink2x.bottom(), 39, 1);
    EXPECT_NEAR(ink.left(), 11, 2);
    EXPECT_NEAR(ink2x.left(), 22, 3);
    // Pic2x draws at twice the size.
    EXPECT_NEAR(ink2x.height(), 2 * ink.height(), 2);

    pair.SetFontSize(12.3);
    // The size passes through a float, so 12.3 comes back as the nearest float, which is not equal
    // to the double 12.3. A size such as 12 is exact in both.
    EXPECT_EQ(pair.FontSize(), double(12.3f));
    pair.SetTextFont(QStringLiteral("Sans"));
    EXPECT_EQ(pair.TextFont(), "Sans");
}

TEST(DualPicture, MeasuresGrowWithTheFont)
{
    DualPicture pair(Image(10, 10), Image(20, 20));
    pair.SetFontSize(10);
    const double narrow = pair.TextWidth(QStringLiteral("Vantrel"));
    const qint64 line = pair.TextHeight();
    const qint64 ascent = pair.FontAscent();
    EXPECT_GT(narrow, 0.0);
    EXPECT_GT(line, ascent);
    EXPECT_GT(ascent, 0);
    pair.SetFontSize(20);
    // Double the size should give about double the width; 1.5 leaves room for hinting and
    // rounding.
    EXPECT_GT(pair.TextWidth(QStringLiteral("Vantrel")), narrow * 1.5);
    EXPECT_GT(pair.TextHeight(), line);
    // Wrapping at a narrow width takes more lines.
    EXPECT_GT(pair.StringHeight(QStringLiteral("one two three four"), 40),
              pair.StringHeight(QStringLiteral("one two three four"), 0));
}

TEST(DualPicture, AMissing2xImageFailsAfterPicIsChanged)
{
    DualPicture pair(Image(10, 10), Image(20, 20));
    // Cleared directly, because the constructor would fill the gap by scaling Pic.
    pair.Pic2x = QImage();
    EXPECT_THROW(pair.SetForeColor(Qt::blue), NilObjectException);
    EXPECT_EQ(pair.ForeColor(), QColor(Qt::blue)); // set on Pic before the failure
    EXPECT_THROW(pair.DrawTextAt(QStringLiteral("H"), 0, 9, 0, false), NilObjectException);
    // The letter is already on Pic when the exception comes, so a failed call leaves the pair half
    // drawn.
    EXPECT_FALSE(Ink(pair.Pic).isEmpty());
    EXPECT_THROW(pair.HMirror(), NilObjectException);
    EXPECT_THROW(pair.Invert(), NilObjectException);
    EXPECT_THROW(pair.Clone(), NilObjectException);
}

TEST(DualPicture, ScalingMakesNewPairsAndSharesImagesThatAlreadyFit)
{
    DualPicture big(Image(32, 32), Image(64, 64));
    // The size is meant for Pic; Pic2x is fitted to twice that, 32x32.
    const std::shared_ptr<DualPicture> small = big.Scale(16, 16, false, false, false, false);
    EXPECT_EQ(small->Pic.size(), QSize(16, 16));
    EXPECT_EQ(small->Pic2x.size(), QSize(32, 32));
    EXPECT_EQ(big.Pic.size(), QSize(32, 32));

    // QImages that share their pixels have the same cacheKey, which tells sharing from copying. An
    // exact fit yields new images, while a larger target with all four flags off hands back the
    // existing ones.
    const std::shared_ptr<DualPicture> same = small->Scale(16, 16, false, false, false, false);
    EXPECT_NE(same->Pic.cacheKey(), small->Pic.cacheKey()); // copies
    EXPECT_EQ(same->Pic.size(), QSize(16, 16));

    const std::shared_ptr<DualPicture> fits = small->Scale(64, 64, false, false, false, false);
    EXPECT_EQ(fits->Pic.cacheKey(), small->Pic.cacheKey()); // the same images
    EXPECT_EQ(fits->Pic2x.cacheKey(), small->Pic2x.cacheKey());
}

TEST(DualPicture, DisabledLooksKeepColourAtAQuarterOpacity)
{
    DualPicture pair(Image(4, 4, Qt::red), Image(8, 8, Qt::red));
    for (const std::shared_ptr<DualPicture>& disabled : {pair.MakeDisabled(), pair.CreateDisabled()}) {
        EXPECT_EQ(disabled->Pic.size(), QSize(4, 4));
        EXPECT_EQ(disabled->Pic2x.size(), QSize(8, 8));
        const QColor pixel = disabled->Pic2x.pixelColor(3, 3);
        // A quarter of 255 is 63.75, hence 64 with one step of slack.
        EXPECT_NEAR(pixel.alpha(), 64, 1);
        EXPECT_EQ(pixel.red(), 255);
        EXPECT_EQ(pixel.green(), 0);
    }
    EXPECT_EQ(pair.Pic.pixelColor(0, 0), QColor(Qt::red));
}

TEST(DualPicture, InvertKeepsTransparency)
{
    QImage one = Image(2, 1, Qt::transparent);
    one.setPixelColor(0, 0, Qt::red);
    QImage two = Image(4, 2, Qt::transparent);
    two.setPixelColor(0, 0, Qt::red);
    DualPicture pair(one, two);
    const std::shared_ptr<DualPicture> inverted = pair.Invert();
    // Red 255,0,0 turns into 0,255,255 while alpha is left alone, so a clear pixel does not become
    // visible.
    EXPECT_EQ(inverted->Pic.pixelColor(0, 0), QColor(Qt::cyan));
    EXPECT_EQ(inverted->Pic.pixelColor(1, 0).alpha(), 0);
    EXPECT_EQ(inverted->Pic2x.pixelColor(3, 1).alpha(), 0);
    EXPECT_EQ(pair.Pic.pixelColor(0, 0), QColor(Qt::red));

    DualPicture opaque(Image(2, 2, Qt::black, QImage::Format_RGB32), Image(4, 4, Qt::black, QImage::Format_RGB32));
    EXPECT_EQ(opaque.Invert()->Pic2x.pixelColor(0, 0), QColor(Qt::white));
}

TEST(DualPicture, MirrorWorksWithAndWithoutAnAlphaChannel)
{
    for (QImage::Format format : {QImage::Format_ARGB32, QImage::Format_RGB32}) {
        QImage one = Image(3, 1, Qt::white, format);
        one.setPixelColor(0, 0, Qt::blue);
        QImage two = Image(6, 2, Qt::white, format);
        two.setPixelColor(0, 0, Qt::blue);
        DualPicture pair(one, two);
        const std::shared_ptr<DualPicture> mirrored = pair.HMirror();
        ASSERT_FALSE(mirrored->Pic.isNull()) << format;
        // Column x moves to width - 1 - x: 0 becomes 2 in the image 3 wide and 5 in the one 6
        // wide. The row stays 0, so nothing is turned upside down.
        EXPECT_EQ(mirrored->Pic.pixelColor(2, 0), QColor(Qt::blue)) << format;
        EXPECT_EQ(mirrored->Pic2x.pixelColor(5, 0), QColor(Qt::blue)) << format;
        EXPECT_EQ(pair.Pic.pixelColor(0, 0), QColor(Qt::blue));
    }
}

TEST(DualPicture, ClonesAreIndependent)
{
    DualPicture pair(Image(4, 4), Image(8, 8));
    const std::shared_ptr<DualPicture> copy = pair.Clone();
    copy->SetForeColor(Qt::green);
    // Covers 8x8 on Pic2x, so its last pixel at 7,7 is painted too.
    copy->FillRect(0, 0, 4, 4);
    EXPECT_EQ(pair.Pic.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(copy->Pic2x.pixelColor(7, 7), QColor(Qt::green));
}

} // namespace
