#include "windows/WindowBase.h"

#include "controls/toolbar/ToolbarController.h"
#include "core/DebugLog.h"
#include "windows/FullScreenWatcher.h"
#include "windows/MainMenuRegistry.h"
#include "windows/ProgramMenuBar.h"
#include "windows/TimerWindowResizeWait.h"
#include "windows/TimerWindowWaitNotFullScreen.h"
#include "windows/WindowMenu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QWindowStateChangeEvent>

#include <exception>
#include <utility>

namespace {

// Base windows, the front one first: Qt keeps no stacking order of its own
// for top-level widgets, so showing and activation record it here.
QList<WindowBase*>& FrontToBack()
{
    static QList<WindowBase*> windows;
    return windows;
}

bool gApplicationQuitting = false;

bool IsProgramWindowType(const QWidget* widget)
{
    switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

} // namespace

WindowBase::WindowBase(QWidget* parent)
    : QMainWindow(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    FrontToBack().append(this);
    SetupWindowBasics();
    // Full screen is reported by watching the window's state.
    xFullScreenWatcher = new FullScreenWatcher(this);
    xFullScreenWatcher->SetxInterface(this);
    RegisterMenuHandlers();
    mCloseShortcut = new QAction(tr("Close"), this);
    mCloseShortcut->setObjectName(QStringLiteral("CloseShortcut"));
    mCloseShortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    mCloseShortcut->setShortcutContext(Qt::WindowShortcut);
    connect(mCloseShortcut, &QAction::triggered, this, [this] { FileClose_Action(); });
    addAction(mCloseShortcut);
}

WindowBase::~WindowBase()
{
    TeardownWindow();
    FrontToBack().removeAll(this);
}

void WindowBase::SetApplicationQuitting(bool quitting)
{
    gApplicationQuitting = quitting;
}

bool WindowBase::ApplicationQuitting()
{
    return gApplicationQuitting;
}

// ---- Companions ---------------------------------------------------------------

void WindowBase::SetupWindowBasics()
{
    if (HasInitialized) {
        return;
    }
    HasInitialized = true;
    tmrWindowResizeWait = new TimerWindowResizeWait(this);
    tmrWindowResizeWait->SetxInterface(this);
    tmrWindowWaitNotFullScreen = new TimerWindowWaitNotFullScreen(this);
    tmrWindowWaitNotFullScreen->SetxInterface(this);
    tmrWindowWaitNotFullScreen->setInterval(1);
    tmrWindowWaitNotFullScreen->stop();
}

void WindowBase::TeardownWindow()
{
    // The companions are children of the window and go with it; here they
    // only stop and lose their way back.
    if (tmrWindowResizeWait) {
        tmrWindowResizeWait->stop();
        tmrWindowResizeWait->SetxInterface(nullptr);
        tmrWindowResizeWait = nullptr;
    }
    if (tmrWindowWaitNotFullScreen) {
        tmrWindowWaitNotFullScreen->stop();
        tmrWindowWaitNotFullScreen->SetxInterface(nullptr);
        tmrWindowWaitNotFullScreen = nullptr;
    }
    if (xFullScreenWatcher) {
        xFullScreenWatcher->SetxInterface(nullptr);
        xFullScreenWatcher = nullptr;
    }
}

void WindowBase::Interface_PositioningComplete()
{
    PositioningComplete();
}

void WindowBase::Interface_GetWindowRect(qint64& top, qint64& left, qint64& width, qint64& height)
{
    GetWindowRect(top, left, width, height);
}

void WindowBase::Interface_CloseAsFullScreenExited()
{
    close();
}

bool WindowBase::Interface_IsFullScreen()
{
    return InFullScreen;
}

void WindowBase::Interface_FullScreenExited()
{
    InFullScreen = false;
}

void WindowBase::Interface_FullScreenEntered()
{
    InFullScreen = true;
}

// ---- The program's windows --------------------------------------------------------

QList<WindowBase*> WindowBase::WindowsFrontToBack()
{
    return FrontToBack();
}

QList<QWidget*> WindowBase::ApplicationWindows()
{
    QList<QWidget*> windows;
    for (WindowBase* window : FrontToBack()) {
        windows.append(window);
    }
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (QWidget* widget : topLevels) {
        if (!qobject_cast<WindowBase*>(widget) && IsProgramWindowType(widget)) {
            windows.append(widget);
        }
    }
    return windows;
}

bool WindowBase::HasNativeWindow() const
{
    return windowHandle() != nullptr;
}

void WindowBase::BringToFront()
{
    QList<WindowBase*>& windows = FrontToBack();
    const qsizetype index = windows.indexOf(this);
    if (index > 0) {
        windows.move(index, 0);
    }
}

void WindowBase::AttachMainMenu()
{
    // Every document window shows the program's one menu tree in its own bar.
    if (menuWidget() || Type() != kDocument || !ShowsMainMenu) {
        return;
    }
    const QList<QMenu*> menus = MainMenuRegistry::Menus();
    if (menus.isEmpty()) {
        return;
    }
    auto* bar = new ProgramMenuBar(menus, this);
    setMenuBar(bar);
    // Opening runs from the first show, after Qt has shown the children it had.
    bar->show();
    mMainMenuBar = bar;
    // The bar's Close item carries Ctrl+W now; two actions on one key would
    // cancel each other.
    mCloseShortcut->setEnabled(false);
}

void WindowBase::AttachMenuShortcuts()
{
    // The bar's keys reach a window through its items, which join the
    // window: the menus in a window's own bar hang from titles of that bar
    // (ProgramMenuBar), which Qt does not follow to find a key's window.
    // Modal windows and sheets answer only their own buttons, Escape and
    // Ctrl+W; where the window's own Ctrl+W is on, the bar's Close stays out.
    if (Type() == kMovableModal || Type() == kWindowModal) {
        return;
    }
    std::function<void(QMenu*)> attach = [&](QMenu* menu) {
        const QList<QAction*> items = menu->actions();
        for (QAction* item : items) {
            if (QMenu* submenu = item->menu()) {
                attach(submenu);
            } else if (!item->shortcut().isEmpty()
                       && !(item->objectName() == QLatin1String("FileClose") && mCloseShortcut->isEnabled())
                       && !actions().contains(item)) {
                addAction(item);
            }
        }
    };
    const QList<QMenu*> menus = MainMenuRegistry::Menus();
    for (QMenu* menu : menus) {
        attach(menu);
    }
}

bool WindowBase::HasDefaultButton() const
{
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    for (const QPushButton* button : buttons) {
        if (button->isDefault() && button->window() == this && button->isVisibleTo(this)) {
            return true;
        }
    }
    return false;
}

void WindowBase::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_Escape && !HasDefaultButton()) {
        event->accept();
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// ---- Qt events -------------------------------------------------------------------------

void WindowBase::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    BringToFront();
    if (!mOpened) {
        mOpened = true;
        Event_Opening();
        PlaceOnOpening();
    }
}

void WindowBase::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    if (!event->spontaneous() && !mReshowing) {
        emit Hidden();
    }
}

void WindowBase::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            Event_Activated();
        } else {
            Event_Deactivated();
        }
    } else if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        const Qt::WindowStates now = windowState();
        if ((now & Qt::WindowMaximized) && !(before & Qt::WindowMaximized)) {
            Event_Maximized();
        } else if ((before & (Qt::WindowMaximized | Qt::WindowMinimized))
                   && !(now & (Qt::WindowMaximized | Qt::WindowMinimized))) {
            Event_Restored();
        }
    }
}

void WindowBase::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Qt reports no end of a live resize, so every change is both.
    Event_Resizing();
    Event_Resized();
}

void WindowBase::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    Event_Moved();
}

void WindowBase::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    QPainter g(this);
    Event_Paint(g);
}

void WindowBase::closeEvent(QCloseEvent* event)
{
    if (Event_CancelClosing(ApplicationQuitting())) {
        event->ignore();
        return;
    }
    Event_Closing();
    event->accept();
}

// ---- The base window's handling -----------------------------------------------------

void WindowBase::Event_Opening()
{
    // The layout has not yet made room for what the show added (a toolbar
    // built as the window came up): the content still has the size it was
    // given, which the window keeps once the bar is there too.
    const QSize content = centralWidget() ? centralWidget()->size() : QSize();
    AttachMainMenu();
    AttachMenuShortcuts();
    KeepContentSize(content);
    const QList<QWidget*> controls = ControlsOf(this);
    for (QWidget* control : controls) {
        AdjustControlHeight(control);
        DebugCheckControlHeights(control);
    }
    WindowMenu::WindowMenuCreate();
    const QSize framed = size();
    Opening();
    // A toolbar the window builds as it opens comes on top as well, unless
    // the window gave itself a size of its own meanwhile.
    if (size() == framed) {
        KeepContentSize(content);
    }
}

void WindowBase::Event_Activated()
{
    if (mClosedForSure || !HasNativeWindow()) {
        return;
    }
    BringToFront();
    WindowMenu::WindowMenuCreate();
    IsActive = true;
    ActivateDeactivate();
    Activated();
}

void WindowBase::Event_Deactivated()
{
    if (mClosedForSure || !HasNativeWindow()) {
        return;
    }
    WindowMenu::WindowMenuCreate();
    IsActive = false;
    ActivateDeactivate();
    Deactivated();
}

void WindowBase::ActivateDeactivate()
{
    if (mClosedForSure || !HasNativeWindow()) {
        return;
    }
    try {
        RefreshControl(this);
    } catch (const std::exception& error) {
        DebugLogging::LogDebugLine(QStringLiteral("A window could not be refreshed on activation: ")
                                   + QString::fromUtf8(error.what()));
    }
}

void WindowBase::Event_Resized()
{
    Resized();
    SetupWindowBasics();
}

void WindowBase::Event_Resizing()
{
    Resizing();
    SetupWindowBasics();
}

void WindowBase::Event_Moved()
{
    if (isRestoring) {
        isRestoring = false;
    }
    Moved();
}

void WindowBase::Event_Paint(QPainter& g)
{
    Paint(g);
}

void WindowBase::Event_Maximized()
{
    IsMaximized = true;
    Maximize();
}

void WindowBase::Event_Restored()
{
    isRestoring = true;
    IsMaximized = false;
    Restored();
}

bool WindowBase::Event_CancelClosing(bool appQuitting)
{
    if (CancelClosing(appQuitting)) {
        return true;
    }
    // A close is already waiting for the window to leave full screen.
    if (tmrWindowWaitNotFullScreen && tmrWindowWaitNotFullScreen->isActive()) {
        return true;
    }
    if (!appQuitting && !mTextLossAgreed && HoldsUnsentText()) {
        const QPointer<WindowBase> self(this);
        mAskingAboutText = true;
        const bool agreed = AgreesToLoseText();
        if (!self) {
            return true;
        }
        mAskingAboutText = false;
        emit TextQuestionAnswered(agreed);
        if (!agreed) {
            // The question had the focus; the text's window takes it back.
            activateWindow();
            return true;
        }
        mTextLossAgreed = true;
    }
    if (!InFullScreen) {
        return false;
    }
    // Leave full screen first; the timer closes the window once it is out.
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    if (tmrWindowWaitNotFullScreen) {
        tmrWindowWaitNotFullScreen->start();
    }
    return true;
}

void WindowBase::Event_Closing()
{
    mClosedForSure = true;
    SavePlace();
    KeepState();
    Closing();
    // Controls close with their window; the toolbar control takes its toolbar down.
    const QList<QWidget*> controls = ControlsOf(this);
    for (QWidget* control : controls) {
        if (auto* toolbar = qobject_cast<ToolbarController*>(control)) {
            toolbar->Event_Closing();
        }
    }
    // Close the floating windows this window hid and nothing has shown since.
    QList<QWidget*> toClose;
    const QList<QWidget*> windows = ApplicationWindows();
    for (QWidget* window : windows) {
        if (window == this || window->isVisible()) {
            continue;
        }
        for (const QPointer<QWidget>& hidden : std::as_const(HiddenWindowHandles)) {
            if (hidden == window) {
                toClose.append(window);
                break;
            }
        }
    }
    for (QWidget* window : std::as_const(toClose)) {
        window->close();
    }
    WindowMenu::WindowMenuCreate();
}
