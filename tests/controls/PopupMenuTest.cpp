/*
 * Exercises the pop-up menu from filling its rows to choosing one, together with the delegate that
 * measures rows and the hook that reports the list's opening and closing. Selection reaches the
 * menu by tag or text search, by CommitSelection, or by mouse and keys in the open list, and the
 * tests compare currentIndex with the SelectionChanged reports. The highlight recorded through
 * ListWillHighlight is kept apart from the current row and from the list's own highlight. The last
 * test covers what accessibility clients read from the menu and from an editable combo box.
 */
#include "controls/popup/PopupMenu.h"
#include "controls/popup/PopupMenuHook.h"
#include "controls/popup/PopupMenuItemDelegate.h"
#include "controls/text/ComboBoxUndo.h"
#include "foundation/DualPicture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QStyleOptionViewItem>
#include <QTest>

#include <gtest/gtest.h>

#include "support/EventLoop.h"

#include <memory>

namespace {

// Rows as the windows fill them, plus a number tag, a caption with "&" and
// a row without a tag.
void Fill(PopupMenu& popup)
{
    popup.AddRowWithTag(QStringLiteral("At the top"), QStringLiteral("first"));
    popup.AddRowWithTag(QStringLiteral("At the bottom"), QStringLiteral("last"));
    // This tag is a number while the next row's "7" is text, so the searches by number below have
    // to find both kinds.
    popup.AddRowWithTag(QStringLiteral("Fish & Chips"), 3);
    popup.AddRowWithTag(QStringLiteral("Seven"), QStringLiteral("7"));
    popup.AddRowWithTag(QStringLiteral("Untagged"), QVariant());
}

} // namespace

// SetPopupSelection looks for the value first and turns to the fallback only when nothing matches.
// The last argument decides whether the fallback is a second tag to look for or a plain row index:
// with "none" as the value, index 1 selects row 1, while the tag "first" selects row 0.
TEST(PopupMenuTest, SelectionByTagOrTextFallsBackToASecondValueOrAnIndex)
{
    struct Case {
        const char* What;
        QVariant Value;
        bool ByTag;
        QVariant Fallback;
        bool FallbackIsValue;
        int Expected;
    };
    const std::vector<Case> cases{
        {"text, letter case aside", "AT THE BOTTOM", false, 0, false, 1},
        {"text with its ampersand as given", "Fish & Chips", false, 0, false, 2},
        {"text with a doubled ampersand is another text", "Fish && Chips", false, 4, false, 4},
        {"tag text", "Last", true, 0, false, 1},
        {"numeric tag against a number", 3.0, true, 0, false, 2},
        {"text tag against a number compares numerically", 7, true, 0, false, 3},
        {"no match selects the fallback index", "none", true, 1, false, 1},
        {"fallback index -2 selects no row", "none", true, -2, false, -1},
        {"no match with a fallback value", "none", true, "first", true, 0},
        {"fallback value that matches nothing selects no row", "none", true, "nothing", true, -1},
        {"the fallback search reaches an untagged row", "none", true, QVariant(), true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        PopupMenu popup;
        Fill(popup);
        // Each case starts on row 0, so an expected -1 shows that the selection was cleared, not
        // merely left unset.
        popup.setCurrentIndex(0);
        popup.SetPopupSelection(c.Value, c.ByTag, c.Fallback, c.FallbackIsValue);
        EXPECT_EQ(popup.currentIndex(), c.Expected);
    }
}

TEST(PopupMenuTest, RowsKeepTagsSubtitlesAndIconsAndEveryChangeIsReportedOnce)
{
    PopupMenu popup;
    QList<int> changes;
    QObject::connect(&popup, &PopupMenu::SelectionChanged, [&](int index) { changes << index; });
    QImage image(36, 36, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // Only the second picture is given; the row must still end up with an icon.
    auto icon = std::make_shared<DualPicture>(QImage(), image);
    popup.AddRowWithTag(QStringLiteral("Merge with Current Menu"), QStringLiteral("mode:merge"), icon,
                        QStringLiteral("  Keeps what is there  "));
    popup.AddRowWithTag(QStringLiteral("Replace Current Menu"), QStringLiteral("mode:replace"));

    EXPECT_EQ(popup.RowTag(1).toString(), QStringLiteral("mode:replace"));
    // The subtitle is kept under the tool tip role with its outer spaces trimmed, and a row
    // without one has no value there.
    EXPECT_EQ(popup.itemData(0, Qt::ToolTipRole).toString(), QStringLiteral("Keeps what is there"));
    EXPECT_FALSE(popup.itemIcon(0).isNull());
    EXPECT_TRUE(popup.itemData(1, Qt::ToolTipRole).isNull());

    popup.SetPopupSelection(QStringLiteral("mode:replace"), true, 0, false);
    popup.setCurrentIndex(0);
    // The first 0 comes from adding the first row, which an empty combo box selects by itself. The
    // 1 comes from the tag search and the last 0 from setCurrentIndex, with no change reported
    // twice.
    EXPECT_EQ(changes, (QList<int>{0, 1, 0}));

    popup.RemoveAllRows();
    EXPECT_EQ(popup.count(), 0);
    // Indexes start at 0 again after the removal, so a tag left behind by the old first row would
    // show up here.
    popup.AddRowWithTag(QStringLiteral("Again"), QStringLiteral("again"));
    EXPECT_EQ(popup.RowTag(0).toString(), QStringLiteral("again"));
}

TEST(PopupMenuTest, TwoLineRowsHoldBothLinesAndAMinimumWidth)
{
    PopupMenu popup;
    // Starts narrower than the minimum width, so that the minimum decides the first width check;
    // the later resize to 500 lets the control's own width decide.
    popup.resize(100, 24);
    QImage image(18, 18, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    popup.AddRowWithTag(QStringLiteral("Plain"), 1);
    popup.AddRowWithTag(QStringLiteral("Two lines"), 2, nullptr, QStringLiteral("second"));
    popup.AddRowWithTag(QStringLiteral("Two lines, icon"), 3, std::make_shared<DualPicture>(image, QImage()),
                        QStringLiteral("x"));
    popup.AddRowWithTag(QStringLiteral("Empty second line"), 4, nullptr, QString());

    auto* delegate = qobject_cast<PopupMenuItemDelegate*>(popup.itemDelegate());
    ASSERT_NE(delegate, nullptr);
    QStyleOptionViewItem option;
    option.font = popup.font();
    // Asks the delegate directly, so row sizes can be measured without opening the list. It reads
    // the popup's width at the time of the call, which is why resizing between calls changes the
    // answer.
    auto hint = [&](int row) { return delegate->sizeHint(option, popup.model()->index(row, 0)); };
    EXPECT_GT(hint(1).height(), hint(0).height());
    EXPECT_EQ(hint(1).height(), hint(2).height());
    // The row asks for the wider of the control and 320 points.
    EXPECT_EQ(hint(1).width(), 320);
    popup.resize(500, 24);
    EXPECT_EQ(hint(2).width(), 500);
    // An empty subtitle counts as none, so this row stays lower than the two-line rows.
    EXPECT_LT(hint(3).height(), hint(1).height());
}

// Calls the hook by hand in the order of a real menu: open, highlight, close. Each of the two
// signals must come through exactly once.
TEST(PopupMenuTest, TheHookForwardsToItsPopupOnlyWhileItExists)
{
    auto popup = std::make_unique<PopupMenu>();
    popup->AddRowWithTag(QStringLiteral("One"), 1);
    PopupMenuHook* hook = popup->MenuHook();
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(hook->Owner(), popup.get());
    int opened = 0;
    int closed = 0;
    QObject::connect(popup.get(), &PopupMenu::MenuWillOpen, [&] { ++opened; });
    QObject::connect(popup.get(), &PopupMenu::MenuDidClose, [&] { ++closed; });
    hook->WillOpen();
    hook->WillHighlight(0);
    hook->DidClose();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    // After the close no row remains recorded, although WillHighlight named row 0 before it.
    EXPECT_EQ(popup->HighlightedIndex(), -1);

    // This hook shares the view but has no owner, so its call must neither crash nor reach the
    // popup: the count stays at 1.
    PopupMenuHook orphan(popup->view(), nullptr);
    orphan.WillOpen();
    EXPECT_EQ(opened, 1);
}

TEST(PopupMenuTest, CommitSelectsInRangeRowsOnly)
{
    PopupMenu popup;
    Fill(popup);
    popup.setCurrentIndex(0);
    popup.CommitSelection(2);
    EXPECT_EQ(popup.currentIndex(), 2);
    // Fill adds five rows, 0 to 4, so 9 and -1 both lie outside and leave row 2 selected.
    popup.CommitSelection(9);
    popup.CommitSelection(-1);
    EXPECT_EQ(popup.currentIndex(), 2);
    // A commit made while one runs is refused.
    QObject::connect(&popup, &PopupMenu::SelectionChanged, &popup, [&](int) { popup.CommitSelection(0); });
    // The handler asks for row 0 while this commit is still reporting row 1. If the nested call
    // went through, the menu would end on row 0.
    popup.CommitSelection(1);
    EXPECT_EQ(popup.currentIndex(), 1);
}

// A caller that follows the highlight itself moves the open list's
// highlight to the row it names, so Return then chooses that row; the
// list's own highlight changes are not recorded as such a call.
TEST(PopupMenuTest, AHighlightFromTheOwnerMovesTheOpenListsHighlight)
{
    QWidget window;
    window.resize(300, 100);
    auto* popup = new PopupMenu(&window);
    popup->setGeometry(10, 10, 200, 24);
    Fill(*popup);
    popup->setCurrentIndex(0);
    // Connected after row 0 was selected, so the list holds only what the open list's choice
    // reports.
    QList<int> changes;
    QObject::connect(popup, &PopupMenu::SelectionChanged, [&](int index) { changes << index; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return window.isActiveWindow(); }));
    // The click goes to the window in its own coordinates; (50, 20) falls inside the popup, which
    // covers 200 by 24 from (10, 10).
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(50, 20));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return popup->view()->isVisible(); }));

    // The list's own moves leave the owner's record alone.
    QTest::keyClick(popup->view(), Qt::Key_Down);
    EXPECT_EQ(popup->HighlightedIndex(), -1);

    popup->ListWillHighlight(3);
    EXPECT_EQ(popup->HighlightedIndex(), 3);
    EXPECT_EQ(popup->view()->currentIndex().row(), 3);
    // A row that does not exist is recorded, and the highlight stays.
    popup->ListWillHighlight(9);
    EXPECT_EQ(popup->HighlightedIndex(), 9);
    EXPECT_EQ(popup->view()->currentIndex().row(), 3);

    QTest::keyClick(popup->view(), Qt::Key_Return);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return !popup->view()->isVisible(); }));
    EXPECT_EQ(popup->currentIndex(), 3);
    // Moving the highlight reports nothing; only Return does, and only once.
    EXPECT_EQ(changes, QList<int>{3});
}

// A reader hears a combo box's current choice as its value and its name
// (the label names it through its relation), for a pop-up menu and for the
// editable combo box alike, and the new choice after a change.
TEST(PopupMenuTest, AReaderHearsTheCurrentChoiceAsValueAndName)
{
    QWidget window;
    auto* popup = new PopupMenu(&window);
    Fill(*popup);
    // The name read below must be the current choice and not this text, so setting it makes the
    // check meaningful.
    popup->setAccessibleName(QStringLiteral("Folders"));
    auto* combo = new ComboBoxUndo(&window);
    combo->setEditable(true);
    combo->AddRowWithTag(QStringLiteral("example.org"), 1);
    combo->AddRowWithTag(QStringLiteral("example.net"), 2);
    for (QComboBox* each : {static_cast<QComboBox*>(popup), static_cast<QComboBox*>(combo)}) {
        each->setCurrentIndex(1);
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(each);
        ASSERT_NE(heard, nullptr);
        EXPECT_EQ(heard->role(), QAccessible::ComboBox);
        EXPECT_EQ(heard->text(QAccessible::Value), each->currentText()) << each->metaObject()->className();
        EXPECT_EQ(heard->text(QAccessible::Name), each->currentText()) << each->metaObject()->className();
        each->setCurrentIndex(0);
        // The interface obtained before the change is asked again, so it has to read the control's
        // present state instead of a remembered one.
        EXPECT_EQ(heard->text(QAccessible::Value), each->itemText(0)) << each->metaObject()->className();
    }
}
