#pragma once

#include "controls/MenuCommand.h"
#include "foundation/WindowDimensions.h"
#include "windows/FullScreenWatcherInterface.h"
#include "windows/TimerWindowResizeWaitInterface.h"
#include "windows/TimerWindowWaitNotFullScreenInterface.h"

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QSize>

#include <functional>

class ToolbarController;
class QAction;
class QMenuBar;
class QPainter;
class TimerWindowResizeWait;
class TimerWindowWaitNotFullScreen;
class FullScreenWatcher;
namespace WindowPlacement {
struct Opening;
}

// Base window of every program window. It handles the Qt window events itself,
// does its own upkeep first (Window menu, control refresh, the closed-for-sure
// flag, the deferred close out of full screen) and then raises its own events,
// the protected virtuals below, which window classes override instead of the
// Qt events. A window is deleted when it closes.
class WindowBase : public QMainWindow,
                   public TimerWindowResizeWaitInterface,
                   public TimerWindowWaitNotFullScreenInterface,
                   public FullScreenWatcherInterface {
    Q_OBJECT
public:
    // Window types, as numbered by the rest of the program.
    enum WindowType : int {
        kDocument = 0,
        kMovableModal = 1,
        kFloating = 3,
        kGlobalFloating = 7,
        kWindowModal = 8,
    };

    explicit WindowBase(QWidget* parent = nullptr);
    ~WindowBase() override;

    // ---- Public flags -----------------------------------------------------
    bool IsMaximized = false;
    // Whether the Window menu lists the window.
    bool IncludeInWindowMenu = true;
    bool IsActive = false;
    bool HasHiddenFloaters = false;
    // Whether showing the window over a parent hides the floating windows first.
    bool HideFloatersWhenShow = true;
    // Whether a document window shows the program's menu tree in a menu bar
    // of its own when it opens; a window laid out to the pixel turns it off.
    bool ShowsMainMenu = true;
    // True from the first step of closing on, for good; a cancelled close
    // leaves it false.
    bool ClosedForSure() const { return mClosedForSure; }

    // The stand-in of the framework's application-quitting flag that close
    // requests pass on; the quit path sets it.
    static void SetApplicationQuitting(bool quitting);
    static bool ApplicationQuitting();

    // ---- Window kind and title-bar buttons ----------------------------------
    int Type() const;
    void SetType(int type);
    bool HasCloseButton() const;
    void SetHasCloseButton(bool value);
    bool HasMinimizeButton() const;
    void SetHasMinimizeButton(bool value);
    bool HasMaximizeButton() const;
    void SetHasMaximizeButton(bool value);

    // ---- Style flags and animation style ------------------------------------
    virtual bool Resizeable() const;
    virtual void SetResizeable(bool value);
    virtual bool HasCloseBox() const;
    virtual void SetHasCloseBox(bool value);
    virtual bool HasMinimizeBox() const;
    virtual void SetHasMinimizeBox(bool value);
    virtual bool HasMaximizeBox() const;
    virtual void SetHasMaximizeBox(bool value);
    // Assigning 1, 2 or 3 chooses the utility, alert or document behaviour
    // (kept as codes 4, 5 and 3); other values change nothing. Reading gives
    // the code, 0 until one is chosen.
    qint64 AnimationStyle() const { return mAnimationBehavior; }
    void SetAnimationStyle(qint64 style);

    // ---- Showing ------------------------------------------------------------
    // Shows the window, bringing the program to the front first unless
    // noActivate is set. The text has no effect.
    virtual void Show(const QString& unused = QString(), bool noActivate = false);
    // Shows the window application-modally and returns once it has closed.
    virtual void ShowModal();
    // Shows the window over a parent (none is allowed), first hiding the
    // program's floating windows when HideFloatersWhenShow is set.
    virtual void Show(QWidget* parent);
    // Hides the floating windows, then shows the window modally over the
    // parent and returns once it has closed.
    virtual void ShowModal(QWidget* parent);

    // ---- Placement and frame ------------------------------------------------
    // Clamps the wanted frame (empty text: keep) to the screens and the
    // window's limits and hands it to the resize wait; PositioningComplete
    // follows once the window has taken it.
    virtual void PositionWindowStr(const QString& top, const QString& left, const QString& width,
                                   const QString& height);
    virtual void SetWindowCenter();
    // The screen that holds the whole window, else the one with the largest
    // share of it; -1 when it is on none.
    virtual qint64 ScreenIndex() const;
    virtual void SetTop(qint64 value);
    virtual void SetLeft(qint64 value);
    // Width and height are the content area's (the central widget's), below
    // the menu bar and toolbars; the window grows by what those take.
    virtual void SetWidth(qint64 value);
    virtual void SetHeight(qint64 value);
    virtual qint64 GetWindowFrameHeight() const;
    // Top and left of the window, width and height of its content area.
    virtual void GetWindowRect(qint64& top, qint64& left, qint64& width, qint64& height) const;
    // What the menu bar, toolbars and status bar take of the window's size;
    // none for a window without a central widget.
    QSize ChromeSize() const;
    virtual qint64 GetWindowMenuBarHeight() const { return 0; }
    // The preference record that keeps where a window was when it closed, so
    // it opens there again; empty keeps none. Document windows keep one
    // under their class's name.
    virtual QString PlaceKey() const;
    virtual void MinimizeWindow();
    virtual void MaximizeWindow();
    virtual bool IsMinimized() const;
    // The limits that placement honours; a window made fixed through
    // SetResizeable(false) keeps the limits it had before.
    QSize MinimumSize() const;
    QSize MaximumSize() const;

    // ---- Window menu and toolbar commands -----------------------------------
    // Enables the standard commands that apply to this window, then raises
    // MenuBarSelected. The menu bar calls it at every opening while the
    // window is in front.
    virtual void Event_MenuBarSelected();
    virtual ToolbarController* GetToolbar() const;
    // Runs the window's handler for a menu command; false when the window
    // has none or the handler passes the command on.
    bool HandleMenuCommand(MenuCommand command);
    void AddMenuHandler(MenuCommand command, std::function<bool()> handler);

    virtual bool WindowMinimize_Action();
    virtual bool WindowZoom_Action();
    virtual bool FileClose_Action();
    virtual bool ViewHideShowToolbar_Action();
    virtual bool ViewCustomizeToolbar_Action();
    virtual bool ToolbarViewIcons_Action();
    virtual bool ToolbarViewText_Action();
    virtual bool ToolbarViewIconsText_Action();
    virtual bool ToolbarViewSmall_Action();

    // Ctrl+W in a window that shows no main menu bar (whose Close item
    // carries the key otherwise); off while the bar is there.
    QAction* CloseShortcut() const { return mCloseShortcut; }
    // Whether a default button of the window takes Return, in which case
    // Escape is left to the window's own buttons.
    bool HasDefaultButton() const;

    // ---- Controls -----------------------------------------------------------
    // Redraws the canvases and lists of a window or container (walking its
    // controls first), or a single control.
    virtual void RefreshControl(QObject* target);
    virtual void ResetUndo();
    // Resets the undo histories of the text controls of a window or container.
    static void ResetUndoIn(const QWidget* host);
    // Development check: logs a control whose height differs from the one
    // expected for its kind. Changes nothing.
    static void DebugCheckControlHeights(QWidget* control);
    static void AdjustControlHeight(QWidget* control) {}
    virtual void SetWindowFile(const QFileInfo& file);
    virtual QFileInfo GetWindowFile() const;
    // The controls of a window or container, in creation order: every widget
    // inside it, but not those inside a nested window or PaneBase.
    static QList<QWidget*> ControlsOf(const QWidget* host);

    // Restyles the window for the current appearance; window classes override.
    virtual void AppearanceChanged() {}
    // Writes a change that still waits on a timer to be saved, without the
    // window system: the display may be gone. Window classes with such a
    // timer override.
    virtual void SavePendingChanges() {}
    // Writes what closing the window keeps (its place, its layout, a change
    // that waits on a timer) while it stays open: a quit saves it with the
    // settings it asks about, and its last save then finds nothing new.
    void KeepStateForQuit();
    // A quit the user asked for asks what closing the window would, over the
    // window brought to the front: true when the window holds no unsent
    // text, the user let it go before, or lets it go now. Keeping it leaves
    // the window in front with the keyboard in it.
    bool LetsQuitLoseText();
    // The quit was called off after all (other text kept, or the user kept
    // the program running): the text let go for it is asked about again.
    static void QuitCalledOff();
    // Whether the window's own close asks about its typed text right now; a
    // quit then takes that question's answer (TextQuestionAnswered) as its own.
    bool IsAskingAboutText() const { return mAskingAboutText; }

    // ---- Full screen ----------------------------------------------------------
    virtual bool IsInFullScreen() const { return InFullScreen; }

    // ---- Companion interfaces -------------------------------------------------
    void Interface_PositioningComplete() override;
    void Interface_GetWindowRect(qint64& top, qint64& left, qint64& width, qint64& height) override;
    void Interface_CloseAsFullScreenExited() override;
    bool Interface_IsFullScreen() override;
    void Interface_FullScreenExited() override;
    void Interface_FullScreenEntered() override;

    // ---- The program's windows ------------------------------------------------
    // Every open base window, the front one first.
    static QList<WindowBase*> WindowsFrontToBack();
    // Every top-level window of the program: base windows front to back, then
    // the others.
    static QList<QWidget*> ApplicationWindows();
    // Whether the window has its native window (it has been shown once).
    bool HasNativeWindow() const;

    // For tests: the companion objects.
    TimerWindowResizeWait* ResizeWaitTimer() const { return tmrWindowResizeWait; }
    TimerWindowWaitNotFullScreen* NotFullScreenTimer() const { return tmrWindowWaitNotFullScreen; }

signals:
    // Emitted once the window has closed or hidden, for modal waits.
    void Hidden();
    // The close's question about the typed text was answered; letGo when
    // the text may go and the close goes on.
    void TextQuestionAnswered(bool letGo);

protected:
    // ---- Events raised to window classes ----------------------------------------
    virtual void Activated() {}
    virtual void Deactivated() {}
    virtual void Moved() {}
    virtual void Restored() {}
    virtual void MenuBarSelected() {}
    virtual void Maximize() {}
    virtual void Closing() {}
    virtual void Resized() {}
    virtual void Resizing() {}
    virtual void PositioningComplete() {}
    virtual void Paint(QPainter& g) {}
    // True keeps the window open.
    virtual bool CancelClosing(bool appQuitting) { return false; }
    virtual void Opening() {}
    // What the window keeps of itself as it closes, beside its place (column
    // widths, the chosen pane, a pending edit); also written before a quit's
    // save, while the window is open.
    virtual void KeepState() {}
    // Whether the window holds text the user typed that closing it would
    // lose. Such a window asks first, whatever closes it (Escape, Ctrl+W,
    // Close, its close button); a quit the user asked for asks before it
    // closes the windows (LetsQuitLoseText), another quit does not.
    virtual bool HoldsUnsentText() const { return false; }

    // ---- The base window's handling of the Qt events ------------------------------
    virtual void Event_Opening();
    virtual void Event_Activated();
    virtual void Event_Deactivated();
    virtual void Event_Resized();
    virtual void Event_Resizing();
    virtual void Event_Moved();
    virtual void Event_Paint(QPainter& g);
    virtual void Event_Maximized();
    virtual void Event_Restored();
    // True keeps the window open.
    virtual bool Event_CancelClosing(bool appQuitting);
    virtual void Event_Closing();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape closes a window without a default button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetupWindowBasics();
    void TeardownWindow();
    void ActivateDeactivate();
    void FixTopLeft(WindowDimensions& dims) const;
    void FixWidthHeight(WindowDimensions& dims) const;
    void HideFloatingWindows();
    void ShowOverParent(QWidget* parent, bool modal);
    void WaitUntilHidden();
    void ApplyWindowFlags(Qt::WindowFlags flags);
    Qt::WindowFlags ExplicitButtonFlags() const;
    void ApplyFrame(const QRect& frame);
    void BringToFront();
    void RegisterMenuHandlers();
    void AttachMainMenu();
    void AttachMenuShortcuts();
    void KeepContentSize(const QSize& content);
    // Puts a window that opens at its saved place, or centres it, within
    // the available area of its screen, frame and all.
    void PlaceOnOpening();
    // Once the window manager has framed the window, moves it back within
    // its screen if the frame lies outside.
    void KeepFrameOnScreen();
    // Lets the window be as small as the size, its content scrolling.
    // Returns how much wider the window would have to be for its content to
    // scroll up and down only: the width of the scroll bar, when the
    // content is too tall but not too wide; 0 otherwise.
    int ScrollWhenLargerThan(const QSize& size);
    // Applies the frame, kept on its screen while the window is shown.
    void ApplyFrameOnScreen(QRect frame);
    // Grows a window of fixed size to what its content needs where the
    // screen has room.
    void GrowToContent(const WindowPlacement::Opening& opening);
    // The area, its content scrolling where it is too small, widened by the
    // scroll bar where the room on the screen (none: empty) allows.
    QRect ScrolledWithin(const QRect& area, const QRect& room);
    // The area widened by that much, where the room on the screen allows,
    // kept on the screen.
    static QRect WidenedWithin(const QRect& area, int wider, const QRect& room);
    void SavePlace();
    // Asks whether the typed text may go; keeping it is the default answer.
    bool AgreesToLoseText();
    // Unminimised, raised and active as a shown window is, the keyboard back
    // where it was.
    void BringBackToUser();

    bool isRestoring = false;
    // The floating windows hidden when this window was shown over a parent;
    // guarded, so a window that is gone never matches a new one.
    QList<QPointer<QWidget>> HiddenWindowHandles;
    TimerWindowResizeWait* tmrWindowResizeWait = nullptr;
    bool HasInitialized = false;
    TimerWindowWaitNotFullScreen* tmrWindowWaitNotFullScreen = nullptr;
    FullScreenWatcher* xFullScreenWatcher = nullptr;
    bool InFullScreen = false;
    bool mClosedForSure = false;
    // Set once the user let the typed text go, so a close that waits for the
    // window to leave full screen asks only once.
    bool mTextLossAgreed = false;
    // The same for a quit, which a later question may still call off; a quit
    // held back by a running sample asks only once.
    bool mTextLetGoForQuit = false;
    bool mAskingAboutText = false;

    qint64 mAnimationBehavior = 0;
    bool mOpened = false;
    // Set while Qt hides the window only to apply new flags or a parent.
    bool mReshowing = false;
    bool mResizeLocked = false;
    // Set once the program gave the window a position of its own.
    bool mPlacedByProgram = false;
    int mFrameChecksLeft = 0;
    // Whether the window opened centred, and the frame it was centred with
    // before the window manager told the real one.
    bool mCentredOnOpening = false;
    // Widened once for the bar of the scroller around its content.
    bool mWidenedForScrollBar = false;
    QMargins mOpeningFrame;
    QSize mUnlockedMinimum;
    QSize mUnlockedMaximum;
    QHash<MenuCommand, std::function<bool()>> mMenuHandlers;
    QAction* mCloseShortcut = nullptr;
    QPointer<QMenuBar> mMainMenuBar;
};
