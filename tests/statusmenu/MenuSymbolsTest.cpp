#include "statusmenu/MenuSymbols.h"

#include "support/AppFixture.h"
#include "support/SymbolFixture.h"
#include "windows/MainMenuItems.h"

#include <QAction>
#include <QMenu>

namespace {

using TestSupport::IconThemeGuard;

int UnavailableLines()
{
    int count = 0;
    for (const QString& line : DebugLogging::LogLines()) {
        count += line.startsWith(QStringLiteral("Vantrel symbol is unavailable: ")) ? 1 : 0;
    }
    return count;
}

// Every item of the menus and their submenus that carries an image.
int ItemsWithImages(const QList<QMenu*>& menus)
{
    int count = 0;
    for (QMenu* menu : menus) {
        for (QAction* item : menu->actions()) {
            count += item->icon().isNull() ? 0 : 1;
            // The row that opens a submenu has been counted for its own image above; the recursion
            // adds the rows inside it.
            if (item->menu()) {
                count += ItemsWithImages({item->menu()});
            }
        }
    }
    return count;
}

class MenuSymbolsTest : public TestSupport::AppFixture {
protected:
    IconThemeGuard mTheme;
};

TEST_F(MenuSymbolsTest, AKnownSymbolGetsItsImageAndAnUnknownOneIsLoggedAtEachRequest)
{
    QAction item;
    MenuSymbols::ApplyDesktop(&item, QStringLiteral("preferences-system"));
    EXPECT_FALSE(item.icon().isNull());
    EXPECT_EQ(DebugLogging::LogLines().size(), 0);

    QAction other;
    MenuSymbols::ApplyDesktop(&other, QStringLiteral("no.such.symbol"));
    EXPECT_TRUE(other.icon().isNull());
    EXPECT_EQ(DebugLogging::LogLines(), QStringList{QStringLiteral("Vantrel symbol is unavailable: no.such.symbol")});
    // The same name again adds a second line: a failed lookup is not remembered to keep later ones
    // quiet.
    MenuSymbols::ApplyDesktop(&other, QStringLiteral("no.such.symbol"));
    EXPECT_EQ(UnavailableLines(), 2);

    // A null item and an empty name are both ignored without a log line, so the count stays at 2.
    MenuSymbols::ApplyDesktop(nullptr, QStringLiteral("preferences-system"));
    MenuSymbols::ApplyDesktop(&other, QString());
    EXPECT_TRUE(other.icon().isNull());
    EXPECT_EQ(DebugLogging::LogLines().size(), 2);
}

TEST_F(MenuSymbolsTest, AChangeOfPaletteRedrawsTheSymbolsInTheNewTextColour)
{
    QAction item;
    MenuSymbols::ApplyDesktop(&item, QStringLiteral("edit-delete"));
    const QColor light(235, 235, 235);
    QPalette dark = QGuiApplication::palette();
    dark.setColor(QPalette::WindowText, light);
    QGuiApplication::setPalette(dark);
    // The symbol has to be applied again after the change. An image kept from the first call would
    // still have the old text colour and fail the comparison below.
    MenuSymbols::ApplyDesktop(&item, QStringLiteral("edit-delete"));

    EXPECT_EQ(TestSupport::InkColour(item.icon().pixmap(QSize(32, 32), 1.0).toImage()), light);
}

// A name the theme lacks and that has no outline takes the picture of its
// stand-in, whatever the case of the name; a drawn name keeps its own.
TEST_F(MenuSymbolsTest, ANameWithoutPictureFallsBackToItsStandIn)
{
    // Converted to QImage because images can be compared by their pixels, which pixmaps do not
    // offer.
    const auto image = [](const QString& name) { return MenuSymbols::GlyphPixmap(name, QString(), 16).toImage(); };
    for (const QString& name : {QStringLiteral("document-open-recent"), QStringLiteral("Document-Open-Recent")}) {
        EXPECT_EQ(MenuSymbols::FallbackSymbolName(name), QStringLiteral("view-refresh"));
        ASSERT_FALSE(image(name).isNull()) << name.toStdString();
        EXPECT_EQ(image(name), image(QStringLiteral("view-refresh"))) << name.toStdString();
    }
    // Drawn from its own outline, though it names a stand-in.
    EXPECT_EQ(MenuSymbols::FallbackSymbolName(QStringLiteral("view-fullscreen")), QStringLiteral("view-restore"));
    EXPECT_NE(image(QStringLiteral("view-fullscreen")), image(QStringLiteral("view-restore")));
    EXPECT_EQ(MenuSymbols::FallbackSymbolName(QStringLiteral("edit-copy")), QString());
    EXPECT_EQ(UnavailableLines(), 0);
}

// Under a desktop without an icon theme every symbol of the main menu is
// drawn, and an opening logs nothing.
TEST_F(MenuSymbolsTest, EveryMainMenuSymbolIsDrawnWithoutAnIconTheme)
{
    app()->ApplyMenuSymbols();
    EXPECT_EQ(DebugLogging::LogLines(), QStringList());
    // Counts the rows with an icon in all registered menus and their submenus; it has to be
    // changed along with the number of symbols in the main menu.
    EXPECT_EQ(ItemsWithImages(MainMenuRegistry::Menus()), 34);
    for (QAction* item :
         {MainMenu::FileClose(), MainMenu::WindowZoom(), MainMenu::HelpReportaBug(), MainMenu::HelpCheckforUpdates()}) {
        ASSERT_NE(item, nullptr);
        // An icon that is not null may still deliver an empty pixmap, so a few items are asked for
        // a real one.
        EXPECT_FALSE(item->icon().pixmap(16).isNull()) << item->objectName().toStdString();
    }
}

} // namespace
