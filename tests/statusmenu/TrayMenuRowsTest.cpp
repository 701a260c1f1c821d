// The status menu's rows as they are drawn, placed and heard: shown under
// the offscreen platform, drawn by the menus' real style.
#include "statusmenu/TrayMenu.h"
#include "statusmenu/TrayMenuItem.h"
#include "support/EventLoop.h"
#include "support/StatusMenuFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QPixmap>
#include <QScreen>

using namespace TestSupport;

namespace {

// The tests open real popups, and the list of open popups belongs to the application, so one left
// open would reach into the next test.
class TrayMenuRowsTest : public StatusMenuFixture {
protected:
    void TearDown() override
    {
        // Hiding the active popup makes the one beneath it active, so the loop closes a chain of
        // submenus from the top until none is left, also after a test that stopped at a failed
        // ASSERT.
        for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget()) {
            popup->hide();
        }
        StatusMenuFixture::TearDown();
    }

    static void Show(QMenu* menu, const QPoint& at)
    {
        Fill(menu);
        menu->popup(at);
        // A failed ASSERT here returns from this helper only; the calling test runs on.
        ASSERT_TRUE(WaitUntil([menu] { return menu->isVisible(); }));
    }

    // Opens the row's submenu as the Right key does.
    static QMenu* OpenSubmenu(QMenu* menu, QAction* row)
    {
        // QMenu applies the Right key to its active action, so the row has to be active before the
        // key arrives.
        menu->setActiveAction(row);
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(menu, &right);
        QMenu* submenu = row->menu();
        // A row without a submenu fails the wait instead of crashing it, and null is then
        // returned, which is why callers assert the result.
        EXPECT_TRUE(WaitUntil([submenu] { return submenu && submenu->isVisible(); }));
        return submenu;
    }

    // The columns of the row where its picture differs from the other's.
    static QList<int> DifferingColumns(const QImage& a, const QImage& b)
    {
        // Only the area both pictures share is compared: widths of 200 and 240 give columns 0 to
        // 191.
        QList<int> columns;
        // Short of the narrower row's end, where its menu's frame is.
        for (int x = 0; x < std::min(a.width(), b.width()) - 8; ++x) {
            for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    columns.append(x);
                    // One differing pixel settles the column, so each column is listed once and in
                    // ascending order, which lets callers read first() as the leftmost.
                    break;
                }
            }
        }
        return columns;
    }

    // The columns where the row has ink of the text's darkness.
    static QList<int> InkColumns(const QImage& picture)
    {
        QList<int> columns;
        for (int x = 0; x < picture.width(); ++x) {
            for (int y = 0; y < picture.height(); ++y) {
                // qGray runs from 0 for black to 255 for white, so dark text counts while a middle
                // grey of 128 or a light background does not.
                if (qGray(picture.pixel(x, y)) < 100) {
                    columns.append(x);
                    break;
                }
            }
        }
        return columns;
    }

    static QImage RowPicture(QMenu* menu, QAction* row)
    {
        // RGB32 pixels read back with full alpha, so they can be compared directly with qRgb
        // values and with other row pictures.
        return menu->grab(menu->actionGeometry(row)).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(TrayMenuRowsTest, AHighlightedRowDrawsItsIconAsItIs)
{
    TrayMenu menu;
    QPixmap blue(32, 32);
    blue.fill(QColor(0, 0, 220));
    // An icon with pictures of its own for the highlighted modes, which the
    // style would draw in a highlighted row: in the highlight's colour here,
    // so that they vanish in it.
    QPixmap washed(32, 32);
    washed.fill(menu.palette().color(QPalette::Highlight));
    QIcon icon(blue);
    icon.addPixmap(washed, QIcon::Active);
    icon.addPixmap(washed, QIcon::Selected);
    auto* row = new TrayMenuItem(QStringLiteral("Blue"), &menu);
    row->setIcon(icon);
    menu.addAction(row);
    menu.addAction(new TrayMenuItem(QStringLiteral("Other"), &menu));
    Show(&menu, QPoint(40, 40));
    // Each call grabs the row anew, so the same count can be taken before and after the highlight.
    const auto bluePixels = [&] {
        const QImage shot = RowPicture(&menu, row);
        int count = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                // Only the exact blue counts; a blended or tinted pixel is as good as missing.
                count += shot.pixel(x, y) == qRgb(0, 0, 220) ? 1 : 0;
            }
        }
        return count;
    };
    const int plain = bluePixels();
    // Without this floor an icon that is not drawn at all would pass below as 0 equals 0. An icon
    // of 16 by 16 pixels would give 256.
    ASSERT_GT(plain, 100);
    menu.setActiveAction(row);
    EXPECT_EQ(bluePixels(), plain);
}

TEST_F(TrayMenuRowsTest, AHiddenApplicationsRowIsDrawnAsEnabledWithItsMarkerAfterTheName)
{
    // Three pictures are compared: the row of the visible application, the row of the hidden one,
    // and a row with the icon but no caption, which tells the icon's ink from the caption's.
    const ApplicationEntryRef quiet = Running(741, QStringLiteral("Quietly Named Application"));
    QMenu* shown = Build();
    QAction* row = Find(shown, QStringLiteral("Quietly Named Application"));
    ASSERT_TRUE(row);
    Show(shown, QPoint(40, 40));
    const QImage plain = RowPicture(shown, row);
    shown->hide();

    // The state changes after the first picture is taken, and the row is looked up again in the
    // newly built menu rather than reused from the first.
    quiet->NativeApplication->SetHidden(true);
    StatusMenuItem::Refresh();
    QMenu* hiddenMenu = Build();
    QAction* hiddenRow = Find(hiddenMenu, QStringLiteral("Quietly Named Application"));
    ASSERT_TRUE(hiddenRow && hiddenRow->isEnabled());
    Show(hiddenMenu, QPoint(40, 40));
    const QImage hidden = RowPicture(hiddenMenu, hiddenRow);

    // The caption is drawn as it was (not dimmed): the two rows differ only
    // where the marker is, and that is past the caption's last letter.
    const QImage empty = [&] {
        // This menu ends with the lambda; the picture is returned by value and outlives it.
        TrayMenu blank;
        auto* item = new TrayMenuItem(QString(), &blank);
        item->setIcon(hiddenRow->icon());
        blank.addAction(item);
        // Without a caption the menu would shrink to its icon, so it is held to the real menu's
        // width.
        blank.setFixedWidth(hiddenMenu->width());
        Show(&blank, QPoint(40, 40));
        return RowPicture(&blank, item);
    }();
    QList<int> caption = InkColumns(plain);
    for (int x : InkColumns(empty)) {
        // Ink at 10, 11, 40 and 41 in the full row and at 10 and 11 in the blank one leaves 40 and
        // 41 for the caption.
        caption.removeAll(x); // the icon's
    }
    const QList<int> marker = DifferingColumns(hidden, plain);
    // Both lists must have entries before first() and last() may be called on them.
    ASSERT_FALSE(caption.isEmpty());
    ASSERT_FALSE(marker.isEmpty());
    // A dimmed caption would differ within its own letters, so the first difference would fall
    // before the caption's end and fail here.
    EXPECT_GT(marker.first(), caption.last())
        << "the marker starts at " << marker.first() << ", the caption ends at " << caption.last();
}

TEST_F(TrayMenuRowsTest, AThirdLevelOpensBesideItsParentNeverOverTheStatusMenu)
{
    Running(742, QStringLiteral("Alpha"));
    QMenu* top = Build();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Hung from a tray at the top right corner, as the tray icon opens it.
    Fill(top);
    // QRect::right() is the last column inside, hence the + 1: on a screen of columns 0 to 799 a
    // menu 200 wide starts at 600 and ends flush with the edge. That leaves no room on the right,
    // so submenus must open to the left. sizeHint depends on the rows, so the menu is filled
    // first.
    Show(top, QPoint(screen.right() - top->sizeHint().width() + 1, screen.top()));
    QMenu* actions = OpenSubmenu(top, Find(top, QStringLiteral("App Actions")));
    ASSERT_TRUE(actions);
    EXPECT_FALSE(actions->geometry().intersects(top->geometry()));
    QMenu* alpha = OpenSubmenu(actions, Find(actions, QStringLiteral("Alpha")));
    ASSERT_TRUE(alpha);
    EXPECT_FALSE(alpha->geometry().intersects(top->geometry()))
        << "the third level covers the status menu: " << alpha->geometry().x() << "+" << alpha->geometry().width()
        << " over " << top->geometry().x();
    // Touching without gap or overlap: if the parent starts at 400, the third level's last column
    // is 399.
    EXPECT_EQ(alpha->geometry().right() + 1, actions->geometry().left()) << "it opens beside its parent";
}

TEST_F(TrayMenuRowsTest, TheSettingsShortcutWorksWhileTheMenuIsOpen)
{
    QList<StatusMenuProgramCommand> commands;
    StatusMenuItem::SetProgramCommandHandler(
        [&](StatusMenuProgramCommand command, const ApplicationEntryRef&) { commands.append(command); });
    QMenu* top = Build();
    QAction* settings = Find(top, QStringLiteral("Settings…"));
    ASSERT_TRUE(settings);
    // Checked first, so that a changed shortcut fails here and not as a timeout further down.
    ASSERT_EQ(settings->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    Show(top, QPoint(40, 40));
    // Pressed while a submenu holds the keyboard.
    QMenu* help = OpenSubmenu(top, Find(top, QStringLiteral("Help and Support")));
    ASSERT_TRUE(help);
    // The key goes to the submenu, though the Settings row belongs to the top menu, so the
    // shortcut must be found beyond the menu that receives it.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Comma, Qt::ControlModifier);
    QApplication::sendEvent(help, &press);
    EXPECT_TRUE(WaitUntil([&] { return commands.contains(StatusMenuProgramCommand::Settings); }));
    EXPECT_FALSE(top->isVisible());
    EXPECT_FALSE(help->isVisible());
    // Comparing the whole list also catches a command delivered twice, which contains() above
    // would let through.
    EXPECT_EQ(commands, QList<StatusMenuProgramCommand>{StatusMenuProgramCommand::Settings});
}

TEST_F(TrayMenuRowsTest, AReaderHearsTheRunningMarkInWordsAndSubmenuRowsAsMenus)
{
    const ApplicationEntryRef front = Running(743, QStringLiteral("Front"));
    Running(744, QStringLiteral("Behind"));
    // Set before Build, so that the rows are made with this application in front.
    front->NativeApplication->SetActive(true);
    QMenu* top = Build();
    QAction* frontRow = Find(top, QStringLiteral("Front"));
    QAction* behindRow = Find(top, QStringLiteral("Behind"));
    ASSERT_TRUE(frontRow && behindRow);
    ASSERT_TRUE(frontRow->isChecked()) << "the mark is still drawn";
    const struct {
        QAction* row;
        const char* description;
    } rows[] = {{frontRow, "Running, in front"}, {behindRow, "Running"}};
    for (const auto& r : rows) {
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(r.row);
        ASSERT_TRUE(heard);
        // The action itself is checked, as asserted above, yet its accessible state must not say
        // so: the description carries the mark in words.
        EXPECT_FALSE(heard->state().checked) << r.description;
        EXPECT_FALSE(heard->state().checkable) << r.description;
        EXPECT_EQ(heard->text(QAccessible::Description).toStdString(), r.description);
        EXPECT_EQ(heard->role(), QAccessible::MenuItem) << r.description;
    }

    for (const QString& title : {QStringLiteral("App Actions"), QStringLiteral("Help and Support")}) {
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(Find(top, title));
        ASSERT_TRUE(heard);
        EXPECT_EQ(heard->role(), QAccessible::PopupMenu) << title.toStdString();
        EXPECT_TRUE(heard->state().hasPopup) << title.toStdString();
        // Asserted before child(0) is used: the row's one child is its submenu, the very object
        // the action holds.
        ASSERT_EQ(heard->childCount(), 1) << title.toStdString();
        EXPECT_EQ(heard->child(0)->object(), Find(top, title)->menu());
    }
}

} // namespace
