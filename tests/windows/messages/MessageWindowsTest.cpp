// The message windows and the ways the message call shows them.
#include "core/DebugLog.h"
#include "support/MessageFixture.h"
#include "windows/MainMenuRegistry.h"
#include "windows/WindowMenu.h"
#include "windows/messages/MessageWindow.h"
#include "windows/messages/ModalMessageWindow.h"
#include "windows/messages/WindowModalMessageWindow.h"

#include <QAccessible>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

using TestSupport::MessageFixture;
using TestSupport::OpenMessageWindows;

// Each kind is checked before it is ever shown and before a text is filled in, so 475 x 106 is the
// size from construction, not the result of fitting a message.
TEST(MessageWindows, AreBuiltHiddenAtDesignSizeWithThePaneFillingThem)
{
    const struct {
        const char* name;
        // Hands out a new window that the caller owns; the loop puts it in a unique_ptr, so it is
        // freed even when the ASSERT leaves the test early.
        std::function<MessageWindowBase*()> make;
        int type;
        bool closeButton;
    } kinds[] = {
        {"modal", [] { return new ModalMessageWindow; }, WindowBase::kMovableModal, false},
        {"sheet", [] { return new WindowModalMessageWindow; }, WindowBase::kWindowModal, false},
        {"plain", [] { return new MessageWindow; }, WindowBase::kDocument, true},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<MessageWindowBase> window(kind.make());
        EXPECT_TRUE(window->isHidden());
        EXPECT_EQ(window->size(), QSize(475, 106));
        EXPECT_EQ(window->windowTitle(), QString());
        ASSERT_NE(window->ctnMsgBox(), nullptr);
        // The pane starts at y 0 because no menu bar is set up here; with one, it starts below the
        // bar, as a later test checks.
        EXPECT_EQ(window->ctnMsgBox()->geometry(), QRect(0, 0, 475, 106));
        EXPECT_EQ(window->ctnMsgBox()->ownerWindow(), window.get());
        EXPECT_EQ(window->Type(), kind.type);
        EXPECT_EQ(window->HasCloseButton(), kind.closeButton);
        EXPECT_FALSE(window->HasMinimizeButton());
        EXPECT_FALSE(window->HasMaximizeButton());
        EXPECT_FALSE(window->Resizeable());
        EXPECT_EQ(window->MinimumSize(), QSize(64, 64));
        EXPECT_EQ(window->MaximumSize(), QSize(32000, 32000));
    }
}

// The pane here is a separate object, not a child of the window, so it outlives it. Its link to
// the window has to clear itself on deletion; a plain pointer would dangle and the button handler
// below would use it.
TEST(MessageWindows, PaneForgetsItsWindowOnceTheWindowIsGone)
{
    auto* window = new ModalMessageWindow;
    auto pane = std::make_unique<MessagePane>();
    pane->SetOwnerWindow(window);
    delete window;
    EXPECT_EQ(pane->ownerWindow(), nullptr);
    pane->btnDismiss_Pressed(); // nothing to close, nothing happens
}

class MessageCalls : public MessageFixture {};

TEST_F(MessageCalls, ModalMessageWaitsUntilOkIsPressed)
{
    QString kind;
    bool visible = false;
    Qt::WindowModality modality = Qt::NonModal;
    qint64 animation = 0;
    // The window's state is copied into locals while it is open, since after PressOk and the
    // return of MsgBox the window may no longer be there to ask.
    AnswerWith([&](QWidget* shown) {
        auto* window = qobject_cast<MessageWindowBase*>(shown);
        kind = QString::fromLatin1(window->metaObject()->className());
        visible = window->isVisible();
        modality = window->windowModality();
        animation = window->AnimationStyle();
        PressOk(window);
    });
    // Of the flags after the text, the second makes the call wait and the third asks for a window
    // bound to the parent given last.
    MessageBoxes::MsgBox(QStringLiteral("Saved.\n\nAll done."), false, true, false, nullptr);
    EXPECT_EQ(mShown.size(), 1);
    EXPECT_EQ(kind, QStringLiteral("ModalMessageWindow"));
    EXPECT_TRUE(visible);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_EQ(animation, 5); // the alert behaviour
    // Pending deletions have to run before the list of open windows is checked, because a closed
    // window is not necessarily destroyed at once.
    FlushDeletes();
    EXPECT_TRUE(OpenMessageWindows().isEmpty());
}

// Covers the three places where the key can arrive: the button, the description label and the pane
// itself. If one of them ignored Return, nothing would close the message and the waiting call
// would not come back.
TEST_F(MessageCalls, ReturnAnywhereInTheMessageClosesItLikeOk)
{
    const struct {
        const char* target;
        std::function<QWidget*(MessagePane*)> pick;
    } targets[] = {
        {"button", [](MessagePane* box) -> QWidget* { return box->btnDismiss(); }},
        {"description", [](MessagePane* box) -> QWidget* { return box->lblDescription(); }},
        {"pane", [](MessagePane* box) -> QWidget* { return box; }},
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target.target);
        // Installed anew in each round, because the answer refers to the loop's current target.
        AnswerWith([&](QWidget* shown) {
            QWidget* receiver = target.pick(qobject_cast<MessageWindowBase*>(shown)->ctnMsgBox());
            // sendEvent delivers at once and does not take ownership, so the event can live on the
            // stack. It goes straight to the receiver, whichever widget has the focus.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(receiver, &press);
        });
        MessageBoxes::MsgBox(QStringLiteral("Press Return."), false, true, false, nullptr);
    }
    // The fixture's record adds up over the rounds: one window for each of the three targets.
    EXPECT_EQ(mShown.size(), 3);
}

// The program's opening runs before the main loop, whose start is what
// introduces it to screen readers; a message that waits for the user there,
// as at a failed start, must introduce it itself.
TEST_F(MessageCalls, AMessageThatWaitsBeforeTheMainLoopIsIntroducedToScreenReaders)
{
    // The handler is a plain function pointer, so its lambda can capture nothing and needs a list
    // with static storage. The list outlives the test body, hence the clear before each use.
    static QList<QObject*> introduced;
    const QAccessible::RootObjectHandler previous = QAccessible::installRootObjectHandler(
        [](QObject* root) { introduced.append(root); });
    // The handler is global to the process. The guard puts the earlier one back on every way out,
    // including a failed ASSERT, so that later tests do not write into this list.
    const auto restore = qScopeGuard([previous] { QAccessible::installRootObjectHandler(previous); });
    const struct {
        const char* kind;
        std::function<void()> show;
    } kinds[] = {
        {"message", [] { MessageBoxes::MsgBox(QStringLiteral("Could not start."), false, true, false, nullptr); }},
        {"question",
         [] {
             MessageBoxes::MsgDialog(1, QStringLiteral("Start anyway?"), QString(), true, QStringLiteral("OK"), false,
                                     QString(), false, QString());
         }},
    };
    // Closing the window works for the message and the question alike, so one answer serves both
    // kinds and the message shown again inside the loop below.
    AnswerWith([](QWidget* shown) { shown->close(); });
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        introduced.clear();
        // The precondition of this half: with a loop already running on the thread, the calls
        // would take the other path, the one checked at the end.
        ASSERT_EQ(QThread::currentThread()->loopLevel(), 0);
        kind.show();
        // Compares the whole list, so a missing introduction, a second one, or one with another
        // root object fails.
        EXPECT_EQ(introduced, QList<QObject*>{qApp});
    }

    // Inside a running loop the loop has done it already.
    introduced.clear();
    QEventLoop loop;
    // A zero timer fires only once exec has started, so the message is shown from within a running
    // loop. The quit after it lets exec return once the message has been closed.
    QTimer::singleShot(0, &loop, [&] {
        kinds[0].show();
        loop.quit();
    });
    loop.exec();
    EXPECT_TRUE(introduced.isEmpty());
    FlushDeletes();
}

TEST_F(MessageCalls, NonModalMessageReturnsAtOnceAndStaysUntilDismissed)
{
    // With the waiting flag false the call returns while the window is still open, so the test can
    // inspect it directly instead of through an answer.
    MessageBoxes::MsgBox(QStringLiteral("Heads up."), false, false, false, nullptr);
    const QList<MessageWindowBase*> windows = OpenMessageWindows();
    ASSERT_EQ(windows.size(), 1);
    // QPointer turns null when the window is destroyed. The last check therefore proves that Close
    // leads to deletion and not merely to hiding.
    QPointer<MessageWindowBase> window = windows.first();
    EXPECT_NE(qobject_cast<MessageWindow*>(window), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    EXPECT_EQ(window->AnimationStyle(), 5);

    // The File menu's Close command closes the plain window.
    EXPECT_TRUE(window->HandleMenuCommand(MenuCommand::FileClose));
    FlushDeletes();
    EXPECT_TRUE(window.isNull());
}

TEST_F(MessageCalls, PlainMessageKeepsItsContentHeightBelowTheMenuBar)
{
    QMenu file(QStringLiteral("File"));
    file.menuAction()->setObjectName(QStringLiteral("File"));
    file.addAction(QStringLiteral("Close"))->setObjectName(QStringLiteral("FileClose"));
    // The menus must be registered before the message is shown, since the window is expected to
    // have its menu bar as soon as the call returns.
    MainMenuRegistry::SetMenus({&file});
    // Used as a scope guard: the deleter ignores its pointer and empties the registry, so the menu
    // on the stack is not freed twice. Being declared after the menu, it runs first, and the
    // registry does not keep a pointer to a destroyed menu.
    const std::unique_ptr<void, void (*)(void*)> restoreMenus(&file, [](void*) { MainMenuRegistry::SetMenus({}); });
    // Cleared so that the search for "Invalid Control" below sees only what this message logs.
    DebugLogging::ClearDebugLog();

    MessageBoxes::MsgBox(QStringLiteral("One line."), false, false, false, nullptr);
    // value(0) yields a null pointer for an empty list, so a missing window fails the ASSERT
    // instead of reading out of range.
    MessageWindowBase* window = OpenMessageWindows().value(0);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->menuWidget(), nullptr);
    const int bar = window->menuWidget()->sizeHint().height();
    EXPECT_GT(bar, 0);
    // The bar adds to the window and takes nothing from the pane. With a bar of 24, the pane
    // covers y 24 to 154 and the window is 155 high.
    EXPECT_EQ(window->ctnMsgBox()->geometry(), QRect(0, bar, 475, 131));
    EXPECT_EQ(window->height(), 131 + bar);
    // Its labels are sized as the control check expects.
    EXPECT_FALSE(DebugLogging::LogLines().join(QLatin1Char('\n')).contains(QStringLiteral("Invalid Control")));

    window->close();
    FlushDeletes();
}

TEST_F(MessageCalls, MessageWindowsStayOutOfTheWindowMenu)
{
    MessageBoxes::MsgBox(QStringLiteral("Not listed."), false, false, false, nullptr);
    MessageWindowBase* window = OpenMessageWindows().value(0);
    ASSERT_NE(window, nullptr);
    // Checks both the window's own flag and the decision of the Window menu, which could differ.
    EXPECT_FALSE(window->IncludeInWindowMenu);
    EXPECT_FALSE(WindowMenu::WindowMenuLists(window));
}

// Without a parent there is nothing to bind to, so the request for a window-modal message is
// dropped and the waiting flag alone decides: true gives the modal window, false the plain one.
TEST_F(MessageCalls, WindowModalWithoutParentFallsBackToTheOtherWindows)
{
    QString kind;
    AnswerWith([&](QWidget* shown) {
        kind = QString::fromLatin1(shown->metaObject()->className());
        PressOk(shown);
    });
    MessageBoxes::MsgBox(QStringLiteral("No parent."), false, true, true, nullptr);
    EXPECT_EQ(kind, QStringLiteral("ModalMessageWindow"));

    // An empty answer replaces the one above and leaves the next window open, so that it can be
    // looked up afterwards.
    AnswerWith({});
    MessageBoxes::MsgBox(QStringLiteral("No parent."), false, false, true, nullptr);
    ASSERT_EQ(OpenMessageWindows().size(), 1);
    EXPECT_NE(qobject_cast<MessageWindow*>(OpenMessageWindows().first()), nullptr);
}

TEST_F(MessageCalls, WindowModalIsBoundToItsParentWindow)
{
    auto parent = std::make_unique<WindowBase>();
    // The unique_ptr owns the parent; if closing it also deleted it, it would be freed twice.
    parent->setAttribute(Qt::WA_DeleteOnClose, false);
    parent->setGeometry(100, 100, 600, 400);
    parent->show();

    // Modal: waits, modal to the parent alone.
    QString kind;
    // Only the address is kept, to be compared with the parent after the message has closed.
    QWidget* owner = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    AnswerWith([&](QWidget* shown) {
        kind = QString::fromLatin1(shown->metaObject()->className());
        owner = shown->parentWidget();
        modality = shown->windowModality();
        PressOk(shown);
    });
    MessageBoxes::MsgBox(QStringLiteral("On the parent."), false, true, true, parent.get());
    EXPECT_EQ(kind, QStringLiteral("WindowModalMessageWindow"));
    EXPECT_EQ(owner, parent.get());
    EXPECT_EQ(modality, Qt::WindowModal);

    // Not modal: returns at once with the modalWindow on its parent.
    AnswerWith({});
    MessageBoxes::MsgBox(QStringLiteral("On the parent."), false, false, true, parent.get());
    // Exactly one window: the message answered above must no longer be counted.
    ASSERT_EQ(OpenMessageWindows().size(), 1);
    auto* modalWindow = qobject_cast<WindowModalMessageWindow*>(OpenMessageWindows().first());
    ASSERT_NE(modalWindow, nullptr);
    EXPECT_EQ(modalWindow->parentWidget(), parent.get());
    EXPECT_TRUE(modalWindow->isVisible());
    EXPECT_EQ(modalWindow->AnimationStyle(), 0); // the modalWindow keeps the default behaviour
    // Closed and flushed while the parent is still alive. The message is its child, and the parent
    // goes away at the end of the test.
    modalWindow->close();
    FlushDeletes();
}

} // namespace
