#include "foundation/DualPicture.h"
#include "foundation/ExtensionGraphics.h"
#include "foundation/ExtensionGraphicsTesting.h"
#include "foundation/NilObjectException.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QImage Image(int width, int height, const QColor& color = Qt::white, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(width, height, format);
    image.fill(color);
    return image;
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
    ExtensionGraphics::SetResolution(one, 144);
    DualPicture pair(one, Image(7, 3));
    EXPECT_EQ(pair.Pic.size(), QSize(10, 10));
    EXPECT_EQ(pair.Pic2x.size(), QSize(7, 3));
    EXPECT_EQ(ExtensionGraphicsTesting::Resolution(pair.Pic), 72);
    EXPECT_EQ(ExtensionGraphicsTesting::Resolution(pair.Pic2x), 72);
    EXPECT_EQ(pair.Pic.dotsPerMeterX(), pair.Pic2x.dotsPerMeterY());
}

TEST(DualPicture, AMissingImageFailsTheTransforms)
{
    DualPicture pair(Image(10, 10), Image(20, 20));
    pair.Pic2x = QImage();
    EXPECT_THROW(pair.Invert(), NilObjectException);
    EXPECT_THROW(pair.MakeDisabled(), NilObjectException);
    pair.Pic2x = Image(20, 20);
    pair.Pic = QImage();
    EXPECT_THROW(pair.Invert(), NilObjectException);
    EXPECT_THROW(pair.MakeDisabled(), NilObjectException);
}

TEST(DualPicture, DisabledLooksKeepColourAtAQuarterOpacity)
{
    DualPicture pair(Image(4, 4, Qt::red), Image(8, 8, Qt::red));
    const std::shared_ptr<DualPicture> disabled = pair.MakeDisabled();
    EXPECT_EQ(disabled->Pic.size(), QSize(4, 4));
    EXPECT_EQ(disabled->Pic2x.size(), QSize(8, 8));
    const QColor pixel = disabled->Pic2x.pixelColor(3, 3);
    EXPECT_NEAR(pixel.alpha(), 64, 1);
    EXPECT_EQ(pixel.red(), 255);
    EXPECT_EQ(pixel.green(), 0);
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
    EXPECT_EQ(inverted->Pic.pixelColor(0, 0), QColor(Qt::cyan));
    EXPECT_EQ(inverted->Pic.pixelColor(1, 0).alpha(), 0);
    EXPECT_EQ(inverted->Pic2x.pixelColor(3, 1).alpha(), 0);
    EXPECT_EQ(pair.Pic.pixelColor(0, 0), QColor(Qt::red));

    DualPicture opaque(Image(2, 2, Qt::black, QImage::Format_RGB32), Image(4, 4, Qt::black, QImage::Format_RGB32));
    EXPECT_EQ(opaque.Invert()->Pic2x.pixelColor(0, 0), QColor(Qt::white));
}

} // namespace
