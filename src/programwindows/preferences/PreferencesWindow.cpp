/*
 * Builds the settings window, loads its values and keeps its pages fitted to the content area. The
 * constructor makes the content widget, then the pages and the toolbar, and lays every pane out
 * once. Opening() wakes the embedded panes, loads values through ConfigureControls() and defers
 * the final layout; Closing() undoes the timers, deferred calls and observers. Three flags steer
 * what runs in between: assigningValues while values are loaded, mSizingPreferences while the
 * window sizes itself, and mIconClosing, which stops layout work once closing has begun.
 */
#include "programwindows/preferences/PreferencesWindow.h"

#include "controls/ExtensionRectControl.h"
#include "controls/PagePanel.h"
#include "controls/SeparatorLine.h"
#include "controls/StatusIconTable.h"
#include "controls/ValueCheckbox.h"
#include "controls/toolbar/Toolbar.h"
#include "controls/toolbar/ToolbarController.h"
#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "foundation/DeferredCalls.h"
#include "programwindows/preferences/DebugSettingsPane.h"
#include "programwindows/preferences/HiddenPaneAccessible.h"
#include "programwindows/preferences/PreferencesPanes.h"
#include "shortcut/MenuShortcutController.h"
#include "update/SoftwareUpdatePane.h"
#include "windows/WindowGeometryStore.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>

using namespace PreferencesPanes;

namespace {

constexpr int kPreferencesWidth = 481;
constexpr int kPreferencesHeight = 144;
constexpr int kPanelHeight = 450;
constexpr int kFinishLayoutDelay = 1;

} // namespace

PreferencesWindow::PreferencesWindow(QWidget* parent)
    : WindowBase(parent)
{
    _Layout();
    CreateControls();
}

PreferencesWindow::~PreferencesWindow()
{
    // Deferred calls capture this, so none may outlive the window.
    DeferredCalls::CancelAll(this);
}

// Returns a reference to the stored function, so assigning to the result replaces the check for
// the whole process.
std::function<bool()>& PreferencesWindow::AltKeyHeld()
{
    static std::function<bool()> held = [] {
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
    };
    return held;
}

void PreferencesWindow::_Layout()
{
    setWindowTitle(QString());
    SetType(kDocument);
    SetHasCloseButton(true);
    SetHasMinimizeButton(false);
    SetHasMaximizeButton(false);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    IncludeInWindowMenu = false;
    mContent = new QWidget(this);
    mContent->setObjectName(QStringLiteral("PreferencesContent"));
    // The filter is in place before the pages exist, so a resize of the content can arrive while
    // mPanMain is still null; eventFilter() tests for that.
    mContent->installEventFilter(this);
    setCentralWidget(mContent);
    resize(kPreferencesWidth, kPreferencesHeight);
    SetContentAreaHeight(kPreferencesHeight);
}

void PreferencesWindow::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
}

void PreferencesWindow::_CreateControls0()
{
    mPanMain = new PagePanel(mContent);
    mPanMain->setObjectName(QStringLiteral("panMain"));
    mPanMain->setGeometry(0, 0, kPreferencesWidth, kPanelHeight);
    mPanMain->setFocusPolicy(Qt::NoFocus);
    // Each pane scrolls when the screen is too small for it (a large scale or
    // font on a small screen); otherwise it shows whole, without a frame.
    for (int page = 0; page < kPageCount; ++page) {
        auto* scroller = new QScrollArea;
        scroller->setObjectName(QStringLiteral("panMainScroller%1").arg(page));
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidgetResizable(true);
        scroller->setFocusPolicy(Qt::NoFocus);
        scroller->viewport()->setAutoFillBackground(false);
        auto* holder = new QWidget;
        holder->setObjectName(QStringLiteral("panMainPage%1").arg(page));
        holder->setAutoFillBackground(false);
        scroller->setWidget(holder);
        // Pages are added in the order of the Pane values, since Page() uses a pane's number as
        // its index in the panel.
        mPanMain->addWidget(scroller);
    }
    // Until the toolbar offers it, no reader comes upon the Debug pane.
    HiddenPaneAccessible::SetHidden(mPanMain->widget(kDebug), true);
    mPanMain->setCurrentIndex(kGeneral);
    CreateGeneralControls(Page(kGeneral));
    CreateAppearanceControls(Page(kAppearance));
    CreateHostedPanes();
    CreateKeyboardControls(Page(kKeyboard));
}

void PreferencesWindow::_CreateControls1()
{
    CreateNotificationControls(Page(kNotifications));
    mToolbar = new ToolbarController(mContent);
    mToolbar->setObjectName(QStringLiteral("xToolbar"));
    mToolbar->Scaling = 0;
    connect(mToolbar, &ToolbarController::Action, this,
            [this](const std::shared_ptr<ToolbarItemSpec>& item) { xToolbar_Action(item); });
    InstallPaneKeys();
    // Every pane laid out before the window first shows.
    for (int pane = 0; pane < kEmpty; ++pane) {
        // Runs last because it measures the controls made above. The loop ends before kEmpty,
        // which has no controls to lay out.
        ArrangePage(pane);
    }
}

// Gives the holder inside the page's scroller, which is the widget that carries the controls and
// the layout, not the scroller itself.
QWidget* PreferencesWindow::Page(int pane) const
{
    auto* scroller = qobject_cast<QScrollArea*>(mPanMain->widget(pane));
    return scroller ? scroller->widget() : mPanMain->widget(pane);
}

// Lays the pane out at the content's width, then corrects the heights of labels in their own font,
// which can only be measured once they have a width. If a height changed, the pane is laid out a
// second time. A page without a layout is left alone.
void PreferencesWindow::ArrangePage(int pane)
{
    QWidget* page = Page(pane);
    QLayout* layout = page ? page->layout() : nullptr;
    if (!layout) {
        return;
    }
    layout->invalidate();
    const int width = std::max(1, mContent->width());
    // The page never gets shorter here: one 450 high whose pane needs 300 stays at 450.
    page->resize(width, std::max(page->height(), PaneHeight(pane, width)));
    layout->activate();
    // A label in a font of its own (the small one) is as high as its words
    // at the width it was given, to the pixel: its own measure rounds each
    // line up.
    bool resized = false;
    for (QLabel* label : page->findChildren<QLabel*>()) {
        // Labels in the application's font for their class keep the height the layout gives them.
        if (label->font() == QApplication::font(label)) {
            continue;
        }
        const int best = ExtensionRectControl::GetBestHeight(label);
        // Heights already right are left untouched, so arranging an unchanged pane again skips the
        // second pass.
        if (label->minimumHeight() != best || label->maximumHeight() != best) {
            label->setFixedHeight(best);
            if (QLayout* holder = label->parentWidget()->layout(); holder && holder != layout) {
                // A label inside a nested holder is placed by that holder's layout, which must
                // take up the new height before the page is measured again.
                holder->activate();
            }
            resized = true;
        }
    }
    if (resized) {
        layout->invalidate();
        page->resize(width, std::max(page->height(), PaneHeight(pane, width)));
        layout->activate();
    }
}

int PreferencesWindow::PaneHeight(int pane, int width) const
{
    const QLayout* layout = Page(pane) ? Page(pane)->layout() : nullptr;
    if (!layout) {
        return 0;
    }
    // With wrapping labels the height depends on the width, so the plain size hint would be wrong
    // for a narrower or wider page.
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
}

// Starts from the design width and grows to the widest need. With a scroll bar of 16, a pane
// needing 470 gives 486 if it has to scroll; if it fits, the design's 481 stands.
int PreferencesWindow::ContentWidth() const
{
    int width = kPreferencesWidth;
    const int room = MaxContentHeight() - mPanMain->y();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    for (int pane = 0; pane < kEmpty; ++pane) {
        if (const QLayout* layout = Page(pane) ? Page(pane)->layout() : nullptr) {
            const int least = layout->totalMinimumSize().width();
            // A pane that scrolls has its scroll bar beside it, not over it.
            const bool scrolls = PaneHeight(pane, least) > room;
            width = std::max(width, least + (scrolls ? scrollBar : 0));
        }
    }
    // Every pane button in sight: none goes to the toolbar's overflow menu.
    if (mToolbar && mToolbar->WindowToolbar) {
        width = std::max(width, mToolbar->WindowToolbar->sizeHint().width());
    }
    return width;
}

// Takes the title bar and whatever lies between window and content off the screen's free height:
// 1040 free, a title of 32 and 40 of other parts leave 968. The result never falls below the least
// content height, even on a tiny screen.
int PreferencesWindow::MaxContentHeight() const
{
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown) {
        return 32000;
    }
    // The title bar, or a usual one's height before the window has a frame.
    const int title = frameGeometry().height() > height() ? frameGeometry().height() - height() : 32;
    const int chrome = std::max(0, height() - mContent->height());
    return std::max(kMinimumContentHeight, shown->availableGeometry().height() - title - chrome);
}

int PreferencesWindow::SelectedPane() const
{
    return mPanMain->currentIndex();
}

void PreferencesWindow::Opening()
{
    // The embedded panes open with the window, not when their page is
    // first shown: they load their settings now.
    for (QWidget* pane : {static_cast<QWidget*>(mSoftwareUpdate), static_cast<QWidget*>(mDebugSettings)}) {
        QShowEvent opened;
        // sendEvent() delivers before it returns, so both panes have handled the event by the time
        // ConfigureControls() runs.
        QCoreApplication::sendEvent(pane, &opened);
    }
    mPanMain->setFocusPolicy(Qt::NoFocus);
    mLoginApproval->setFocusPolicy(Qt::NoFocus);
    IncludeInWindowMenu = false;
    MenuShortcutController::ObserveKeyboardWindow(this, [this] { ShortcutStateChanged(); });
    ConfigureControls();
    StartLoginStatusRefresh();
    // Deferred so that the first layout runs after opening has returned. Closing() cancels it by
    // the same name, so the two strings must match.
    DeferredCalls::CallLater(this, QStringLiteral("FinishInitialLayout"), kFinishLayoutDelay,
                             [this] { FinishInitialLayout(); });
}

// Stops everything that could call back into the window later. Each Cancel() names a call
// scheduled under that same name, so a newly deferred call needs its line here too.
void PreferencesWindow::Closing()
{
    DeferredCalls::Cancel(this, QStringLiteral("FinishInitialLayout"));
    DeferredCalls::Cancel(this, QStringLiteral("ApplyQuickIconMenuSelection"));
    DeferredCalls::Cancel(this, QStringLiteral("KeepOnScreen"));
    MenuShortcutController::ForgetKeyboardWindow(this);
    DeferredCalls::Cancel(this, QStringLiteral("CommitIconText"));
    // From here on FinishInitialLayout(), Resizing() and the content's resize filter do nothing,
    // and IconEditorBusy() is true.
    mIconClosing = true;
    DeferredCalls::Cancel(this, QStringLiteral("ChooseCustomIconImage"));
    DeferredCalls::Cancel(this, QStringLiteral("ShowIconCharacterViewer"));
    mIconChooseRequested = false;
    mIconCharacterRequested = false;
    MenuShortcutController::CancelRecording();
    if (mLoginStatusTimer) {
        mLoginStatusTimer->stop();
        mLoginStatusTimer->disconnect();
        // deleteLater() rather than delete, because closing may be reached from the timer's own
        // timeout; clearing the pointer keeps a second Closing() from touching it.
        mLoginStatusTimer->deleteLater();
        mLoginStatusTimer = nullptr;
    }
}

void PreferencesWindow::KeepState()
{
    // The unsaved icon text is applied first, with immediate set, so that it does not wait for a
    // deferred commit. The value stored after it is the bare page index, which can be kEmpty
    // during a change of height.
    ApplyIconTextDraft(true);
    WindowGeometryStore::SetPrefsValue(this, QStringLiteral("WindowPreferences"), SelectedPane());
}

void PreferencesWindow::Activated()
{
    // Activation can arrive while values are being loaded; the test keeps ConfigureControls() from
    // starting again inside itself.
    if (!assigningValues) {
        ConfigureControls();
    }
}

void PreferencesWindow::Deactivated()
{
    MenuShortcutController::CancelRecording();
}

void PreferencesWindow::PlaceSeparators()
{
    const std::pair<SeparatorLine*, int> separators[] = {
        {mSepGeneralMenu, kGeneral},
        {mSepAppearanceItems, kAppearance},
        {mSepAppearanceIcon, kAppearance},
        {mSepNotificationScope, kNotifications},
        {mSepNotificationPermission, kNotifications},
    };
    for (const auto& [separator, pane] : separators) {
        if (separator->parentWidget() != Page(pane)) {
            separator->setParent(Page(pane));
            // Qt hides a widget when its parent changes, so a moved separator has to be shown
            // again. Those already on their page are skipped.
            separator->show();
        }
    }
}

void PreferencesWindow::ConfigureControls()
{
    ++mConfigureCount;
    PlaceSeparators();
    // Restores the earlier value on every way out, rather than setting false, so a nested load
    // does not clear the flag for the outer one.
    const QScopedValueRollback<bool> guard(assigningValues, true);
    mShowWelcomeAtLaunch->SetValue(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowWelcomeAtLaunch));
    mShowRunningApps->SetValue(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowRunningApps));
    mShowAppIcons->SetValue(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowAppIcons));
    ConfigureKeyboardControls();
    ConfigureFolderOrder();
    ConfigureIconEditor(false);
    UpdateLoginStatus(true);
    RefreshNotificationSettings();
}

void PreferencesWindow::RefreshAppearance()
{
    ++mAppearanceCount;
    // Read before the toolbar is set up again, so that the title and mark are restored for the
    // pane that was showing on entry.
    const int pane = SelectedPane();
    ToolbarInitialize();
    ChangeTitle(pane, false, false);
    UpdateLoginStatus(true);
    RefreshIconGalleryAppearance();
}

void PreferencesWindow::FinishInitialLayout()
{
    if (mIconClosing) {
        return;
    }
    LayoutGeneral();
    LayoutAppearance();
    LayoutKeyboard();
    LayoutNotifications();
    // The window is fitted last, after the panes have been laid out, and only once the toolbar is
    // ready.
    if (mToolbarReady) {
        ResizeForPanel(SelectedPane(), false);
    }
}

void PreferencesWindow::Resizing()
{
    if (mIconClosing) {
        return;
    }
    // The panel takes its new size first, so the pane layouts that follow work with the current
    // width.
    SetContentGeometry();
    LayoutGeneral();
    LayoutAppearance();
    LayoutKeyboard();
    LayoutNotifications();
}

void PreferencesWindow::Resized() {}

void PreferencesWindow::SetContentGeometry()
{
    // Fills the content from the panel's own corner to the right and bottom edges, at least 1 by
    // 1. With the panel at y 40, content 300 high gives 260, and content 30 high gives 1.
    mPanMain->setGeometry(mPanMain->x(), mPanMain->y(), std::max(1, mContent->width() - mPanMain->x()),
                          std::max(1, mContent->height() - mPanMain->y()));
}

// Returning true swallows the event. Pane button keys are offered first, then the gallery's;
// whatever neither takes goes on to WindowBase.
bool PreferencesWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (mToolbarReady && PaneTabKey(watched, event)) {
        return true;
    }
    if (watched == mStatusIcons) {
        if (event->type() == QEvent::KeyPress
            && lstStatusIcons_KeyDown(Qt::Key(static_cast<QKeyEvent*>(event)->key()))) {
            return true;
        }
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // Repaints the cells when focus comes or goes; the event itself is not swallowed, so
            // the table still handles it.
            mStatusIcons->viewport()->update();
        }
    }
    // Follows content resizes that come from outside. The window's own sizing is left out, as are
    // resizes after closing has begun or before the panel exists.
    if (watched == mContent && event->type() == QEvent::Resize && !mSizingPreferences && !mIconClosing && mPanMain) {
        SetContentGeometry();
    }
    return WindowBase::eventFilter(watched, event);
}
