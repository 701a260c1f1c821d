/*
 * Checks the free functions of PictureDrawing: gradients painted row by row or column by column,
 * image helpers for resolution, fading, scaling and copying, and icons fetched by name. Gradient
 * tests paint on a clear canvas and compare the touched rows and their colours with Range and Mix.
 * Painters live in inner blocks, so that they have ended before the image is read.
 */
#include "foundation/PictureDrawing.h"
#include "foundation/NilObjectException.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

using namespace PictureDrawing;

// The three channels run over different ranges, so swapped channels would show in a mixed colour.
const QColor kStart(0, 0, 0);
const QColor kEnd(200, 100, 50);

QImage Canvas(int width = 20, int height = 40)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// The rows that hold paint in column x.
QList<int> PaintedRows(const QImage& image, int x)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        // Relies on the canvas starting fully clear: any alpha at all means the row was painted.
        if (qAlpha(image.pixel(x, y)) != 0) {
            rows.append(y);
        }
    }
    return rows;
}

QList<int> Range(int from, int to)
{
    QList<int> out;
    // Both ends are included, so Range(5, 15) holds 11 rows.
    for (int i = from; i <= to; ++i) {
        out.append(i);
    }
    return out;
}

QColor Mix(int i, int n)
{
    // The colour at step i of n, with each channel cut to a whole number: Mix(4, 10) is 80,40,20.
    // Step n gives the end colour itself.
    const double s = double(n - i) / n;
    const double u = double(i) / n;
    return QColor(int(kStart.red() * s + kEnd.red() * u), int(kStart.green() * s + kEnd.green() * u),
                  int(kStart.blue() * s + kEnd.blue() * u));
}

TEST(Gradients, OldPainterPaintsHeightPlusOneRowsEndingInTheEndColour)
{
    QImage image = Canvas();
    {
        QPainter p(&image);
        PaintGradient(&p, 0, 10, 5, kStart, kEnd, 2, 6, false);
    }
    // Height 10 from row 5 paints 11 rows, 5 to 15. Row 8 is step 3 of 10, and only the extra row
    // reaches step 10, the end colour.
    EXPECT_EQ(PaintedRows(image, 4), Range(5, 15));
    EXPECT_TRUE(PaintedRows(image, 1).isEmpty());
    EXPECT_EQ(PaintedRows(image, 7), Range(5, 15)); // left + width - 1
    EXPECT_TRUE(PaintedRows(image, 8).isEmpty());
    EXPECT_EQ(image.pixelColor(4, 5), kStart);
    EXPECT_EQ(image.pixelColor(4, 8), Mix(3, 10));
    EXPECT_EQ(image.pixelColor(4, 15), kEnd);
}

TEST(Gradients, NewPainterPaintsHeightRowsOneStepShort)
{
    QImage image = Canvas();
    {
        QPainter p(&image);
        PaintGradientNew(&p, false, 2, 5, 6, 10, kStart, kEnd, 0, false);
    }
    EXPECT_EQ(PaintedRows(image, 4), Range(5, 14));
    // Height 10 means 10 rows here, so the last is step 9 of 10, or 180,90,45, and the end colour
    // is not reached.
    EXPECT_EQ(image.pixelColor(4, 14), Mix(9, 10));
}

TEST(Gradients, FirstStepSkipsTheStartOfTheSameGradient)
{
    QImage image = Canvas();
    {
        QPainter p(&image);
        PaintGradientNew(&p, false, 0, 0, 5, 10, kStart, kEnd, 4, false);
    }
    EXPECT_EQ(PaintedRows(image, 0), Range(4, 9));
    // Row 4 has the colour it would have in the full gradient; the remaining rows are not
    // stretched to begin at kStart.
    EXPECT_EQ(image.pixelColor(0, 4), Mix(4, 10));
}

TEST(Gradients, WidthMinusOneReachesTheRightEdgeButPaintsNoColumns)
{
    QImage image = Canvas();
    {
        QPainter p(&image);
        PaintGradient(&p, 0, 3, 0, kStart, kEnd, 3, -1, false);
        PaintGradientNew(&p, false, 3, 10, -1, 3, kStart, kEnd, 0, false);
        PaintGradient(&p, 0, 10, 20, kStart, kEnd, 0, -1, true);
    }
    // The first call gives rows 0 to 3, height plus one, and the second rows 10 to 12, exactly its
    // height. The third, with its last argument true, adds nothing in this column.
    EXPECT_EQ(PaintedRows(image, image.width() - 1), QList<int>({0, 1, 2, 3, 10, 11, 12}));
    EXPECT_TRUE(PaintedRows(image, 2).isEmpty());
}

TEST(Gradients, ColumnsMixInHsv)
{
    QImage image = Canvas();
    const QColor red = QColor::fromHsvF(0.0f, 1.0f, 1.0f);
    const QColor blue = QColor::fromHsvF(2.0f / 3, 1.0f, 1.0f);
    {
        QPainter p(&image);
        PaintGradientNew(&p, true, 0, 0, 4, 10, red, blue, 0, false);
    }
    // Compared through rgb() because QColor equality also looks at the colour model, and these
    // colours were made as HSV.
    EXPECT_EQ(image.pixelColor(0, 5).rgb(), red.rgb());
    EXPECT_EQ(image.pixelColor(4, 5).rgb(), blue.rgb());
    // Width 4 paints columns 0 to 4, so column 2 is halfway, and half of hue 2/3 is 1/3.
    EXPECT_NEAR(image.pixelColor(2, 5).hsvHueF(), 1.0 / 3, 0.01); // through green, not grey
    EXPECT_TRUE(PaintedRows(image, 5).isEmpty());
}

TEST(Gradients, GlassGivesTheOddRowToTheLowerBand)
{
    const QColor upperStart(10, 10, 10), upperEnd(20, 20, 20), lowerStart(200, 0, 0), lowerEnd(250, 0, 0);
    QImage image = Canvas();
    {
        QPainter p(&image);
        PaintGlass(&p, 0, 3, -1, 21, upperStart, upperEnd, lowerStart, lowerEnd, false);
    }
    // 21 rows split into 10 above, rows 3 to 12, and 11 below, rows 13 to 23. Each band stops one
    // step short of its end colour: row 12 is 10 + 10 * 9 / 10 = 19, and row 23 is 200 + 45 = 245.
    EXPECT_EQ(PaintedRows(image, 0), Range(3, 23));
    EXPECT_EQ(image.pixelColor(0, 3), upperStart);
    EXPECT_EQ(image.pixelColor(0, 12).red(), 19); // step 9 of 10
    EXPECT_EQ(image.pixelColor(0, 13), lowerStart);
    EXPECT_EQ(image.pixelColor(0, 23).red(), 200 + 50 * 10 / 11);
}

TEST(Gradients, SmoothGradientFillsTheBandAcrossTheWholeSurface)
{
    QImage image = Canvas();
    {
        QPainter p(&image);
        PaintGradientNew(&p, false, 5, 10, 3, 10, kStart, kEnd, 0, true);
    }
    // Left 5 and width 3 do not limit the smooth form: columns 0 and 19 are both painted, while
    // top and height still hold.
    EXPECT_EQ(PaintedRows(image, 0), Range(10, 19));
    EXPECT_EQ(PaintedRows(image, 19), Range(10, 19));
    // Loose limits, since Qt does the blending; sampled at row centres the ends would be about 10
    // and 190.
    EXPECT_LT(image.pixelColor(0, 10).red(), 20);
    EXPECT_GT(image.pixelColor(0, 19).red(), 180);
}

TEST(Gradients, NeedAPainter)
{
    EXPECT_THROW(PaintGradient(nullptr, 0, 1, 0, kStart, kEnd, 0, 1, false), NilObjectException);
    EXPECT_THROW(PaintGradientNew(nullptr, false, 0, 0, 1, 1, kStart, kEnd, 0, false), NilObjectException);
    // Not begun on any device, so it counts as no painter.
    QPainter idle;
    EXPECT_THROW(PaintGlass(&idle, 0, 0, 1, 2, kStart, kEnd, kStart, kEnd, false), NilObjectException);
}

QImage Solid(int width, int height, QColor colour = Qt::red)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

TEST(Pictures, ResolutionIsTheDevicePixelRatio)
{
    QImage image = Solid(4, 4);
    SetResolution(image, 144);
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    // 144 dots per inch over 0.0254 metres is 5669.3, stored as a whole number.
    EXPECT_EQ(image.dotsPerMeterX(), 5669);
    EXPECT_EQ(Resolution(image), 144);
    SetResolution(image, 72);
    EXPECT_EQ(image.devicePixelRatio(), 1.0);
    EXPECT_EQ(Resolution(image), 72);
}

TEST(Pictures, DisabledKeepsColourAtAQuarterOpacity)
{
    QImage source = Solid(6, 4);
    SetResolution(source, 144);
    const QImage disabled = MakeDisabled(source);
    EXPECT_EQ(disabled.size(), QSize(6, 4));
    // The result takes over the source's resolution instead of falling back to 72.
    EXPECT_EQ(Resolution(disabled), 144);
    const QColor pixel = disabled.pixelColor(5, 3);
    EXPECT_NEAR(pixel.alpha(), 64, 1);
    EXPECT_EQ(pixel.red(), 255);
    EXPECT_EQ(pixel.green(), 0);
    EXPECT_EQ(source.pixelColor(0, 0).alpha(), 255);
    EXPECT_THROW(MakeDisabled(QImage()), NilObjectException);
}

TEST(Pictures, ScaleFitsKeepingProportions)
{
    // The tighter side sets the factor: 100x50 into 50x50 is halved to 50x25. For 1x1000 the
    // factor 0.01 would leave no width, so it is held at 1.
    EXPECT_EQ(Scale(Solid(100, 50), 50, 50).size(), QSize(50, 25));
    EXPECT_EQ(Scale(Solid(1, 1000), 10, 10).size(), QSize(1, 10));
    EXPECT_EQ(Scale(Solid(30, 20), 15, 10).size(), QSize(15, 10));
    // A null picture passes through here, whereas MakeDisabled and Clone throw.
    EXPECT_TRUE(Scale(QImage(), 10, 10).isNull());

    const QImage small = Solid(20, 20);
    EXPECT_EQ(Scale(small, 50, 50).cacheKey(), small.cacheKey()); // the same picture, not a copy
    EXPECT_EQ(Scale(small, 50, 50, true).size(), QSize(50, 50));

    // Pads to the full 50x50 without enlarging: the picture covers 0 to 19 from the top left
    // corner and the rest is clear.
    const QImage padded = Scale(small, 50, 50, false, false, true);
    EXPECT_EQ(padded.size(), QSize(50, 50));
    EXPECT_EQ(qAlpha(padded.pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(padded.pixel(19, 19)), 255);
    EXPECT_EQ(qAlpha(padded.pixel(20, 20)), 0);

    // Centring leaves (50 - 20) / 2 = 15 clear pixels before the picture, which then covers 15 to
    // 34.
    const QImage centred = Scale(small, 50, 50, false, true, true);
    EXPECT_EQ(qAlpha(centred.pixel(14, 14)), 0);
    EXPECT_EQ(qAlpha(centred.pixel(15, 15)), 255);
    EXPECT_EQ(qAlpha(centred.pixel(34, 34)), 255);
    EXPECT_EQ(qAlpha(centred.pixel(35, 35)), 0);
}

TEST(Pictures, ScaleToItsOwnSizeGivesACopy)
{
    const QImage source = Solid(8, 8);
    const QImage scaled = Scale(source, 8, 8);
    // Unlike the picture that is smaller than its target, an exact fit does not share pixels with
    // its source.
    EXPECT_NE(scaled.cacheKey(), source.cacheKey());
    EXPECT_EQ(scaled.pixelColor(3, 3), source.pixelColor(3, 3));
}

TEST(Pictures, CloneIsIndependentAndMarks72)
{
    QImage source = Solid(5, 3);
    SetResolution(source, 144);
    QImage copy = Clone(source);
    // Clone changes its argument too: the source loses its 144 mark.
    EXPECT_EQ(Resolution(source), 72);
    EXPECT_EQ(Resolution(copy), 72);
    EXPECT_EQ(copy.size(), QSize(5, 3));
    copy.setPixelColor(0, 0, Qt::blue);
    EXPECT_EQ(source.pixelColor(0, 0), QColor(Qt::red));
    QImage none;
    EXPECT_THROW(Clone(none), NilObjectException);
}

TEST(Pictures, CloneKeepsTransparencyOfAnImageWithoutAlphaChannel)
{
    QImage indexed(2, 1, QImage::Format_Indexed8);
    // The transparency sits in entry 0 of the colour table, not in the pixels, so a copy made
    // without regard to the table's alpha would turn it opaque.
    indexed.setColorTable({qRgba(0, 0, 0, 0), qRgb(0, 255, 0)});
    indexed.setPixel(0, 0, 0);
    indexed.setPixel(1, 0, 1);
    const QImage copy = Clone(indexed);
    EXPECT_EQ(qAlpha(copy.pixel(0, 0)), 0);
    EXPECT_EQ(copy.pixelColor(1, 0), QColor(0, 255, 0));
}

TEST(SystemImage, DoubleSizeAt144)
{
    for (const char* name : {"list-add", "list-remove", "emblem-system", "document-edit", "folder",
                             "dialog-information", "document-open"}) {
        const QImage image = SystemImage(QString::fromLatin1(name), 16);
        // The size asked for is in points at 72, so 16 gives 32 pixels marked 144.
        EXPECT_EQ(image.size(), QSize(32, 32)) << name;
        EXPECT_EQ(Resolution(image), 144) << name;
    }
    EXPECT_THROW(SystemImage(QStringLiteral("no.such.symbol.anywhere"), 16), NilObjectException);
    // Size 0 gives a null image, while an unknown name throws.
    EXPECT_TRUE(SystemImage(QStringLiteral("emblem-system"), 0).isNull());
}

TEST(SystemImage, BuiltInOutlinesTakeThePaletteTextColour)
{
    const QString theme = QIcon::themeName();
    const QString fallback = QIcon::fallbackThemeName();
    // Names a theme that does not exist, so that no installed icon can stand in for the built-in
    // outline.
    QIcon::setThemeName(QStringLiteral("vantrel-test-no-theme"));
    QIcon::setFallbackThemeName(QStringLiteral("vantrel-test-no-theme"));
    const QImage plus = SystemImage(QStringLiteral("list-add"), 16);
    // The theme names belong to the whole process, so they are put back before the checks to keep
    // other tests unaffected.
    QIcon::setThemeName(theme);
    QIcon::setFallbackThemeName(fallback);

    const QColor text = QGuiApplication::palette().color(QPalette::WindowText);
    // 16,16 is the middle of the 32-pixel image, where the bars of the plus cross; 2,2 lies in an
    // empty corner.
    EXPECT_EQ(plus.pixelColor(16, 16).rgb(), text.rgb());
    EXPECT_EQ(plus.pixelColor(16, 16).alpha(), 255);
    EXPECT_EQ(plus.pixelColor(2, 2).alpha(), 0);
}

} // namespace
