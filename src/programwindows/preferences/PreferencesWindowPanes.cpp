/*
 * Builds the toolbar of pane buttons, moves the window from pane to pane and fits the window's
 * height to the pane on show. ToolbarInitialize settles which panes are offered, and OfferedPanes
 * turns its two flags into the order that stepping, Home and End follow. Toolbar clicks, arrow
 * keys and window shortcuts all end in ChangeTitle, which prepares the pane, sets the title and
 * the pushed button, then calls ResizeForPanel. That measures the pane, resizes the window and
 * only then shows the page. A request made during a resize is kept in mDeferredPane and carried
 * out afterwards.
 */
#include "programwindows/preferences/PreferencesWindow.h"

#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/StatusIconTable.h"
#include "controls/ValueCheckbox.h"
#include "controls/toolbar/Toolbar.h"
#include "controls/toolbar/ToolbarAppearance.h"
#include "controls/toolbar/ToolbarController.h"
#include "controls/toolbar/ToolbarItem.h"
#include "controls/toolbar/ToolbarItemSpec.h"
#include "core/DebugMenuSetting.h"
#include "foundation/DeferredCalls.h"
#include "foundation/DualPicture.h"
#include "foundation/PictureDrawing.h"
#include "foundation/ProjectPictures.h"
#include "foundation/SymbolOutlines.h"
#include "programwindows/preferences/DebugSettingsPane.h"
#include "programwindows/preferences/HiddenPaneAccessible.h"
#include "programwindows/preferences/PaneTabListAccessible.h"
#include "programwindows/preferences/PreferencesPanes.h"
#include "shortcut/MenuShortcutController.h"
#include "statusmenu/MenuSymbols.h"
#include "update/SoftwareUpdatePane.h"
#include "windows/WindowGeometryStore.h"

#include <QAction>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QToolButton>

#include <algorithm>
#include <tuple>

using namespace PreferencesPanes;

namespace {

constexpr double kPaneSymbolSize = 32;
constexpr int kSettleDelay = 100;

// The Keyboard pane's picture and whether it is drawn in the text colour:
// the theme's keyboard in its own colours (Adwaita's is a full-colour
// picture, which the text colour would turn into a blank box), else the
// program's own outline in the text colour.
std::pair<std::shared_ptr<DualPicture>, bool> KeyboardPicture()
{
    const QIcon theme = QIcon::fromTheme(QStringLiteral("input-keyboard"));
    const int side = int(kPaneSymbolSize);
    if (!theme.isNull()) {
        // The same 32 unit square is asked for at two pixel ratios, giving pictures of up to 32
        // and up to 64 pixels a side.
        const QImage normal = theme.pixmap(QSize(side, side), 1.0).toImage();
        const QImage sharp = theme.pixmap(QSize(side, side), 2.0).toImage();
        // A theme icon that is not null can still yield an empty pixmap, so both pictures are
        // checked before the outline is passed over.
        if (!normal.isNull() && !sharp.isNull()) {
            return {std::make_shared<DualPicture>(normal, sharp), false};
        }
    }
    const SymbolOutlines::Outline* outline = SymbolOutlines::Find(QStringLiteral("input-keyboard"));
    if (!outline) {
        // A null picture sends PaneButton to its fallback images; the flag stays true, so those
        // are tinted.
        return {nullptr, true};
    }
    QSvgRenderer renderer(SymbolOutlines::Svg(*outline, PictureDrawing::SymbolColour()));
    // Renders the vector outline afresh for each size, so the 64 pixel picture is not an enlarged
    // copy of the 32 pixel one.
    const auto draw = [&renderer](int pixels) {
        QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        return image;
    };
    return {std::make_shared<DualPicture>(draw(side), draw(2 * side)), true};
}

// Builds one toggle button. The two fallback functions supply the normal and double size images
// and are called only when neither the theme nor the symbol lookup gave a picture.
std::shared_ptr<ToolbarItemSpec> PaneButton(const char* identifier, const char* caption, const char* symbol,
                                            QImage (*fallback)(), QImage (*fallback2x)())
{
    const bool keyboard = QLatin1String(symbol) == QLatin1String("input-keyboard");
    std::shared_ptr<DualPicture> picture;
    bool tinted = true;
    if (keyboard) {
        std::tie(picture, tinted) = KeyboardPicture();
    } else {
        picture = MenuSymbols::PictureAsset(QLatin1String(symbol), kPaneSymbolSize);
    }
    if (!picture) {
        picture = std::make_shared<DualPicture>(fallback(), fallback2x());
    }
    auto spec = std::make_shared<ToolbarItemSpec>(QLatin1String(identifier), QLatin1String(caption), QVariant(),
                                                  picture, nullptr, ToolbarItemSpec::kToggleButton, true, false);
    // False only when KeyboardPicture took the theme's own picture, which must keep its colours.
    spec->IconIsTemplate = tinted;
    return spec;
}

// The pane buttons' captions with the letter Alt takes to each pane.
struct PaneMnemonic {
    const char* Identifier;
    const char* Caption;
};
// The identifiers must equal those ToolbarInitialize gives its buttons, or the caption is never
// applied. The letters G, A, K, N, U and D must stay distinct, since two buttons with one letter
// would make Alt ambiguous. The Debug entry simply matches nothing while that pane is not offered.
constexpr PaneMnemonic kPaneMnemonics[] = {
    {.Identifier = "btnGeneral", .Caption = "&General"},
    {.Identifier = "btnAppearance", .Caption = "&Appearance"},
    {.Identifier = "btnKeyboard", .Caption = "&Keyboard"},
    {.Identifier = "btnNotifications", .Caption = "&Notifications"},
    {.Identifier = "btnSoftwareUpdate", .Caption = "&Updates"},
    {.Identifier = "btnDebug", .Caption = "&Debug"},
};

std::shared_ptr<ToolbarItemSpec> FlexibleSpace()
{
    return std::make_shared<ToolbarItemSpec>(QString(), QString(), QVariant(), nullptr, nullptr,
                                             ToolbarItemSpec::kFlexibleSpace, true, false);
}

} // namespace

// Can be called again to rebuild the toolbar: the old one is torn down, the offered panes are
// worked out anew and the per-button setup is repeated, because the buttons are new.
void PreferencesWindow::ToolbarInitialize()
{
    // Read before the flag is cleared below; otherwise a rebuild would forget that the Debug pane
    // had been offered.
    const bool debugBefore = mHasDebug;
    if (mToolbarReady) {
        mToolbar->TearDownToolbar();
    }
    // While this is false, ChangeTitle leaves the toolbar alone, so it cannot mark buttons that
    // are being replaced.
    mToolbarReady = false;
    mHasUpdates = false;
    mHasDebug = false;
    const WindowPrefs stored = WindowGeometryStore::GetPrefsWindowValue(QStringLiteral("WindowPreferences"));
    ToolbarController::Items items;
    items.append(FlexibleSpace());
    items.append(
        PaneButton("btnGeneral", "General", "preferences-system", picToolbarGeneralModern, picToolbarGeneralModern2x));
    items.append(PaneButton("btnAppearance", "Appearance", "preferences-desktop-theme", picToolbarGeneralModern,
                            picToolbarGeneralModern2x));
    items.append(
        PaneButton("btnKeyboard", "Keyboard", "input-keyboard", picToolbarGeneralModern, picToolbarGeneralModern2x));
    items.append(PaneButton("btnNotifications", "Notifications", "preferences-desktop-notification",
                            picToolbarGeneralModern, picToolbarGeneralModern2x));
    items.append(PaneButton("btnSoftwareUpdate", "Updates", "system-software-update", picToolbarSoftwareUpdateModern,
                            picToolbarSoftwareUpdateModern2x));
    mHasUpdates = true;
    // Once offered in a window the Debug pane stays; otherwise debugging
    // mode or Alt held while the toolbar is built offers it.
    const bool offerDebug = debugBefore || DebugMenuSetting::DebuggingEnabled() || AltKeyHeld()();
    if (offerDebug) {
        items.append(
            PaneButton("btnDebug", "Debug", "tools-report-bug", picToolbarDebugModern, picToolbarDebugModern2x));
        mHasDebug = true;
    }
    items.append(FlexibleSpace());
    // A stored view mode or size of 0 or less counts as not set and becomes 1; a stored 2 is
    // passed on as 2.
    mToolbar->CreateToolbar(nullptr, QStringLiteral("CF:WindowPreferences"), false, false,
                            stored.ToolbarViewMode > 0 ? stored.ToolbarViewMode : 1,
                            stored.ToolbarViewSize > 0 ? stored.ToolbarViewSize : 1, true, items);
    ToolbarAppearance::Configure(mToolbar);
    if (mToolbar->WindowToolbar) {
        // The entries are guarded pointers that turn null when an item is deleted, hence the check
        // before each use.
        for (const QPointer<ToolbarItem>& item : std::as_const(mToolbar->WindowToolbar->xItems)) {
            if (!item) {
                continue;
            }
            for (const PaneMnemonic& mnemonic : kPaneMnemonics) {
                if (item->Identifier() == QLatin1String(mnemonic.Identifier)) {
                    item->setIconText(QLatin1String(mnemonic.Caption));
                }
            }
        }
    }
    if (mToolbar->WindowToolbar) {
        PaneTabListAccessible::Install(mToolbar->WindowToolbar);
        for (int pane : OfferedPanes()) {
            if (QToolButton* button = PaneTabButton(pane)) {
                // Key presses on a pane button now reach this window's event filter before the
                // button handles them.
                button->installEventFilter(this);
            }
        }
    }
    // The Debug page stays in mPanMain even when it has no button, so its hidden state has to
    // follow the flag. The pane constants double as page indexes there, so the page order and the
    // constants must agree.
    HiddenPaneAccessible::SetHidden(mPanMain->widget(kDebug), !mHasDebug);
    mToolbarReady = true;
    FollowPaneTabs();
}

// Gives null when there is no toolbar yet, when the pane has no item or when its widget is not a
// tool button, so callers must check the result.
QToolButton* PreferencesWindow::PaneTabButton(int pane) const
{
    if (!mToolbar || !mToolbar->WindowToolbar) {
        return nullptr;
    }
    const QString identifier = IdentifierForPane(pane);
    for (const QPointer<ToolbarItem>& item : std::as_const(mToolbar->WindowToolbar->xItems)) {
        if (item && item->Identifier().compare(identifier, Qt::CaseInsensitive) == 0) {
            return qobject_cast<QToolButton*>(mToolbar->WindowToolbar->widgetForAction(item));
        }
    }
    return nullptr;
}

void PreferencesWindow::FollowPaneTabs()
{
    // One stop for Tab, as a tab bar has: the selected pane's button; the
    // arrow keys go from pane to pane.
    QToolButton* now = PaneTabButton(SelectedPaneTab());
    bool hadFocus = false;
    for (int pane : OfferedPanes()) {
        if (QToolButton* button = PaneTabButton(pane)) {
            // Gathered over all the pane buttons, so focus moves to the new tab only if a tab
            // already had it. Switching pane while a control elsewhere has focus does not pull
            // focus to the toolbar.
            hadFocus = hadFocus || button->hasFocus();
            button->setFocusPolicy(button == now ? Qt::TabFocus : Qt::NoFocus);
        }
    }
    if (now && hadFocus && !now->hasFocus()) {
        now->setFocus(Qt::TabFocusReason);
    }
    // Repeated calls with the same tab announce nothing; only a real change is passed to
    // accessibility.
    if (mAnnouncedTab != now) {
        PaneTabListAccessible::AnnounceSelection(mAnnouncedTab, now);
        mAnnouncedTab = now;
    }
}

// Reads the selection from the pushed button, not from the page on show: ChangeTitle calls
// FollowPaneTabs before ResizeForPanel changes the page, so only the button already tells the new
// pane. Gives -1 when no button is pushed.
int PreferencesWindow::SelectedPaneTab() const
{
    for (int pane : OfferedPanes()) {
        if (mToolbar->GetButtonPushed(IdentifierForPane(pane))) {
            return pane;
        }
    }
    return -1;
}

// Returns true when the key was used up. Left and Up step back, Right and Down step forward, and
// Home and End go to the first and last offered pane.
bool PreferencesWindow::PaneTabKey(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !qobject_cast<QToolButton*>(watched)) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Arrows on the numeric keypad carry the keypad modifier and still count; with Ctrl, Shift or
    // Alt held the key is left to others, such as the shortcuts from InstallPaneKeys.
    if (key->modifiers() & ~Qt::KeypadModifier) {
        return false;
    }
    const QList<int> panes = OfferedPanes();
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        SwitchPane(-1);
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        SwitchPane(1);
        return true;
    case Qt::Key_Home:
        ChangeTitle(panes.first(), true, false);
        return true;
    case Qt::Key_End:
        ChangeTitle(panes.last(), true, false);
        return true;
    default:
        return false;
    }
}

void PreferencesWindow::xToolbar_Action(const std::shared_ptr<ToolbarItemSpec>& item)
{
    if (!item) {
        return;
    }
    const int pane = PaneForIdentifier(item->Identifier);
    // An identifier that belongs to no pane gives a negative number and is ignored.
    if (pane >= 0) {
        ChangeTitle(pane, true, false);
    }
}

// Call once per window: a second call would add actions with the same shortcuts, and Qt triggers
// neither of two actions whose shortcuts clash.
void PreferencesWindow::InstallPaneKeys()
{
    const auto paneKey = [this](int step, const QList<QKeySequence>& keys) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // The step is captured by value because the connection outlives this helper's call.
        connect(action, &QAction::triggered, this, [this, step] { SwitchPane(step); });
        addAction(action);
    };
    paneKey(1, {QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_Tab)});
    // Shift with Tab can arrive as Backtab or as Tab, so both forms are listed.
    paneKey(-1, {QKeySequence(Qt::CTRL | Qt::Key_PageUp), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
}

// Never empty, as four panes are always present, which is what lets callers take the first, the
// last or a remainder by the size. The order must match the order of the toolbar buttons.
QList<int> PreferencesWindow::OfferedPanes() const
{
    QList<int> panes{kGeneral, kAppearance, kKeyboard, kNotifications};
    if (mHasUpdates) {
        panes.append(kUpdates);
    }
    if (mHasDebug) {
        panes.append(kDebug);
    }
    return panes;
}

void PreferencesWindow::SwitchPane(int step)
{
    const QList<int> panes = OfferedPanes();
    const qsizetype at = std::max<qsizetype>(0, panes.indexOf(SelectedPane()));
    // Adding the size keeps the sum from going negative before the remainder. With five panes,
    // stepping -1 from index 0 gives (0 - 1 + 5) % 5 = 4, the last; stepping 1 from 4 gives 10 % 5
    // = 0. This holds for steps no lower than minus the size.
    ChangeTitle(panes.at((at + step + panes.size()) % panes.size()), true, false);
}

void PreferencesWindow::ChangeTitle(int pane, bool animate, bool /*unused*/)
{
    // Must come before the page changes, since afterwards SelectedPane would no longer tell that
    // Appearance is being left.
    if (SelectedPane() == kAppearance && pane != kAppearance) {
        ApplyIconTextDraft(true);
    }
    if (pane != kKeyboard) {
        MenuShortcutController::CancelRecording();
    }
    // From here on the number may differ from the one asked for, so the buttons, the title and the
    // page all use the corrected pane.
    pane = ValidPane(pane, mHasUpdates, mHasDebug);
    if (mToolbarReady) {
        for (int each : {kGeneral, kAppearance, kKeyboard, kNotifications, kUpdates, kDebug}) {
            // A pane that is not offered has no button to release.
            if ((each == kUpdates && !mHasUpdates) || (each == kDebug && !mHasDebug)) {
                continue;
            }
            mToolbar->SetButtonPushed(IdentifierForPane(each), false);
        }
    }
    switch (pane) {
    case kGeneral:
        LayoutGeneral();
        break;
    case kAppearance:
        ConfigureFolderOrder();
        ConfigureIconEditor(false);
        LayoutAppearance();
        break;
    case kKeyboard:
        ConfigureKeyboardControls();
        break;
    case kNotifications:
        RefreshNotificationSettings();
        break;
    default:
        break;
    }
    setWindowTitle(TitleForPane(pane));
    if (mToolbarReady) {
        mToolbar->SetButtonPushed(IdentifierForPane(pane), true);
        FollowPaneTabs();
    }
    // Comes last: the resize measures the controls configured above, and if it is deferred the
    // title and the pushed button are already right.
    ResizeForPanel(pane, animate);
}

// Lays the pane out before measuring it, so calling this has effects beyond the number it returns.
// A pane number outside the known six gets the current content height without the limits below.
int PreferencesWindow::ContentHeightForPanel(int pane)
{
    switch (pane) {
    case kGeneral:
        LayoutGeneral();
        break;
    case kAppearance:
        LayoutAppearance();
        break;
    case kKeyboard:
        LayoutKeyboard();
        break;
    case kNotifications:
        LayoutNotifications();
        break;
    case kUpdates:
    case kDebug:
        ArrangePage(pane);
        break;
    default:
        return ContentHeight(mPanMain->y());
    }
    // The layouts hold the bottom margin; a pane taller than the screen
    // allows scrolls.
    const int wanted = std::max(kMinimumContentHeight, mPanMain->y() + PaneHeight(pane, ContentWidth()));
    // The upper limit is applied last and so wins over the minimum. If the pages start at 60 and
    // the pane needs 700, 760 is wanted; with at most 650 allowed, the result is 650.
    return std::min(wanted, MaxContentHeight());
}

void PreferencesWindow::ResizeForPanel(int pane, bool animate)
{
    if (mSizingPreferences) {
        // Shown once the resize under way ends, so the pane on show always
        // matches the title and the toolbar mark that its caller set.
        mDeferredPane = pane;
        return;
    }
    const int target = ContentHeightForPanel(pane);
    const int shown = SelectedPane();
    mSizingPreferences = true;
    // Runs after success and after an exception alike. Without it on the failing path
    // mSizingPreferences would stay set and every later request would be deferred for good.
    const auto finish = [this, pane] {
        mPanMain->resize(std::max(1, mContent->width() - mPanMain->x()),
                         std::max(1, ContentAreaHeight() - mPanMain->y()));
        mPanMain->setCurrentIndex(pane);
        mSizingPreferences = false;
    };
    try {
        // Gives the pages the larger of the old and new heights during the change. With a content
        // height of 400, a target of 520 and pages starting at 60, they become 460 high. The lower
        // bound of 1 keeps the size positive.
        mPanMain->resize(std::max(1, mContent->width() - mPanMain->x()),
                         std::max(1, std::max(ContentAreaHeight(), target) - mPanMain->y()));
        if (animate && pane != shown && target != ContentAreaHeight()) {
            // The last page stands in while the height changes; finish then puts the wanted pane
            // on show.
            mPanMain->setCurrentIndex(mPanMain->count() - 1);
            SmoothResize(target);
        } else if (ContentAreaHeight() != target || width() != ContentWidth()) {
            SetContentAreaHeight(target);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    if (mDeferredPane >= 0) {
        const int deferred = mDeferredPane;
        // Cleared before the nested call, so a request that arrives during that call is not lost
        // or run twice.
        mDeferredPane = -1;
        ResizeForPanel(deferred, false);
    }
}

// ResizeForPanel calls this with mSizingPreferences set, so a pane change made from the
// DuringSmoothResize callback is deferred until the resize has ended.
void PreferencesWindow::SmoothResize(int height)
{
    // The desktop has no animated resize to wait on: the window takes its
    // new height at once.
    ++mSmoothResizes;
    mPageDuringSmoothResize = SelectedPane();
    SetContentAreaHeight(height);
    if (DuringSmoothResize) {
        DuringSmoothResize();
    }
}

int PreferencesWindow::ContentAreaHeight() const
{
    return mContent->height();
}

void PreferencesWindow::SetContentAreaHeight(int height)
{
    // Pending layout work is done first, so the difference measured next comes from settled sizes.
    if (QLayout* frame = layout()) {
        frame->activate();
    }
    // Everything in the window that is not content. A window 560 high with content of 500 has 60;
    // asking for a content height of 400 then fixes the window at 460.
    const int chrome = std::max(0, this->height() - mContent->height());
    setFixedSize(mPanMain ? ContentWidth() : width(), height + chrome);
    if (QLayout* frame = layout()) {
        frame->activate();
    }
    if (mContent->height() != height) {
        // The frame's layout keeps the content at its height: size it too.
        mContent->resize(mContent->width(), height);
    }
    KeepOnScreen();
    // Once the window system has the new size too.
    DeferredCalls::CallLater(this, QStringLiteral("KeepOnScreen"), kSettleDelay, [this] { KeepOnScreen(); });
}

void PreferencesWindow::KeepOnScreen()
{
    const QScreen* shown = screen();
    if (!shown || !isVisible()) {
        return;
    }
    // A pane taller than the last grows the window downwards: one that would
    // then pass the screen's foot moves up, never above its top.
    const QRect available = shown->availableGeometry();
    // The frame as it is about to be: the new size, the frame's old margins.
    const QRect inner = geometry();
    const QRect outer = frameGeometry();
    const QMargins margins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                           outer.bottom() - inner.bottom());
    const QRect frame = QRect(inner.topLeft(), size()).marginsAdded(margins);
    QPoint shift;
    if (frame.bottom() > available.bottom()) {
        // With the available area ending at 1079 and the frame at 1150, the shift is -71. If the
        // frame's top is at 40 and the area starts at 0, that would put the top at -31, so the
        // next check replaces the shift with -40 and the foot overhangs instead. The horizontal
        // checks favour the left edge likewise.
        shift.setY(available.bottom() - frame.bottom());
    }
    if (frame.top() + shift.y() < available.top()) {
        shift.setY(available.top() - frame.top());
    }
    if (frame.right() > available.right()) {
        shift.setX(available.right() - frame.right());
    }
    if (frame.left() + shift.x() < available.left()) {
        shift.setX(available.left() - frame.left());
    }
    if (!shift.isNull()) {
        // Both pos and move count from the frame's corner, so the shift worked out for the frame
        // applies unchanged.
        move(pos() + shift);
    }
}
