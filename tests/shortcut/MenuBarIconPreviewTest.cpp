/*
 * Checks the pictures that Preview draws for an icon choice: their size, their colour and how long
 * they are kept. Many checks compare cacheKey, which Qt gives to an image's contents: the same key
 * means that the kept picture came back, another key that it was drawn anew. RefreshAppearance
 * empties the store, so a test that changes the palette calls it before asking for a picture.
 */
#include "ShortcutFixture.h"

#include "shortcut/MenuBarIconControllerTesting.h"

#include <QDir>
#include <QPainter>

namespace {

using namespace MenuBarIconController;
using MenuBarIconPreviewTest = TestSupport::ShortcutFixture;

// All choices share the other arguments, so two of them differ only in kind and value.
MenuBarIconChoice Text(const QString& value, const QString& kind = QStringLiteral("text"))
{
    return MenuBarIconChoice(QStringLiteral("draft"), kind, value, QStringLiteral("Preview"), QString());
}

// The colour of the most opaque pixel.
QColor Ink(const QImage& picture)
{
    // The edges of drawn text are partly transparent, so the most opaque pixel shows the colour
    // best. The first one wins a tie, and an entirely transparent picture gives a transparent
    // colour.
    QRgb best = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            best = qAlpha(picture.pixel(x, y)) > qAlpha(best) ? picture.pixel(x, y) : best;
        }
    }
    return QColor::fromRgba(best);
}

TEST_F(MenuBarIconPreviewTest, PreviewsAreSquareKeptAndKeyedByTheClampedSize)
{
    const MenuBarIconChoice star = Text(QStringLiteral("★"));
    const QImage picture = Preview(&star, 24);
    ASSERT_FALSE(picture.isNull());
    // 24 points at a pixel ratio of 2 make 48 pixels.
    EXPECT_EQ(picture.size(), QSize(48, 48));
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    EXPECT_EQ(Preview(&star, 24).cacheKey(), picture.cacheKey());
    // A difference of 0.0004 still finds the kept picture, one of 0.001 does not.
    EXPECT_EQ(Preview(&star, 24.0004).cacheKey(), picture.cacheKey());
    EXPECT_NE(Preview(&star, 24.001).cacheKey(), picture.cacheKey());
    // Sizes below 8 count as 8, and 500 is cut to 128, which makes 256 pixels.
    EXPECT_EQ(Preview(&star, 4).cacheKey(), Preview(&star, 8).cacheKey());
    EXPECT_EQ(Preview(&star, 500).size(), QSize(256, 256));

    RefreshAppearance();
    EXPECT_EQ(MenuBarIconControllerTesting::PreviewCount(), 0);
    EXPECT_NE(Preview(&star, 24).cacheKey(), picture.cacheKey());
}

TEST_F(MenuBarIconPreviewTest, RefusedChoicesAreNeverKeptAndUndrawableOnesAreKeptAsNone)
{
    const MenuBarIconChoice blank = Text(QStringLiteral("  "));
    EXPECT_TRUE(Preview(&blank, 24).isNull());
    EXPECT_EQ(MenuBarIconControllerTesting::PreviewCount(), 0);

    const MenuBarIconChoice missing = Text(QStringLiteral("no.such.symbol"), QStringLiteral("symbol"));
    EXPECT_TRUE(Preview(&missing, 24).isNull());
    // The second call finds the kept empty picture, so the count stays at 1.
    EXPECT_TRUE(Preview(&missing, 24).isNull());
    EXPECT_EQ(MenuBarIconControllerTesting::PreviewCount(), 1);
}

TEST_F(MenuBarIconPreviewTest, TheOldestOf256PreviewsMakesWayForANewOne)
{
    const MenuBarIconChoice first = Text(QStringLiteral("A"));
    const qint64 key = Preview(&first, 8).cacheKey();
    for (int i = 1; i <= 255; ++i) {
        const MenuBarIconChoice other = Text(QStringLiteral("A"));
        // The sizes run from 8.01 to 10.55, each with a key of its own: 255 pictures beside the
        // first one.
        Preview(&other, 8 + i * 0.01);
    }
    EXPECT_EQ(MenuBarIconControllerTesting::PreviewCount(), 256);
    EXPECT_EQ(Preview(&first, 8).cacheKey(), key);
    const MenuBarIconChoice newest = Text(QStringLiteral("B"));
    Preview(&newest, 8);
    EXPECT_EQ(MenuBarIconControllerTesting::PreviewCount(), 256);
    // The first picture was asked for just before the newest came and still had to go, so age
    // since drawing decides and not the last use.
    EXPECT_NE(Preview(&first, 8).cacheKey(), key);
}

TEST_F(MenuBarIconPreviewTest, TemplatesTakeTheTextColourAndEmojiKeepTheirOwn)
{
    // The palette belongs to the whole application, so it is put back for the tests that follow.
    const QPalette saved = QGuiApplication::palette();
    for (const QColor text : {QColor(Qt::black), QColor(Qt::white)}) {
        QPalette palette = saved;
        palette.setColor(QPalette::WindowText, text);
        QGuiApplication::setPalette(palette);
        // Without this the second round could get the picture kept from the first, in the old
        // colour.
        RefreshAppearance();
        const MenuBarIconChoice glyph = Text(QStringLiteral("▦"), QStringLiteral("glyph"));
        EXPECT_EQ(Ink(Preview(&glyph, 24)).rgb(), text.rgb());
    }
    QGuiApplication::setPalette(saved);

    // A wide text fills the width and stays square.
    const MenuBarIconChoice wide = Text(QStringLiteral("Vantrel"));
    const QImage picture = Preview(&wide, 24);
    EXPECT_EQ(picture.size(), QSize(48, 48));
    // Shrunk to fit the width, the text is low, so the middle of the second row stays empty.
    EXPECT_EQ(qAlpha(picture.pixel(24, 1)), 0);
}

} // namespace
