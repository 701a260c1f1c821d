/*
 * Checks how the icon editor on the Preferences window's appearance pane turns typed text, gallery
 * picks and the character picker button into a saved tray icon or a status message. A typical test
 * opens the pane, acts through a handler or a Qt event, calls Fire to run the deferred call this
 * queued, and then reads TrayIconController or the window. Before Fire the old icon is still the
 * selected one, so the order of these steps matters. Closing the window and pressing Return in the
 * gallery save without Fire. Tests that open a real menu must queue the code that reads it
 * beforehand, because the menu blocks in its own event loop.
 */
#include "programwindows/PreferencesFixture.h"

#include "controls/StatusIconTable.h"
#include "controls/text/TextFieldUndo.h"
#include "trayicon/TrayIconChoice.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

using namespace TestSupport;
using namespace PreferencesPanes;

class PreferencesIconEditorTest : public PreferencesFixture {
protected:
    PreferencesWindow* OpenAppearance()
    {
        PreferencesWindow* window = OpenPreferences();
        window->ChangeTitle(kAppearance, false);
        return window;
    }

    // Sets the field and calls the change handler directly, so no key events, focus or active
    // window are needed. The draft is then pending under the CommitIconText key until Fire runs it
    // or the window closes.
    static void Type(PreferencesWindow* window, const QString& text)
    {
        window->txtIconText()->setText(text);
        window->IconTextChanged();
    }
};

TEST_F(PreferencesIconEditorTest, TypingSavesOnce300msAfterTheLastKey)
{
    PreferencesWindow* window = OpenAppearance();
    // The three texts share one key, made from the window and the method name. The delay must read
    // 300 after each of them, and the single Fire below saves only the last text, "abc".
    for (const QString& text : {QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abc")}) {
        Type(window, text);
        EXPECT_EQ(DeferredCalls::PendingDelay(DeferredCalls::OwnKey(window, QStringLiteral("CommitIconText"))), 300)
            << text.toStdString();
    }
    EXPECT_EQ(TrayIconController::SelectedKind(), QStringLiteral("default")) << "nothing saved while typing";
    EXPECT_EQ(window->lblIconEditorStatus()->text(),
              QStringLiteral("Previewing your text. The menu icon updates after a short pause."));

    // Fire returns false when nothing is pending, so this also proves that the typing left a
    // commit queued. It runs the call at once instead of waiting out the 300 ms.
    ASSERT_TRUE(Fire(window, "CommitIconText"));
    EXPECT_EQ(TrayIconController::SelectedText(), QStringLiteral("abc"));
    EXPECT_FALSE(window->IconDraftDirty());
    EXPECT_TRUE(window->lblIconEditorStatus()->text().isEmpty());
    // Nothing may be left queued after a successful save; the commit queues itself again only when
    // it has to wait, as in the next test.
    EXPECT_FALSE(DeferredCalls::IsPending(DeferredCalls::OwnKey(window, QStringLiteral("CommitIconText"))));
}

TEST_F(PreferencesIconEditorTest, ASaveWaitsWhileTheStatusMenuIsOpen)
{
    auto* tray = CreateStatusMenu();
    ASSERT_NE(tray, nullptr);
    PreferencesWindow* window = OpenAppearance();
    Type(window, QStringLiteral("★"));
    // With tracking on, the status menu counts as open. The commit then runs but saves nothing and
    // queues itself again under the same key with a delay of 40 ms, so a second Fire is needed
    // once tracking ends.
    StatusMenuItem::eStatusItem()->SetTrackingForTesting(true);
    ASSERT_TRUE(Fire(window, "CommitIconText"));
    EXPECT_EQ(DeferredCalls::PendingDelay(DeferredCalls::OwnKey(window, QStringLiteral("CommitIconText"))), 40);
    EXPECT_EQ(TrayIconController::SelectedKind(), QStringLiteral("default"));

    StatusMenuItem::eStatusItem()->SetTrackingForTesting(false);
    ASSERT_TRUE(Fire(window, "CommitIconText"));
    EXPECT_EQ(TrayIconController::SelectedText(), QStringLiteral("★"));
}

TEST_F(PreferencesIconEditorTest, ClosingSavesTheDraftAndARefusedDraftKeepsItsText)
{
    PreferencesWindow* window = OpenAppearance();
    // Text of spaces only is refused when the commit runs, not while it is typed. The refusal
    // leaves the field and the dirty flag alone, so the user can go on editing, and the saved icon
    // stays the default.
    Type(window, QStringLiteral("   "));
    ASSERT_TRUE(Fire(window, "CommitIconText"));
    EXPECT_EQ(window->txtIconText()->text(), QStringLiteral("   "));
    EXPECT_TRUE(window->IconDraftDirty());
    EXPECT_EQ(window->lblIconEditorStatus()->text(), QStringLiteral("Use a short emoji or text label on one line."));
    EXPECT_EQ(window->panIconEditorStatus()->currentIndex(), 1);
    EXPECT_EQ(TrayIconController::SelectedKind(), QStringLiteral("default"));

    // A configuration without a change behind the editor keeps the draft.
    window->ConfigureIconEditor(false);
    EXPECT_EQ(window->txtIconText()->text(), QStringLiteral("   "));

    Type(window, QStringLiteral("Hi"));
    // The key is built while the window is open, so the check after close() does not need the
    // window pointer.
    const QString key = DeferredCalls::OwnKey(window, QStringLiteral("CommitIconText"));
    window->close();
    EXPECT_EQ(TrayIconController::SelectedText(), QStringLiteral("Hi")) << "saved at once on closing";
    EXPECT_FALSE(DeferredCalls::IsPending(key));
}

TEST_F(PreferencesIconEditorTest, ADraftOfMoreThan128BytesShowsTheIconInUse)
{
    PreferencesWindow* window = OpenAppearance();
    // Taken before any typing, this is the preview of the icon in use, and the long draft below
    // must bring back exactly this image.
    const QImage inUse = window->IconEditorPreview();
    ASSERT_FALSE(inUse.isNull());
    Type(window, QStringLiteral("B"));
    EXPECT_NE(window->IconEditorPreview(), inUse) << "a short draft previews itself";
    // 43 characters of three bytes each: 129 bytes.
    Type(window, QString(43, QChar(0x20AC)));
    EXPECT_EQ(window->IconEditorPreview(), inUse);
}

TEST_F(PreferencesIconEditorTest, TheGalleryCursorMovesWithinTheIconsAndReturnPicks)
{
    PreferencesWindow* window = OpenAppearance();
    // 50 icons in 5 rows make 10 columns, so a cell's index is row * 10 + column. The moves below
    // rely on this: Left and Right change the index by 1, Up and Down by 10.
    ASSERT_EQ(window->QuickIconChoices().size(), 50);
    EXPECT_EQ(window->lstStatusIcons()->rowCount(), 5);
    // From, key, to: clamped at both ends, no wrap-around.
    const std::tuple<int, Qt::Key, int> moves[] = {
        {0, Qt::Key_Left, 0},    {0, Qt::Key_Up, 0},     {9, Qt::Key_Right, 10},
        {10, Qt::Key_Left, 9},   {5, Qt::Key_Up, 0},     {45, Qt::Key_Down, 49},
        {49, Qt::Key_Right, 49}, {12, Qt::Key_Down, 22}, {22, Qt::Key_Up, 12},
    };
    // The result is clamped to 0…49 rather than refused: Down from 45 would give 55 and lands on
    // 49, and Up from 5 would give -5 and lands on 0. Right from 9 goes on to 10, the first cell
    // of the next row.
    for (const auto& [from, key, to] : moves) {
        // Pick the start through the gallery's own menu choice, then move.
        window->lstStatusIcons_ContextualMenuItemSelected(from);
        // The menu choice is applied by a deferred call. Without running it the cursor would still
        // be where the previous move left it.
        ASSERT_TRUE(Fire(window, "ApplyQuickIconMenuSelection"));
        EXPECT_TRUE(window->QuickIconKeyDown(key));
        EXPECT_EQ(window->QuickIconCursorIndex(), to) << from << " " << key;
    }
    // False tells the caller that the gallery has no use for the key.
    EXPECT_FALSE(window->QuickIconKeyDown(Qt::Key_X));

    // The last move went from 22 up to 12, so Return picks icon 12. The choice is saved at once,
    // without Fire, and is also written to the text field.
    window->QuickIconKeyDown(Qt::Key_Return);
    const auto picked = window->QuickIconChoices().at(window->QuickIconCursorIndex());
    EXPECT_EQ(TrayIconController::SelectedText(), picked->Value());
    EXPECT_TRUE(window->QuickIconIsSelected(picked.get()));
    EXPECT_EQ(window->txtIconText()->text(), picked->Value());

    window->QuickIconKeyDown(Qt::Key_Space);
    // Valid cells are rows 0 to 4 and columns 0 to 9. Column 10 must give null and not run over
    // into the next row, although row * 10 + column would be the valid index 10.
    EXPECT_EQ(window->QuickIconAt(0, 10), nullptr);
    EXPECT_EQ(window->QuickIconAt(-1, 0), nullptr);
    EXPECT_EQ(window->QuickIconAt(5, 0), nullptr);
}

TEST_F(PreferencesIconEditorTest, TheGalleryMenuOffersTheCellAndTheDefaultIcon)
{
    PreferencesWindow* window = OpenAppearance();
    StatusIconTable* gallery = window->lstStatusIcons();
    // Builds the menu for the centre of a cell and joins each caption to its action's data. That
    // data is the icon index which lstStatusIcons_ContextualMenuItemSelected takes, so "Use
    // Default=0" selects icon 0.
    const auto captions = [&](int row, int column) {
        QMenu menu;
        const QRect cell = gallery->visualRect(gallery->model()->index(row, column));
        window->lstStatusIcons_ConstructContextualMenu(&menu, cell.center().x(), cell.center().y());
        QStringList texts;
        for (QAction* action : menu.actions()) {
            texts << action->text() + QLatin1Char('=') + action->data().toString();
        }
        return texts;
    };
    // Cell 0 is the default icon itself, so its menu has one row; other cells get their own icon
    // first and the default second.
    EXPECT_EQ(captions(0, 0), QStringList{QStringLiteral("Use Default=0")});
    const auto second = window->QuickIconAt(0, 1);
    EXPECT_EQ(captions(0, 1),
              (QStringList{QStringLiteral("Use %1=1").arg(second->Title()), QStringLiteral("Use Default Icon=0")}));

    // 50 is one past the last index. An empty QVariant would convert to the integer 0, the default
    // icon, so it has to be turned down before any conversion is relied on.
    EXPECT_FALSE(window->lstStatusIcons_ContextualMenuItemSelected(50));
    EXPECT_FALSE(window->lstStatusIcons_ContextualMenuItemSelected(QVariant()));
    EXPECT_TRUE(window->lstStatusIcons_ContextualMenuItemSelected(1));
    ASSERT_TRUE(Fire(window, "ApplyQuickIconMenuSelection"));
    EXPECT_EQ(TrayIconController::SelectedText(), second->Value());
    EXPECT_TRUE(window->lstStatusIcons_ContextualMenuItemSelected(0));
    ASSERT_TRUE(Fire(window, "ApplyQuickIconMenuSelection"));
    EXPECT_EQ(TrayIconController::SelectedKind(), QStringLiteral("default"));
}

TEST_F(PreferencesIconEditorTest, ARightClickOnACellOffersItsIconAndAppliesTheOneChosen)
{
    PreferencesWindow* window = OpenAppearance();
    StatusIconTable* gallery = window->lstStatusIcons();
    const auto chosen = window->QuickIconAt(3, 3);
    ASSERT_NE(chosen, nullptr);
    // The menu the click opens runs its own loop: read it and pick its first row there.
    QStringList offered;
    // Queued before the click is sent, because sendEvent does not return until the menu has
    // closed. The timer fires inside the menu's loop; if no menu is up, the list stays empty and
    // the comparison below fails.
    QTimer::singleShot(0, gallery, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            return;
        }
        for (QAction* action : menu->actions()) {
            offered << action->text();
        }
        // A menu just opened has no current row, so Down moves to the first one and Return
        // triggers it, which also closes the menu. The presses are sent straight to the menu and
        // do not depend on which window is active.
        for (const int key : {int(Qt::Key_Down), int(Qt::Key_Return)}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(menu, &press);
        }
    });
    const QPoint point = gallery->visualRect(gallery->model()->index(3, 3)).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, point, gallery->viewport()->mapToGlobal(point));
    QApplication::sendEvent(gallery->viewport(), &click);

    EXPECT_EQ(offered,
              (QStringList{QStringLiteral("Use %1").arg(chosen->Title()), QStringLiteral("Use Default Icon")}));
    ASSERT_TRUE(Fire(window, "ApplyQuickIconMenuSelection"));
    EXPECT_EQ(TrayIconController::SelectedText(), chosen->Value());
    // Row 3, column 3 is 3 * 10 + 3 = 33: the cursor follows the icon chosen from the menu.
    EXPECT_EQ(window->QuickIconCursorIndex(), 33);
}

TEST_F(PreferencesIconEditorTest, FromTheGalleryTabReachesTheFieldAndTheMenuKeyOpensTheCursorsMenu)
{
    PreferencesWindow* window = OpenAppearance();
    window->activateWindow();
    ASSERT_TRUE(WaitUntil([window] { return window->isActiveWindow(); }));
    StatusIconTable* gallery = window->lstStatusIcons();
    gallery->setFocus();
    // Two steps right and one down with the arrows: the cursor is on cell 12.
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}) {
        QTest::keyClick(window->windowHandle(), key);
    }
    ASSERT_EQ(window->QuickIconCursorIndex(), 12);
    const auto chosen = window->QuickIconAt(1, 2);
    ASSERT_NE(chosen, nullptr);

    // The menu runs its own loop: read it and close it there.
    QStringList offered;
    // A repeating timer, since the menu may not be up at the first tick. The key click returns
    // only once the menu is closed, and closing it also keeps later ticks from adding its rows a
    // second time.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&offered] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) {
                offered << action->text();
            }
            menu->close();
        }
    });
    watch.start(5);
    QTest::keyClick(window->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    watch.stop();
    EXPECT_EQ(offered,
              (QStringList{QStringLiteral("Use %1").arg(chosen->Title()), QStringLiteral("Use Default Icon")}));

    // The keys go to the window once it is active again: the offscreen
    // platform may leave no window active after the menu's, in whatever
    // order a loaded machine delivers their changes. The gallery keeps the
    // keyboard within the window.
    window->activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return window->isActiveWindow() && QApplication::focusWidget() == gallery; }));
    // The gallery is the pane's last control: Shift+Tab goes back to the
    // button above it.
    QTest::keyClick(window->windowHandle(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->btnChooseIconImage());
    QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), gallery);
}

TEST_F(PreferencesIconEditorTest, TheCharacterPickerOpensOnceAndAFailureIsShown)
{
    auto& palette = FreshSim<Platform::CharacterPalette, Platform::Sim::SimCharacterPalette>();
    PreferencesWindow* window = OpenAppearance();
    // Both clicks come before the deferred call has run, so they share one pending call and the
    // picker opens once.
    window->btnIconCharacters()->click();
    window->btnIconCharacters()->click();
    ASSERT_TRUE(Fire(window, "ShowIconCharacterViewer"));
    EXPECT_EQ(palette.Openings(), 1);

    // The earlier call has already run, so this click queues a new one. The simulated failure text
    // is appended to the editor's own sentence in the status label.
    palette.SetFailure(QStringLiteral("No character picker is installed."));
    window->btnIconCharacters()->click();
    ASSERT_TRUE(Fire(window, "ShowIconCharacterViewer"));
    EXPECT_EQ(window->lblIconEditorStatus()->text(),
              QStringLiteral("Character Map could not open. No character picker is installed."));
}

} // namespace
