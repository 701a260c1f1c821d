#include "foundation/DualPicture.h"
#include "foundation/ExtensionGraphics.h"
#include "foundation/ExtensionGraphicsTesting.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QImage Image(int width, int height, const QColor& color = Qt::white, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(width, height, format);
    image.fill(color);
    return image;
}

TEST(DualPicture, AnEmptyPairHasNoImages)
{
    DualPicture pair{QImage(), QImage()};
    EXPECT_TRUE(pair.Pic.isNull());
    EXPECT_TRUE(pair.Pic2x.isNull());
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

} // namespace
