/*
 * Opens App Actions and then the Notes submenu inside it, once by keyboard and once through the
 * accessibility interface, and checks each level's rows, height on the screen and accessible
 * parent. Both ways run through the same loop, which steps from a menu to its submenu and opens
 * the whole chain twice, so that submenus already filled are covered too. The fixture is restarted
 * between the ways, so neither profits from menus the other has filled.
 */
#include "statusmenu/TrayMenu.h"
#include "support/StatusMenuFixture.h"

#include <QAccessible>
#include <QProxyStyle>
#include <QTest>

using namespace TestSupport;

namespace {

// Menus with room above their first row, as most desktop styles give them:
// a menu lines a submenu's first row up with the submenu's row.
class MarginMenuStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // With a margin of 9, a submenu whose frame merely starts at the height of its row shows
        // its first row at least 9 pixels too low, which the RowTop comparison catches.
        return metric == PM_MenuVMargin ? 9 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

class StatusMenuSubmenuTest : public StatusMenuFixture {
protected:
    // Clicks the tray icon and waits for the menu to be open.
    QMenu* Open()
    {
        TrayItem()->Click();
        EXPECT_TRUE(WaitUntil([] { return StatusMenuItem::eStatusItem()->IsTracking(); }));
        return StatusMenuItem::eStatusItem()->OpenMenu();
    }

    // Where the row starts on the screen.
    static int RowTop(QMenu* menu, QAction* row) { return menu->mapToGlobal(menu->actionGeometry(row).topLeft()).y(); }
};

TEST_F(StatusMenuSubmenuTest, TheRightKeyOrAReaderOpensEachSubmenuFullBesideItsRow)
{
    const QStringList actionsRows{QStringLiteral("Hide All"), QStringLiteral("---"),
                                  QStringLiteral("Running Applications(off)"), QStringLiteral("Notes>")};
    // Includes the sampling row, which is not offered to root, so this is the list an ordinary
    // user sees.
    const QStringList notesRows{QStringLiteral("Switch To"),
                                QStringLiteral("Hide"),
                                QStringLiteral("Sample Activity…"),
                                QStringLiteral("Quit"),
                                QStringLiteral("Relaunch"),
                                QStringLiteral("---"),
                                QStringLiteral("Show in File Manager"),
                                QStringLiteral("App Information…"),
                                QStringLiteral("Copy Process ID"),
                                QStringLiteral("---"),
                                QStringLiteral("Pin Application"),
                                QStringLiteral("Exclude from Menu"),
                                QStringLiteral("---"),
                                QStringLiteral("Force Quit…")};
    const struct {
        const char* name;
        std::function<void(QMenu*, QAction*)> open;
    } ways[] = {
        {"keys",
         [](QMenu* menu, QAction* row) {
             // Down from the first row until the highlight is on the row.
             QTest::keyClick(menu, Qt::Key_Home);
             // Bounded by the number of rows, so a row the keys cannot reach ends in the assertion
             // below instead of an endless loop. App Actions has four rows, hence four presses at
             // most.
             for (int i = 0; i < menu->actions().size() && menu->activeAction() != row; ++i) {
                 QTest::keyClick(menu, Qt::Key_Down);
             }
             // A failed assertion leaves only this lambda, not the test. The test then stops at
             // its own wait for the submenu to become visible.
             ASSERT_EQ(menu->activeAction(), row);
             QTest::keyClick(menu, Qt::Key_Right);
         }},
        {"reader",
         [](QMenu*, QAction* row) {
             QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(row)->actionInterface();
             ASSERT_TRUE(actions);
             // A row with a submenu must offer showing it and nothing else, so that a reader has
             // no press action that would do something different.
             ASSERT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::showMenuAction()});
             actions->doAction(QAccessibleActionInterface::showMenuAction());
         }},
    };
    // Outlives the menus, which are deleted once the event loop turns.
    auto* style = new MarginMenuStyle;
    // QWidget::setStyle does not take ownership, so the application object is made the owner.
    style->setParent(QCoreApplication::instance());
    for (const auto& way : ways) {
        // The framework has already called SetUp and will call TearDown at the end, so this order
        // keeps the pairs balanced.
        TearDown();
        SetUp();
        Running(901, QStringLiteral("Notes"));
        ASSERT_EQ(StatusMenuItem::CreateMenu(), QString());
        // The second opening gets the submenus the first one filled.
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE(testing::Message() << way.name << ", opening " << opening);
            QMenu* top = Open();
            ASSERT_TRUE(top);
            QMenu* parent = top;
            QAction* row = Find(top, QStringLiteral("App Actions"));
            for (const QStringList& rows : {actionsRows, notesRows}) {
                ASSERT_TRUE(row && row->menu());
                QMenu* submenu = row->menu();
                // Set before the submenu opens, since its position depends on the margin.
                submenu->setStyle(style);
                way.open(parent, row);
                ASSERT_TRUE(WaitUntil([submenu] { return submenu->isVisible(); }));
                ASSERT_EQ(ListedRows(submenu).join(u'|').toStdString(), rows.join(u'|').toStdString());
                EXPECT_EQ(RowTop(submenu, submenu->actions().first()), RowTop(parent, row));
                // A reader hears it under its row.
                EXPECT_EQ(QAccessible::queryAccessibleInterface(submenu)->parent()->object(), row);
                parent = submenu;
                // Leads from App Actions to the Notes row for the second round. After that round
                // there is no further level, and the null row is not used.
                row = rows == actionsRows ? Find(submenu, QStringLiteral("Notes")) : nullptr;
            }
            top->hide();
            ASSERT_TRUE(WaitUntil([] { return !StatusMenuItem::eStatusItem()->IsTracking(); }));
            // Carries out pending deleteLater calls now, so that discarded menus do not last into
            // the next opening.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace
