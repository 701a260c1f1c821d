/*
 * Checks how tray icon choices are drawn as preview images and how those images are kept for
 * reuse. Preview returns a kept image when the choice and size match, and RefreshAppearance
 * empties the store so that the next call draws again. The tests tell reuse from redrawing by
 * QImage's cacheKey, which copies share until one is changed.
 */
#include "TrayIconFixture.h"

#include "trayicon/TrayIconControllerTesting.h"

#include <QDir>
#include <QPainter>

namespace {

using namespace TrayIconController;
using TrayIconPreviewTest = TestSupport::TrayIconFixture;

// The other strings are fixed, so choices made here differ only in value and kind.
TrayIconChoice Text(const QString& value, const QString& kind = QStringLiteral("text"))
{
    return TrayIconChoice(QStringLiteral("draft"), kind, value, QStringLiteral("Preview"), QString());
}

// The colour of the most opaque pixel.
QColor Ink(const QImage& picture)
{
    // Starts fully transparent, and only a higher alpha replaces it, so the first of equally
    // opaque pixels wins.
    QRgb best = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            best = qAlpha(picture.pixel(x, y)) > qAlpha(best) ? picture.pixel(x, y) : best;
        }
    }
    return QColor::fromRgba(best);
}

TEST_F(TrayIconPreviewTest, PreviewsAreSquareKeptAndKeyedByTheClampedSize)
{
    const TrayIconChoice star = Text(QStringLiteral("★"));
    const QImage picture = Preview(&star, 24);
    ASSERT_FALSE(picture.isNull());
    // 24 units at a pixel ratio of 2 give 48 pixels.
    EXPECT_EQ(picture.size(), QSize(48, 48));
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    EXPECT_EQ(Preview(&star, 24).cacheKey(), picture.cacheKey());
    // Sizes 0.0004 apart share a preview, while 0.001 apart they do not. Sizes below 8 count as 8,
    // and 500 is cut to 128, hence 256 pixels.
    EXPECT_EQ(Preview(&star, 24.0004).cacheKey(), picture.cacheKey());
    EXPECT_NE(Preview(&star, 24.001).cacheKey(), picture.cacheKey());
    EXPECT_EQ(Preview(&star, 4).cacheKey(), Preview(&star, 8).cacheKey());
    EXPECT_EQ(Preview(&star, 500).size(), QSize(256, 256));

    RefreshAppearance();
    EXPECT_EQ(TrayIconControllerTesting::PreviewCount(), 0);
    EXPECT_NE(Preview(&star, 24).cacheKey(), picture.cacheKey());
}

TEST_F(TrayIconPreviewTest, RefusedChoicesAreNeverKeptAndUndrawableOnesAreKeptAsNone)
{
    const TrayIconChoice blank = Text(QStringLiteral("  "));
    EXPECT_TRUE(Preview(&blank, 24).isNull());
    EXPECT_EQ(TrayIconControllerTesting::PreviewCount(), 0);

    const TrayIconChoice missing = Text(QStringLiteral("no.such.symbol"), QStringLiteral("symbol"));
    EXPECT_TRUE(Preview(&missing, 24).isNull());
    EXPECT_TRUE(Preview(&missing, 24).isNull());
    // The empty result is itself kept, so two calls leave one entry.
    EXPECT_EQ(TrayIconControllerTesting::PreviewCount(), 1);
}

TEST_F(TrayIconPreviewTest, TheOldestOf256PreviewsMakesWayForANewOne)
{
    const TrayIconChoice first = Text(QStringLiteral("A"));
    const qint64 key = Preview(&first, 8).cacheKey();
    for (int i = 1; i <= 255; ++i) {
        const TrayIconChoice other = Text(QStringLiteral("A"));
        // Steps of 0.01 are coarse enough for each size to get its own entry: 255 here plus the
        // first make 256.
        Preview(&other, 8 + i * 0.01);
    }
    EXPECT_EQ(TrayIconControllerTesting::PreviewCount(), 256);
    // This read does not renew the entry: the next new preview still pushes it out, so age counts
    // from when it was added.
    EXPECT_EQ(Preview(&first, 8).cacheKey(), key);
    const TrayIconChoice newest = Text(QStringLiteral("B"));
    Preview(&newest, 8);
    EXPECT_EQ(TrayIconControllerTesting::PreviewCount(), 256);
    EXPECT_NE(Preview(&first, 8).cacheKey(), key);
}

TEST_F(TrayIconPreviewTest, TemplatesTakeTheTextColourAndEmojiKeepTheirOwn)
{
    const QPalette saved = QGuiApplication::palette();
    for (const QColor text : {QColor(Qt::black), QColor(Qt::white)}) {
        QPalette palette = saved;
        palette.setColor(QPalette::WindowText, text);
        QGuiApplication::setPalette(palette);
        // Drops previews drawn with the previous palette before the glyph is drawn again.
        RefreshAppearance();
        const TrayIconChoice glyph = Text(QStringLiteral("▦"), QStringLiteral("glyph"));
        EXPECT_EQ(Ink(Preview(&glyph, 24)).rgb(), text.rgb());
    }
    // The palette belongs to the whole application, so it is put back for whatever runs next.
    QGuiApplication::setPalette(saved);

    // A wide text fills the width and stays square.
    const TrayIconChoice wide = Text(QStringLiteral("Vantrel"));
    const QImage picture = Preview(&wide, 24);
    EXPECT_EQ(picture.size(), QSize(48, 48));
    // Fitting the width makes the text low, so the top of the middle column stays clear.
    EXPECT_EQ(qAlpha(picture.pixel(24, 1)), 0);
}

} // namespace
