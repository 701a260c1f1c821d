#include "foundation/SymbolOutlines.h"
#include "foundation/ExtensionGraphics.h"
#include "support/SymbolFixture.h"

#include <QDir>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace ExtensionGraphics;
using TestSupport::IconThemeGuard;
using TestSupport::InkColour;

int PaintedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) > 127 ? 1 : 0;
        }
    }
    return count;
}

QImage IconImage(const QIcon& icon, int pixels)
{
    return icon.pixmap(QSize(pixels, pixels)).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(SymbolOutlines, EverySymbolDrawsItsOwnOutlineWithoutAnIconTheme)
{
    IconThemeGuard guard;
    QSet<QString> names;
    QList<QImage> drawn;
    for (const SymbolOutlines::Outline& outline : SymbolOutlines::All()) {
        const QString name = QString::fromLatin1(outline.Symbol);
        EXPECT_FALSE(names.contains(name)) << "twice in the table: " << outline.Symbol;
        names.insert(name);
        EXPECT_FALSE(QString::fromLatin1(outline.ThemeName).isEmpty()) << outline.Symbol;

        const QImage picture = SystemImageBVK(name, 16).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(picture.size(), QSize(32, 32)) << outline.Symbol;
        EXPECT_GT(PaintedPixels(picture), 40) << outline.Symbol;
        for (const QImage& other : drawn) {
            EXPECT_NE(picture, other) << outline.Symbol << " looks like an earlier symbol";
        }
        drawn.append(picture);

        const QIcon icon = SystemIconBVK(name);
        ASSERT_FALSE(icon.isNull()) << outline.Symbol;
        EXPECT_GT(PaintedPixels(IconImage(icon, 16)), 10) << outline.Symbol;
        EXPECT_EQ(IconImage(icon, 32), picture) << outline.Symbol;
    }
    EXPECT_TRUE(SystemIconBVK(QStringLiteral("no.such.symbol.anywhere")).isNull());
}

TEST(SymbolOutlines, OutlinesTakeThePaletteTextColourOfTheMoment)
{
    IconThemeGuard guard;
    for (const QColor& text : {QColor(200, 30, 90), QColor(240, 240, 240)}) {
        QPalette palette = QGuiApplication::palette();
        palette.setColor(QPalette::WindowText, text);
        QGuiApplication::setPalette(palette);
        EXPECT_EQ(InkColour(IconImage(SystemIconBVK(QStringLiteral("xmark")), 32)), text);
        EXPECT_EQ(InkColour(SystemImageBVK(QStringLiteral("doc.on.doc"), 16)), text);
    }
}

TEST(SymbolOutlines, TheThemesOwnIconComesFirst)
{
    IconThemeGuard guard;
    ASSERT_TRUE(guard.UseTheme(
        {{QStringLiteral("list-add"), QColor(0, 0, 255)}, {QStringLiteral("vantrel-test-only"), QColor(0, 255, 0)}}));
    // A symbol whose theme name the theme has, and a theme name used as it stands.
    EXPECT_EQ(IconImage(SystemIconBVK(QStringLiteral("plus")), 16).pixelColor(2, 2), QColor(0, 0, 255));
    EXPECT_EQ(IconImage(SystemIconBVK(QStringLiteral("vantrel-test-only")), 16).pixelColor(8, 8), QColor(0, 255, 0));
    EXPECT_EQ(SystemImageBVK(QStringLiteral("plus"), 16).pixelColor(2, 2), QColor(0, 0, 255));
    // The theme lacks this one: the outline stands in.
    EXPECT_EQ(IconImage(SystemIconBVK(QStringLiteral("xmark")), 16).pixelColor(0, 15).alpha(), 0);
}

// Every outline at 2x with its 1x form beside it, for a look by eye.
TEST(SymbolOutlines, Sheet)
{
    IconThemeGuard guard;
    const auto outlines = SymbolOutlines::All();
    const int columns = 4;
    const int cellWidth = 260;
    const int cellHeight = 48;
    const int rows = int((outlines.size() + columns - 1) / columns);
    QImage sheet(columns * cellWidth, rows * cellHeight, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    for (int i = 0; i < int(outlines.size()); ++i) {
        const QString name = QString::fromLatin1(outlines[i].Symbol);
        const int x = (i % columns) * cellWidth + 8;
        const int y = (i / columns) * cellHeight + 8;
        QImage big = SystemImageBVK(name, 16);
        big.setDevicePixelRatio(1.0);
        painter.drawImage(x, y, big);
        painter.drawImage(x + 40, y + 8, IconImage(SystemIconBVK(name), 16));
        painter.setPen(Qt::black);
        painter.drawText(QRect(x + 64, y, cellWidth - 72, 32), Qt::AlignVCenter, name);
    }
    painter.end();
    const QString folder = QStringLiteral(VANTREL_BUILD_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(sheet.save(folder + QStringLiteral("/symbols.png")));
}

} // namespace
