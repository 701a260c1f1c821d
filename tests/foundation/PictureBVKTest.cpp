/*
 * Checks that PictureBVK applies construction, drawing and derived pictures to both Pic and the
 * double-size Pic2x. The cases and numbers match those in DualPictureTest.cpp, under this class's
 * own method names. A test builds small canvases with Image, acts on the pair, and reads back
 * sizes, pixels or the painted box from Ink. Calls that return a new pair are also checked for
 * what they leave in, or share with, the source.
 */
#include "foundation/PictureBVK.h"
#include "foundation/ExtensionGraphics.h"
#include "foundation/NilObjectException.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QImage Image(int width, int height, const QColor& color = Qt::white, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(width, height, format);
    // Gives the new image defined pixels; tests that use Ink rely on the white default as their
    // background.
    image.fill(color);
    return image;
}

// The smallest rectangle holding every pixel that differs from white.
QRect Ink(const QImage& image)
{
    // A null box takes on the first differing pixel and grows from there; if nothing differs it
    // stays empty. The colour comparison includes alpha, so a clear pixel counts as painted.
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

TEST(PictureBVK, AnEmptyPairHasNoSize)
{
    PictureBVK pair{QImage(), QImage()};
    EXPECT_TRUE(pair.Pic.isNull());
    EXPECT_TRUE(pair.Pic2x.isNull());
    EXPECT_THROW(pair.WidthBVK(), NilObjectException);
    EXPECT_THROW(pair.HeightBVK(), NilObjectException);
}

TEST(PictureBVK, AMissingImageIsScaledFromTheOther)
{
    struct Case {
        QSize given2x;
        QSize expected;
    };
    // The 2x size is halved in whole numbers and then used as a limit, with proportions kept.
    // 129x128 aims at 64x64; the width needs the smaller factor, 64 / 129, and 128 times that is
    // 63.5, cut to 63. In the same way 33x21 gives 15x10, and no side drops below 1.
    const Case cases[] = {
        {{32, 32}, {16, 16}},
        {{33, 21}, {15, 10}},
        {{129, 128}, {64, 63}},
        {{1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        PictureBVK pair(QImage(), Image(c.given2x.width(), c.given2x.height()));
        EXPECT_EQ(pair.Pic.size(), c.expected) << c.given2x.width() << "x" << c.given2x.height();
        EXPECT_EQ(pair.Pic2x.size(), c.given2x);
        EXPECT_EQ(pair.WidthBVK(), c.expected.width());
        EXPECT_EQ(pair.HeightBVK(), c.expected.height());
    }
    // Going up is a plain doubling, so 15x10 gives 30x20 with nothing to round.
    PictureBVK fromOne(Image(15, 10), QImage());
    EXPECT_EQ(fromOne.Pic2x.size(), QSize(30, 20));
}

TEST(PictureBVK, GivenImagesAreKeptAndMarked72Dpi)
{
    QImage one = Image(10, 10);
    // Starts from another resolution to show that the constructor resets it to 72.
    ExtensionGraphics::SetResolutionBVK(one, 144);
    // The sizes do not match as single and double on purpose: given images keep their own size.
    PictureBVK pair(one, Image(7, 3));
    EXPECT_EQ(pair.Pic.size(), QSize(10, 10));
    EXPECT_EQ(pair.Pic2x.size(), QSize(7, 3));
    EXPECT_EQ(ExtensionGraphics::ResolutionBVK(pair.Pic), 72);
    EXPECT_EQ(ExtensionGraphics::ResolutionBVK(pair.Pic2x), 72);
    // Crosses the axes, so that horizontal and vertical resolution must agree as well.
    EXPECT_EQ(pair.Pic.dotsPerMeterX(), pair.Pic2x.dotsPerMeterY());
}

TEST(PictureBVK, FillsGoToBothImagesWithDoubledCoordinates)
{
    PictureBVK pair(Image(10, 10), Image(20, 20));
    pair.SetForeColorBVK(Qt::red);
    EXPECT_EQ(pair.ForeColorBVK(), QColor(Qt::red));
    pair.FillRectangleBVK(1, 2, 3, 4);
    EXPECT_EQ(Ink(pair.Pic), QRect(1, 2, 3, 4));
    // All four numbers are doubled, not just the position; a 3 by 4 fill must cover 6 by 8 here.
    EXPECT_EQ(Ink(pair.Pic2x), QRect(2, 4, 6, 8));
    EXPECT_EQ(pair.Pic.pixelColor(1, 2), QColor(Qt::red));
}

TEST(PictureBVK, TextGoesToBothImagesAtDoubleSizeAndPlace)
{
    PictureBVK pair(Image(60, 40), Image(120, 80));
    pair.SetFontSizeBVK(12);
    EXPECT_EQ(pair.FontSizeBVK(), 12.0);
    pair.SetBoldBVK(true);
    pair.DrawTextBVK(QStringLiteral("H"), 10, 20, 0, false);
    const QRect ink = Ink(pair.Pic);
    const QRect ink2x = Ink(pair.Pic2x);
    // Stops the test if nothing was drawn, since an empty box has no useful edges.
    ASSERT_FALSE(ink.isEmpty());
    ASSERT_FALSE(ink2x.isEmpty());
    // Baseline at y: a capital ends just above it.
    EXPECT_NEAR(ink.bottom(), 19, 1);
    // Row 39 is the last one above the doubled baseline of 40. The left edges lie a little beyond
    // x 10 and 20 because a glyph has its own side margin, which depends on the font.
    EXPECT_NEAR(ink2x.bottom(), 39, 1);
    EXPECT_NEAR(ink.left(), 11, 2);
    EXPECT_NEAR(ink2x.left(), 22, 3);
    // Pic2x draws at twice the size.
    EXPECT_NEAR(ink2x.height(), 2 * ink.height(), 2);

    pair.SetFontSizeBVK(12.3);
    // Expecting 12.3 itself would fail: the value has gone through a float and kept that rounding.
    EXPECT_EQ(pair.FontSizeBVK(), double(12.3f));
    pair.SetTextFontBVK(QStringLiteral("Sans"));
    EXPECT_EQ(pair.TextFontBVK(), "Sans");
}

TEST(PictureBVK, MeasuresGrowWithTheFont)
{
    PictureBVK pair(Image(10, 10), Image(20, 20));
    pair.SetFontSizeBVK(10);
    const double narrow = pair.TextWidthBVK(QStringLiteral("Vantrel"));
    const qint64 line = pair.TextHeightBVK();
    const qint64 ascent = pair.FontAscentBVK();
    EXPECT_GT(narrow, 0.0);
    EXPECT_GT(line, ascent);
    EXPECT_GT(ascent, 0);
    pair.SetFontSizeBVK(20);
    // Compares growth only, since exact widths depend on the font installed; 1.5 is well under the
    // expected factor of 2.
    EXPECT_GT(pair.TextWidthBVK(QStringLiteral("Vantrel")), narrow * 1.5);
    EXPECT_GT(pair.TextHeightBVK(), line);
    // Wrapping at a narrow width takes more lines.
    EXPECT_GT(pair.StringHeightBVK(QStringLiteral("one two three four"), 40),
              pair.StringHeightBVK(QStringLiteral("one two three four"), 0));
}

TEST(PictureBVK, AMissing2xImageFailsAfterPicIsChanged)
{
    PictureBVK pair(Image(10, 10), Image(20, 20));
    // Assigning the member leaves a gap that the constructor would have filled from Pic.
    pair.Pic2x = QImage();
    EXPECT_THROW(pair.SetForeColorBVK(Qt::blue), NilObjectException);
    EXPECT_EQ(pair.ForeColorBVK(), QColor(Qt::blue)); // set on Pic before the failure
    EXPECT_THROW(pair.DrawTextBVK(QStringLiteral("H"), 0, 9, 0, false), NilObjectException);
    // Pic is drawn first, so its letter remains after the exception; there is no rollback.
    EXPECT_FALSE(Ink(pair.Pic).isEmpty());
    // Calls that derive a new pair fail as well when one image is missing.
    EXPECT_THROW(pair.HMirrorBVK(), NilObjectException);
    EXPECT_THROW(pair.InvertBVK(), NilObjectException);
    EXPECT_THROW(pair.CloneBVK(), NilObjectException);
}

TEST(PictureBVK, ScalingMakesNewPairsAndSharesImagesThatAlreadyFit)
{
    PictureBVK big(Image(32, 32), Image(64, 64));
    // Each image gets its own target: 16x16 for Pic and 32x32 for Pic2x.
    const std::shared_ptr<PictureBVK> small = big.ScaleBVK(16, 16, false, false, false, false);
    EXPECT_EQ(small->Pic.size(), QSize(16, 16));
    EXPECT_EQ(small->Pic2x.size(), QSize(32, 32));
    EXPECT_EQ(big.Pic.size(), QSize(32, 32));

    // Already the right size, and still new images come back, as their different cacheKey shows.
    const std::shared_ptr<PictureBVK> same = small->ScaleBVK(16, 16, false, false, false, false);
    EXPECT_NE(same->Pic.cacheKey(), small->Pic.cacheKey()); // copies
    EXPECT_EQ(same->Pic.size(), QSize(16, 16));

    // Too small for the target, and with all four flags off nothing is enlarged: the result holds
    // images sharing pixels with the source. Code that paints on a scaled pair should not count on
    // the images being new.
    const std::shared_ptr<PictureBVK> fits = small->ScaleBVK(64, 64, false, false, false, false);
    EXPECT_EQ(fits->Pic.cacheKey(), small->Pic.cacheKey()); // the same images
    EXPECT_EQ(fits->Pic2x.cacheKey(), small->Pic2x.cacheKey());
}

TEST(PictureBVK, DisabledLooksKeepColourAtAQuarterOpacity)
{
    PictureBVK pair(Image(4, 4, Qt::red), Image(8, 8, Qt::red));
    // Both ways of making the disabled look must give the same result.
    for (const std::shared_ptr<PictureBVK>& disabled : {pair.MakeDisabledBVK(), pair.CreateDisabledBVK()}) {
        EXPECT_EQ(disabled->Pic.size(), QSize(4, 4));
        EXPECT_EQ(disabled->Pic2x.size(), QSize(8, 8));
        const QColor pixel = disabled->Pic2x.pixelColor(3, 3);
        // 255 / 4 is 63.75; the slack of 1 covers rounding either way.
        EXPECT_NEAR(pixel.alpha(), 64, 1);
        EXPECT_EQ(pixel.red(), 255);
        EXPECT_EQ(pixel.green(), 0);
    }
    EXPECT_EQ(pair.Pic.pixelColor(0, 0), QColor(Qt::red));
}

TEST(PictureBVK, InvertKeepsTransparency)
{
    QImage one = Image(2, 1, Qt::transparent);
    one.setPixelColor(0, 0, Qt::red);
    QImage two = Image(4, 2, Qt::transparent);
    two.setPixelColor(0, 0, Qt::red);
    PictureBVK pair(one, two);
    const std::shared_ptr<PictureBVK> inverted = pair.InvertBVK();
    EXPECT_EQ(inverted->Pic.pixelColor(0, 0), QColor(Qt::cyan));
    // Inverting the colour channels of a clear pixel must leave its alpha at 0.
    EXPECT_EQ(inverted->Pic.pixelColor(1, 0).alpha(), 0);
    EXPECT_EQ(inverted->Pic2x.pixelColor(3, 1).alpha(), 0);
    EXPECT_EQ(pair.Pic.pixelColor(0, 0), QColor(Qt::red));

    // Repeats the check on a format without an alpha channel, where black simply becomes white.
    PictureBVK opaque(Image(2, 2, Qt::black, QImage::Format_RGB32), Image(4, 4, Qt::black, QImage::Format_RGB32));
    EXPECT_EQ(opaque.InvertBVK()->Pic2x.pixelColor(0, 0), QColor(Qt::white));
}

TEST(PictureBVK, MirrorWorksWithAndWithoutAnAlphaChannel)
{
    for (QImage::Format format : {QImage::Format_ARGB32, QImage::Format_RGB32}) {
        QImage one = Image(3, 1, Qt::white, format);
        one.setPixelColor(0, 0, Qt::blue);
        QImage two = Image(6, 2, Qt::white, format);
        two.setPixelColor(0, 0, Qt::blue);
        PictureBVK pair(one, two);
        const std::shared_ptr<PictureBVK> mirrored = pair.HMirrorBVK();
        // A null result would make the pixel reads below pointless, so the test ends here and
        // prints the format.
        ASSERT_FALSE(mirrored->Pic.isNull()) << format;
        EXPECT_EQ(mirrored->Pic.pixelColor(2, 0), QColor(Qt::blue)) << format;
        // 6 - 1 - 0 = 5, and row 0 stays row 0 although this image has two rows.
        EXPECT_EQ(mirrored->Pic2x.pixelColor(5, 0), QColor(Qt::blue)) << format;
        EXPECT_EQ(pair.Pic.pixelColor(0, 0), QColor(Qt::blue));
    }
}

TEST(PictureBVK, ClonesAreIndependent)
{
    PictureBVK pair(Image(4, 4), Image(8, 8));
    const std::shared_ptr<PictureBVK> copy = pair.CloneBVK();
    copy->SetForeColorBVK(Qt::green);
    copy->FillRectangleBVK(0, 0, 4, 4);
    EXPECT_EQ(pair.Pic.pixelColor(0, 0), QColor(Qt::white));
    // 4 by 4 doubles to 8 by 8, so the fill reaches the far corner of the copy.
    EXPECT_EQ(copy->Pic2x.pixelColor(7, 7), QColor(Qt::green));
}

} // namespace
