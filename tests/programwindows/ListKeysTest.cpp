// The keys of the lists in a shown window: Tab leaves a list, and the Menu
// key and Shift+F10 open the current row's menu.
#include "programwindows/ApplicationsFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace TestSupport;

namespace {

class ListKeysTest : public ApplicationsFixture {
protected:
    void SetUp() override
    {
        ApplicationsFixture::SetUp();
        PinFolders({"A", "B", "C", "D"});
        Window->Show(QString(), false);
        ASSERT_TRUE(WaitUntil([this] { return Window->isActiveWindow(); }));
    }

    // Opens the row menu with the key and gives back where it came up and
    // what it held; the menu is closed at once.
    struct Opened {
        QPoint At; // in the list's viewport
        QStringList Rows;
    };
    Opened OpenMenu(const std::function<void()>& key)
    {
        Opened opened;
        const QMetaObject::Connection built =
            QObject::connect(Pinned(), &ApplicationsTable::ContextMenuBuilt, [&](QMenu* menu) {
                QTimer::singleShot(0, menu, [&, menu] {
                    opened.At = Pinned()->viewport()->mapFromGlobal(menu->pos());
                    for (const QAction* item : menu->actions()) {
                        if (!item->isSeparator()) {
                            opened.Rows << item->text();
                        }
                    }
                    menu->close();
                });
            });
        key();
        QObject::disconnect(built);
        return opened;
    }
};

TEST_F(ListKeysTest, TabAndShiftTabLeaveTheListForTheNextControl)
{
    Pinned()->setFocus();
    Pinned()->setCurrentCell(1, 0);
    QTest::keyClick(Window->windowHandle(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), Pinned());
    EXPECT_EQ(Pinned()->currentRow(), 1) << "Tab moved no cell";
    QTest::keyClick(Window->windowHandle(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Pinned());
}

TEST_F(ListKeysTest, TheMenuKeyAndShiftF10OpenTheCurrentRowsMenuForItsSelection)
{
    Pinned()->setFocus();
    Select({1, 2});
    Pinned()->setCurrentCell(2, 0, QItemSelectionModel::NoUpdate);
    const QRect row = Pinned()->visualRect(Pinned()->model()->index(2, 0));
    const auto inRow = [&row](const QPoint& at) { return at.y() >= row.top() && at.y() <= row.bottom(); };

    // The Menu key, as the desktop delivers it: to the focused list, at the
    // middle of the list or at the pointer, here far below the rows.
    const Opened byMenuKey = OpenMenu([this] {
        const QPoint pointer(5, Pinned()->height() - 5);
        QContextMenuEvent request(QContextMenuEvent::Keyboard, pointer, Pinned()->mapToGlobal(pointer));
        QCoreApplication::sendEvent(Pinned(), &request);
    });
    EXPECT_TRUE(inRow(byMenuKey.At)) << byMenuKey.At.y() << " is not in " << row.top() << "…" << row.bottom();
    EXPECT_FALSE(byMenuKey.Rows.isEmpty());
    EXPECT_EQ(SelectedNames(), (QStringList{"B", "C"})) << "the menu is for the selection the row is in";

    const Opened byShiftF10 = OpenMenu(
        [this] { QTest::keyClick(Window->windowHandle(), Qt::Key_F10, Qt::ShiftModifier); });
    EXPECT_TRUE(inRow(byShiftF10.At)) << byShiftF10.At.y();
    EXPECT_EQ(byShiftF10.Rows, byMenuKey.Rows);
    EXPECT_EQ(SelectedNames(), (QStringList{"B", "C"}));
}

} // namespace
