/*
 * Drives real windows through their life: opening, activation, zooming, full screen, modal
 * display, placing, menus and closing. RecordingWindow writes each hook it runs into an event
 * list, and the tests compare that list with the visible state. Many changes finish on a later
 * turn of the event loop, through the resize timer or the full-screen timer, so the tests wait for
 * a condition before they read the result. Closed windows are deleted later, not at once, which is
 * why several tests hold a QPointer. The menu tests share one menu tree, which a window brings up
 * to date in Event_MenuBarSelected.
 */
#include "support/WindowFixture.h"

#include "controls/text/TextFieldUndo.h"
#include "controls/toolbar/ToolbarController.h"
#include "core/DebugLog.h"
#include "core/Startup.h"
#include "windows/TimerWindowResizeWait.h"
#include "windows/TimerWindowWaitNotFullScreen.h"

#include <QAccessible>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using TestSupport::RecordingWindow;
using TestSupport::Spin;
using TestSupport::WaitUntil;
using TestSupport::WindowFixture;

namespace {

class WindowBaseTest : public WindowFixture {};

TEST_F(WindowBaseTest, OpensWithItsCompanionsAndClosesForSure)
{
    // Held by a QPointer because closing deletes the window, and the test has to see that happen.
    QPointer<RecordingWindow> window = new RecordingWindow(QStringLiteral("Plain"));
    ASSERT_NE(window->ResizeWaitTimer(), nullptr);
    ASSERT_NE(window->NotFullScreenTimer(), nullptr);
    // This timer serves a close requested in full screen, so it is idle in a window that has just
    // been made.
    EXPECT_FALSE(window->NotFullScreenTimer()->isActive());
    EXPECT_EQ(window->findChildren<TimerWindowResizeWait*>().size(), 1);

    window->Show(QString(), false);
    window->Show(QString(), false);
    EXPECT_EQ(window->Events.count(QStringLiteral("Opening")), 1);
    EXPECT_FALSE(window->ClosedForSure());

    EXPECT_TRUE(window->close());
    // Deletion is only posted by the close, so the object can still be read here.
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->ClosedForSure());
    EXPECT_EQ(window->Events.last(), QStringLiteral("Closing"));
    // Runs the posted deletion now. Without this the window would live on until an event loop got
    // round to it, and the check below would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window); // a closed window goes away
}

TEST_F(WindowBaseTest, ARefusedCloseKeepsTheWindowWorking)
{
    auto* window = Open(QStringLiteral("Keeps"));
    // Makes the window class turn down the close. Neither the Closing hook nor the closed state
    // may follow, and the full-screen timer must stay idle because nothing is being waited for.
    window->RefuseClose = true;
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->ClosedForSure());
    EXPECT_FALSE(window->Events.contains(QStringLiteral("Closing")));
    EXPECT_FALSE(window->NotFullScreenTimer()->isActive());
}

TEST_F(WindowBaseTest, ActivationAfterClosingBeganChangesNothing)
{
    auto* window = Open(QStringLiteral("Late"));
    ASSERT_TRUE(WaitUntil([&] { return window->IsActive; }));
    EXPECT_TRUE(window->Events.contains(QStringLiteral("Activated")));

    window->close();
    window->Events.clear();
    // Sent by hand and handled at once, before the posted deletion can run, so the window still
    // exists. The list was cleared after the close, so whatever the late activation did would show
    // up in it.
    QEvent activation(QEvent::ActivationChange);
    QCoreApplication::sendEvent(window, &activation);
    EXPECT_TRUE(window->Events.isEmpty());
}

TEST_F(WindowBaseTest, MaximizeAndRestoreKeepTheFlag)
{
    auto* window = Open(QStringLiteral("Zoom"));
    // The same command works both ways: the first call maximizes and the second restores. The
    // window system may report the new state later, so the flag is waited for before the second
    // call.
    window->WindowZoom_Action();
    ASSERT_TRUE(WaitUntil([&] { return window->IsMaximized; }));
    window->WindowZoom_Action();
    ASSERT_TRUE(WaitUntil([&] { return !window->IsMaximized; }));
    EXPECT_TRUE(window->Events.contains(QStringLiteral("Maximize")));
    EXPECT_TRUE(window->Events.contains(QStringLiteral("Restored")));
}

TEST_F(WindowBaseTest, CloseInFullScreenLeavesFullScreenFirstAndClosesOnce)
{
    QPointer<RecordingWindow> window = Open(QStringLiteral("Full"));
    // Without this the window would be deleted after the deferred close, and its event list could
    // not be counted.
    window->setAttribute(Qt::WA_DeleteOnClose, false); // to read it afterwards
    window->showFullScreen();
    ASSERT_TRUE(WaitUntil([&] { return window->IsInFullScreen(); }));

    // Returns false although the close has not been refused: the window leaves full screen first
    // and closes itself once that is done.
    EXPECT_FALSE(window->close()); // deferred
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_FALSE(window->close()); // a second request while waiting is refused
    ASSERT_TRUE(WaitUntil([&] { return window->ClosedForSure(); }));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->Events.count(QStringLiteral("Closing")), 1);
    // The window class was asked each time.
    EXPECT_EQ(window->Events.count(QStringLiteral("CancelClosing")), 3);
}

// Covers a change of mind between the two stages of a full-screen close. The first stage is
// accepted and starts the wait; the refusal has to take effect when the close is tried again.
TEST_F(WindowBaseTest, ARefusedCloseAfterFullScreenLeavesTheWindowOpenAndWindowed)
{
    auto* window = Open(QStringLiteral("Refuses later"));
    window->showFullScreen();
    ASSERT_TRUE(WaitUntil([&] { return window->IsInFullScreen(); }));
    EXPECT_FALSE(window->close());
    // Set before the event loop runs again, so the timer cannot have ticked yet and the second
    // attempt is the one that meets the refusal.
    window->RefuseClose = true;
    // The timer stops once the second attempt has been made, so an idle timer means the refusal
    // has already been handled.
    ASSERT_TRUE(WaitUntil([&] { return !window->NotFullScreenTimer()->isActive(); }));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->ClosedForSure());

    window->RefuseClose = false;
    EXPECT_TRUE(window->close()); // now like any windowed close
}

// The owner hides both palettes when it opens. One is then shown again by hand, which takes it out
// of the set that goes down with the owner.
TEST_F(WindowBaseTest, ClosingClosesOnlyTheFloatersItHidThatAreStillHidden)
{
    QPointer<RecordingWindow> palette1 = Open(QStringLiteral("Palette 1"));
    QPointer<RecordingWindow> palette2 = Open(QStringLiteral("Palette 2"));
    palette1->SetType(WindowBase::kFloating);
    palette2->SetType(WindowBase::kGlobalFloating);
    // Shown again after the change of type, so both are on screen when the owner opens and there
    // is something to hide.
    palette1->show();
    palette2->show();
    auto* owner = new RecordingWindow(QStringLiteral("Owner"));

    // The cast picks the overload that takes a widget; a bare nullptr would not say which Show is
    // meant.
    owner->Show(static_cast<QWidget*>(nullptr));
    EXPECT_TRUE(owner->HasHiddenFloaters);
    EXPECT_FALSE(palette1->isVisible());
    EXPECT_FALSE(palette2->isVisible());

    palette2->show(); // shown again since: left alone
    owner->close();
    // This palette was hidden by the owner and is still hidden, so it closes along with the owner.
    EXPECT_TRUE(palette1->ClosedForSure());
    EXPECT_FALSE(palette2->ClosedForSure());
    EXPECT_TRUE(palette2->isVisible());
}

TEST_F(WindowBaseTest, ShowWithoutParentLeavesFloatersAlone)
{
    auto* palette = Open(QStringLiteral("Palette"));
    palette->SetType(WindowBase::kFloating);
    palette->show();
    // Opened through the fixture, without a widget argument, so the palette stays on screen.
    auto* other = Open(QStringLiteral("Other"));
    EXPECT_TRUE(palette->isVisible());
    EXPECT_FALSE(other->HasHiddenFloaters);

    // Now the widget overload is used, which hid the floaters in the test before; with this switch
    // off it must leave them alone.
    other->HideFloatersWhenShow = false;
    other->Show(static_cast<QWidget*>(nullptr));
    EXPECT_TRUE(palette->isVisible());
    EXPECT_FALSE(other->HasHiddenFloaters);
}

TEST_F(WindowBaseTest, ModalShowsReturnOnceTheWindowHasClosed)
{
    QPointer<RecordingWindow> modal = new RecordingWindow(QStringLiteral("Modal"));
    bool wasModal = false;
    // ShowModal does not return until the window has closed, so the close has to come from inside
    // its event loop. The window is the context of the timer, which cancels the call if the window
    // is gone by then.
    QTimer::singleShot(5, modal, [&] {
        wasModal = modal->isModal() && modal->isVisible();
        modal->close();
    });
    modal->ShowModal();
    EXPECT_TRUE(wasModal);
    // By now the window may have been deleted. A null pointer is as good a sign of a finished
    // close as the flag.
    EXPECT_TRUE(!modal || modal->ClosedForSure());

    auto* owner = Open(QStringLiteral("Owner"));
    auto* palette = Open(QStringLiteral("Palette"));
    palette->SetType(WindowBase::kFloating);
    palette->show();
    QPointer<RecordingWindow> modalWindow = new RecordingWindow(QStringLiteral("Sheet"));
    modalWindow->SetType(WindowBase::kWindowModal);
    modalWindow->HideFloatersWhenShow = false; // a modal modalWindow hides them all the same
    Qt::WindowModality modality = Qt::NonModal;
    QTimer::singleShot(5, modalWindow, [&] {
        // Read while the window is still up, because the object may no longer exist once ShowModal
        // returns.
        modality = modalWindow->windowModality();
        modalWindow->close();
    });
    modalWindow->ShowModal(owner);
    EXPECT_EQ(modality, Qt::WindowModal);
    EXPECT_FALSE(palette->isVisible());
    EXPECT_TRUE(!modalWindow || modalWindow->HasHiddenFloaters);
}

TEST_F(WindowBaseTest, PositionedFrameIsAppliedAndReported)
{
    auto* window = Open(QStringLiteral("Placed"));
    window->setMinimumSize(100, 80);
    // The order is top, left, width, height, while QRect takes x, y, width, height: top 120 and
    // left 140 become QRect(140, 120, 320, 240).
    window->PositionWindowStr(QStringLiteral("120"), QStringLiteral("140"), QStringLiteral("320"),
                              QStringLiteral("240"));
    ASSERT_TRUE(WaitUntil([&] { return window->Positioned == 1; }));
    EXPECT_EQ(window->geometry(), QRect(140, 120, 320, 240));

    // Nothing asked: nothing moves, and the wait still completes.
    window->PositionWindowStr(QString(), QStringLiteral("-1"), QString(), QString());
    ASSERT_TRUE(WaitUntil([&] { return window->Positioned == 2; }));
    EXPECT_EQ(window->geometry(), QRect(140, 120, 320, 240));

    // A size below the minimum is raised to it.
    window->PositionWindowStr(QString(), QString(), QStringLiteral("10"), QStringLiteral("10"));
    ASSERT_TRUE(WaitUntil([&] { return window->Positioned == 3; }));
    EXPECT_EQ(window->size(), QSize(100, 80));
}

TEST_F(WindowBaseTest, ResizeWaitGivesUpAndStillCompletes)
{
    auto* window = Open(QStringLiteral("Stubborn"));
    window->setFixedSize(200, 150);
    TimerWindowResizeWait* timer = window->ResizeWaitTimer();
    // Shortens the wait so that a size the window cannot reach is given up after 30 milliseconds.
    timer->TimeLimitMs = 30;

    // Debugging off: the time-out is silent.
    DebugLogging::ClearDebugLog();
    // A value of -1 asks for nothing. Only the width is wanted here, and since the window is fixed
    // at 200 it never becomes 9999, so the wait ends by time-out and still reports the window as
    // positioned.
    timer->BeginWaitForSize(window, WindowDimensions{-1, -1, 9999, -1});
    window->setFixedSize(200, 150); // the window cannot take it
    ASSERT_TRUE(WaitUntil([&] { return window->Positioned == 1; }, 2000));
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(DebugLogging::LogLines().isEmpty());

    // Debugging on: the wanted and the current frame are logged.
    Startup::SetCachedDebugMode(true);
    timer->BeginWaitForSize(window, WindowDimensions{-1, -1, 800, -1});
    window->setFixedSize(200, 150);
    ASSERT_TRUE(WaitUntil([&] { return window->Positioned == 2; }, 2000));
    // Switched off again so that later tests do not run with debugging on.
    Startup::SetCachedDebugMode(false);
    const QStringList log = DebugLogging::LogLines(); // newest first
    // The newest line comes first, so index 4 is the line written first and the frame values
    // follow at falling indexes.
    ASSERT_EQ(log.size(), 5);
    EXPECT_EQ(log.at(4), QStringLiteral("Window did not get to desired position. Showing by default."));
    // The top it had then: the window's watch of its frame may move it later.
    EXPECT_EQ(log.at(3), QStringLiteral("Desired/Current Top: -1/%1").arg(window->PositionedTop));
    EXPECT_EQ(log.at(1), QStringLiteral("Desired/Current Width: 800/200"));
}

TEST_F(WindowBaseTest, ADestroyedWindowStopsItsTimers)
{
    auto* window = Open(QStringLiteral("Gone"));
    QPointer<TimerWindowResizeWait> timer = window->ResizeWaitTimer();
    // With nothing asked for, this wait would normally complete and raise Positioned to 1. That it
    // stays 0 shows the timer stopped without reporting.
    timer->BeginWaitForSize(window, WindowDimensions{-1, -1, -1, -1});
    timer->SetxInterface(nullptr); // as after the window's teardown
    // Its next tick stops it, however late that tick comes on a busy machine.
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return !timer->isActive(); }, 60000));
    EXPECT_EQ(window->Positioned, 0);
}

TEST_F(WindowBaseTest, StyleFlagsSwitchOnAWindowOnScreen)
{
    auto* window = Open(QStringLiteral("Styled"));
    window->setMinimumSize(150, 100);
    window->setMaximumSize(900, 700);
    EXPECT_TRUE(window->Resizeable());
    window->SetResizeable(false);
    EXPECT_FALSE(window->Resizeable());
    // The limits the program set must still be readable while resizing is off, because they are
    // put back when it is turned on again.
    EXPECT_EQ(window->MinimumSize(), QSize(150, 100));
    window->SetHeight(260); // the program may still size it
    EXPECT_EQ(window->height(), 260);
    window->SetResizeable(true);
    EXPECT_EQ(window->minimumSize(), QSize(150, 100));
    EXPECT_EQ(window->maximumSize(), QSize(900, 700));

    EXPECT_TRUE(window->HasMinimizeBox());
    // Taking away the close box must not disturb the other two boxes, nor leave the window hidden.
    window->SetHasCloseBox(false);
    EXPECT_FALSE(window->HasCloseBox());
    EXPECT_TRUE(window->HasMinimizeBox());
    EXPECT_TRUE(window->HasMaximizeBox());
    EXPECT_TRUE(window->isVisible());

    EXPECT_EQ(window->AnimationStyle(), 0);
    // The value read back may differ from the one set: 1 reads as 4, 4 stays 4 and 2 reads as 5.
    window->SetAnimationStyle(1);
    EXPECT_EQ(window->AnimationStyle(), 4);
    window->SetAnimationStyle(4);
    EXPECT_EQ(window->AnimationStyle(), 4);
    window->SetAnimationStyle(2);
    EXPECT_EQ(window->AnimationStyle(), 5);
}

// Creates its toolbar in the constructor, so the toolbar is there before the window is first
// shown.
class ToolbarWindow : public RecordingWindow {
public:
    explicit ToolbarWindow(const QString& title)
        : RecordingWindow(title)
    {
        toolbar = new ToolbarController(this);
        toolbar->CreateToolbar(nullptr, QStringLiteral("Test.Tools"), false, false, 1, 1, true, {});
    }
    ToolbarController* toolbar;
};

TEST_F(WindowBaseTest, ToolbarViewMarksFollowTheCurrentModesOnly)
{
    auto* window = Open<ToolbarWindow>(QStringLiteral("Tools"));
    // Looks an item up by name in the shared tree. The name must exist there, since the result is
    // used without a check.
    const auto checked = [&](const char* name) { return mTree->Item(QString::fromLatin1(name))->isChecked(); };

    window->Event_MenuBarSelected();
    EXPECT_TRUE(checked("ToolbarViewIconsText")); // default mode
    EXPECT_FALSE(checked("ToolbarViewSmall"));
    EXPECT_EQ(mTree->Item(QStringLiteral("ViewHideShowToolbar"))->text(), QStringLiteral("Hide Toolbar"));
    EXPECT_FALSE(mTree->Item(QStringLiteral("ViewCustomizeToolbar"))->isEnabled());

    EXPECT_TRUE(window->HandleMenuCommand(MenuCommand::ToolbarViewIcons));
    EXPECT_TRUE(window->HandleMenuCommand(MenuCommand::ToolbarViewSmall));
    mTree->DisableAll();
    // The marks belong to the shared tree, so they are read after the window has been asked to
    // update it.
    window->Event_MenuBarSelected();
    EXPECT_TRUE(checked("ToolbarViewIcons"));
    EXPECT_FALSE(checked("ToolbarViewIconsText"));
    EXPECT_TRUE(checked("ToolbarViewSmall"));

    window->HandleMenuCommand(MenuCommand::ToolbarViewText);
    // The small-size command is a toggle: it was switched on above, so this second call brings the
    // size back to 1.
    window->HandleMenuCommand(MenuCommand::ToolbarViewSmall);
    EXPECT_EQ(window->toolbar->ViewSize(), 1); // regular, never back to the default
    window->Event_MenuBarSelected();
    EXPECT_TRUE(checked("ToolbarViewText"));
    EXPECT_FALSE(checked("ToolbarViewIcons"));
    EXPECT_FALSE(checked("ToolbarViewIconsText"));
    EXPECT_FALSE(checked("ToolbarViewSmall"));

    // The item's text names what it would do next, so hiding the toolbar turns it into "Show
    // Toolbar".
    window->HandleMenuCommand(MenuCommand::ViewHideShowToolbar);
    window->Event_MenuBarSelected();
    EXPECT_EQ(mTree->Item(QStringLiteral("ViewHideShowToolbar"))->text(), QStringLiteral("Show Toolbar"));
}

TEST_F(WindowBaseTest, MenuUpdateEnablesOnlyWhatTheWindowHas)
{
    auto* window = Open(QStringLiteral("Bare"));
    // Should disable the minimize item while zoom and close stay enabled, which shows that the
    // items are judged separately.
    window->SetHasMinimizeButton(false);
    const auto enabled = [&](const char* name) { return mTree->Item(QString::fromLatin1(name))->isEnabled(); };

    window->Event_MenuBarSelected();
    EXPECT_FALSE(enabled("WindowMinimize"));
    EXPECT_TRUE(enabled("WindowZoom"));
    EXPECT_TRUE(enabled("FileClose"));
    EXPECT_FALSE(enabled("ViewHideShowToolbar"));
    EXPECT_FALSE(enabled("ToolbarViewIcons"));
    EXPECT_TRUE(window->Events.contains(QStringLiteral("MenuBarSelected")));
    EXPECT_TRUE(window->HandleMenuCommand(MenuCommand::ToolbarViewSmall)); // handled, nothing to do
    // False tells the caller that the window did not take this command, unlike the toolbar command
    // above, which it accepts even without a toolbar.
    EXPECT_FALSE(window->HandleMenuCommand(MenuCommand::EditPreferences));

    // A window not yet on screen, or one whose close has begun: nothing.
    mTree->DisableAll();
    auto* hidden = new RecordingWindow(QStringLiteral("Hidden"));
    hidden->Event_MenuBarSelected();
    EXPECT_FALSE(enabled("FileClose"));
    EXPECT_TRUE(hidden->Events.isEmpty());
}

TEST_F(WindowBaseTest, DocumentWindowsShowTheProgramMenusInTheirOwnBar)
{
    auto* document = Open(QStringLiteral("Document"));
    auto* other = Open(QStringLiteral("Other"));
    ASSERT_NE(qobject_cast<QMenuBar*>(document->menuWidget()), nullptr);
    ASSERT_NE(qobject_cast<QMenuBar*>(other->menuWidget()), nullptr);
    const QList<QAction*> titles = qobject_cast<QMenuBar*>(document->menuWidget())->actions();
    ASSERT_EQ(titles.size(), 5);
    // Counting from 0, index 3 is the Window menu in the order File, Edit, View, Window, Help.
    EXPECT_EQ(titles.at(3)->menu(), mTree->WindowMenu()); // one shared tree
    EXPECT_EQ(qobject_cast<QMenuBar*>(other->menuWidget())->actions().at(3)->menu(), mTree->WindowMenu());

    auto* dialog = new RecordingWindow(QStringLiteral("Dialog"));
    // The type has to be set before the window is shown, so this one is not made through Open. A
    // movable modal window gets no bar, and neither does a window that has ShowsMainMenu switched
    // off.
    dialog->SetType(WindowBase::kMovableModal);
    dialog->Show(QString(), false);
    EXPECT_EQ(dialog->menuWidget(), nullptr);
    auto* exact = new RecordingWindow(QStringLiteral("Laid out"));
    exact->ShowsMainMenu = false;
    exact->Show(QString(), false);
    EXPECT_EQ(exact->menuWidget(), nullptr);
}

// What a screen reader finds in each window's bar: the menus by name, each
// with that bar as its parent, also once another window with a bar is gone.
TEST_F(WindowBaseTest, EachBarOffersAReaderItsOwnMenus)
{
    // Joins the names a reader would hear into one string. A menu that is gone or belongs to
    // another bar leaves a marker in its place, so a failed comparison shows which entry went
    // wrong.
    const auto heard = [](WindowBase* window) {
        QStringList menus;
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window->menuWidget());
        for (int index = 0; bar && index < bar->childCount(); ++index) {
            QAccessibleInterface* menu = bar->child(index);
            if (!menu || !menu->isValid()) {
                menus << QStringLiteral("(gone)");
            } else if (!menu->parent() || menu->parent()->object() != window->menuWidget()) {
                menus << QStringLiteral("(in another bar)");
            } else {
                menus << menu->text(QAccessible::Name);
            }
        }
        return menus.join(QStringLiteral(", ")).toStdString();
    };
    const std::string titles = "File, Edit, View, Window, Help";
    QPointer<RecordingWindow> first = Open(QStringLiteral("First"));
    auto* second = Open(QStringLiteral("Second"));
    EXPECT_EQ(heard(first), titles);
    EXPECT_EQ(heard(second), titles);

    first->close();
    // Makes sure the first window and its bar are really destroyed before the second bar is read
    // again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(first.isNull());
    EXPECT_EQ(heard(second), titles);
    auto* third = Open(QStringLiteral("Third"));
    EXPECT_EQ(heard(third), titles);

    // The tree keeps its own title items, and the bars follow them.
    QAction* help = mTree->Item(QStringLiteral("HelpMenu"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->parent(), help->menu());
    // Help is the last of the five titles, so hiding it in the tree must hide the action at index
    // 4 of the bar.
    help->setVisible(false);
    EXPECT_FALSE(qobject_cast<QMenuBar*>(third->menuWidget())->actions().at(4)->isVisible());
}

TEST_F(WindowBaseTest, ResetUndoClearsOnlyUndoFields)
{
    auto* window = new RecordingWindow(QStringLiteral("Undo"));
    auto* content = new QWidget(window);
    window->setCentralWidget(content);
    auto* layout = new QVBoxLayout(content);
    auto* field = new TextFieldUndo(content);
    auto* plain = new QLineEdit(content);
    layout->addWidget(field);
    layout->addWidget(plain);
    field->insert(QStringLiteral("ty"));
    field->insert(QStringLiteral("ped"));
    plain->insert(QStringLiteral("typed"));
    ASSERT_TRUE(field->CanUndo());

    window->ResetUndo();
    EXPECT_FALSE(field->CanUndo());
    // Clearing the undo history must not touch the text: "ty" and "ped" still read "typed". The
    // plain QLineEdit keeps its own history.
    EXPECT_EQ(field->text(), QStringLiteral("typed"));
    EXPECT_TRUE(plain->isUndoAvailable());
}

TEST_F(WindowBaseTest, HeightCheckReportsALabelOfTheWrongHeight)
{
    auto* window = new RecordingWindow(QStringLiteral("Labels"));
    auto* content = new QWidget(window);
    content->setObjectName(QStringLiteral("content"));
    window->setCentralWidget(content);
    auto* label = new QLabel(QStringLiteral("<b>Hello</b> & more"), content);
    label->setObjectName(QStringLiteral("lblGreeting"));
    // As plain text the tags count as ordinary characters, so the label needs one line and the log
    // repeats them unchanged.
    label->setTextFormat(Qt::PlainText);
    const int line = QFontMetrics(label->font()).height();

    DebugLogging::ClearDebugLog();
    label->setGeometry(0, 0, 400, line * 2);
    WindowBase::DebugCheckControlHeights(label); // whole lines: on purpose
    EXPECT_TRUE(DebugLogging::LogLines().isEmpty());

    // With a line height of 16 pixels, the 32 used above is two whole lines and passes, while 19
    // is no multiple and is reported.
    label->setGeometry(0, 0, 400, line + 3);
    WindowBase::DebugCheckControlHeights(label);
    ASSERT_EQ(DebugLogging::LogLines().size(), 1);
    const QString entry = DebugLogging::LogLines().first();
    EXPECT_TRUE(entry.startsWith(QStringLiteral("A control is %1 pixels high where its content needs ").arg(line + 3)))
        << entry.toStdString();
    // The window goes by its title, never by its class.
    EXPECT_TRUE(
        entry.endsWith(QStringLiteral("content.lblGreeting in the window \"Labels\"; Contents: <b>Hello</b> & more")))
        << entry.toStdString();

    DebugLogging::ClearDebugLog();
    auto* edit = new QLineEdit(content);
    // An odd height on an edit field is not reported, so the check does not treat it like a label.
    edit->setGeometry(0, 0, 100, 77);
    WindowBase::DebugCheckControlHeights(edit);
    EXPECT_TRUE(DebugLogging::LogLines().isEmpty());
    // The window was never shown or closed here, so it is deleted directly, and its content, label
    // and edit field go with it.
    delete window;
}

} // namespace
