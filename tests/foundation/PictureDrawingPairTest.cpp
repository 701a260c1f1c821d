/*
 * Checks which image of a DualPicture is drawn at a given scale, and where. The fixture makes Pic
 * red and Pic2x blue on a clear canvas, so a pixel's colour tells which one was used.
 */
#include "foundation/DualPicture.h"
#include "foundation/NilObjectException.h"
#include "foundation/PictureDrawing.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

using PictureDrawing::DrawPicture;
using PictureDrawing::Resolution;
using PictureDrawing::SetResolution;

QImage Solid(int size, QColor colour)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

class DrawPair : public ::testing::Test {
protected:
    QImage canvas = [] {
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        return image;
    }();
    DualPicture pair{Solid(4, Qt::red), Solid(8, Qt::blue)};

    void Draw(DualPicture* which, int scale)
    {
        // Ends with this function, so painting is finished before a test reads the canvas.
        QPainter p(&canvas);
        DrawPicture(&p, which, 2, 3, scale);
    }
};

TEST_F(DrawPair, ScaleOneDrawsPicAtItsPixelSize)
{
    Draw(&pair, 1);
    EXPECT_EQ(canvas.pixelColor(2, 3), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(5, 6), QColor(Qt::red));
    // Four pixels from 2,3 end at 5,6, so this is the first diagonal pixel outside.
    EXPECT_EQ(canvas.pixelColor(6, 7).alpha(), 0);
}

TEST_F(DrawPair, ScaleTwoDrawsPic2xAtHalfItsPixelSize)
{
    // A leftover 144 would halve the drawn size again if drawing did not reset it.
    SetResolution(pair.Pic2x, 144);
    Draw(&pair, 2);
    EXPECT_EQ(canvas.pixelColor(2, 3), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(5, 6), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(6, 7).alpha(), 0);
    EXPECT_EQ(Resolution(pair.Pic2x), 72); // marked in place
}

TEST_F(DrawPair, MissingPairOrImageDrawsNothing)
{
    pair.Pic2x = QImage();
    Draw(&pair, 2);
    Draw(nullptr, 1);
    // A missing pair returns quietly even without a painter; the last check shows that a real
    // picture needs one.
    EXPECT_NO_THROW(DrawPicture(nullptr, nullptr, 0, 0, 1));
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            ASSERT_EQ(canvas.pixelColor(x, y).alpha(), 0);
        }
    }
    EXPECT_THROW(DrawPicture(nullptr, &pair, 0, 0, 1), NilObjectException);
}

} // namespace
