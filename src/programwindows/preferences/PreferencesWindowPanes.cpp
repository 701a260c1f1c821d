#include "programwindows/preferences/PreferencesWindow.h"

#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/StatusIconTable.h"
#include "controls/ValueCheckbox.h"
#include "controls/toolbar/Toolbar.h"
#include "controls/toolbar/ToolbarController.h"
#include "controls/toolbar/ToolbarItem.h"
#include "controls/toolbar/ToolbarItemSpec.h"
#include "core/GlobalMethodsDebugging.h"
#include "foundation/DualPicture.h"
#include "foundation/ProjectPictures.h"
#include "programwindows/preferences/DebugSettingsPane.h"
#include "programwindows/preferences/PreferencesPanes.h"
#include "shortcut/MenuShortcutController.h"
#include "statusmenu/MenuSymbols.h"
#include "update/SoftwareUpdatePane.h"
#include "windows/WindowGeometryStore.h"

#include <QAction>
#include <QLayout>

#include <algorithm>

using namespace PreferencesPanes;

namespace {

constexpr double kPaneSymbolSize = 32;

std::shared_ptr<ToolbarItemSpec> PaneButton(const char* identifier, const char* caption, const char* symbol,
                                            QImage (*fallback)(), QImage (*fallback2x)())
{
    std::shared_ptr<DualPicture> picture = MenuSymbols::PictureAsset(QLatin1String(symbol), kPaneSymbolSize);
    if (!picture) {
        picture = std::make_shared<DualPicture>(fallback(), fallback2x());
    }
    return std::make_shared<ToolbarItemSpec>(QLatin1String(identifier), QLatin1String(caption), QVariant(), picture,
                                             nullptr, ToolbarItemSpec::kToggleButton, true, false);
}

// The pane buttons' captions with the letter Alt takes to each pane.
struct PaneMnemonic {
    const char* Identifier;
    const char* Caption;
};
constexpr PaneMnemonic kPaneMnemonics[] = {
    {"btnGeneral", "&General"},        {"btnAppearance", "&Appearance"},
    {"btnKeyboard", "&Keyboard"},      {"btnNotifications", "&Notifications"},
    {"btnSoftwareUpdate", "&Updates"}, {"btnDebug", "&Debug"},
};

std::shared_ptr<ToolbarItemSpec> FlexibleSpace()
{
    return std::make_shared<ToolbarItemSpec>(QString(), QString(), QVariant(), nullptr, nullptr,
                                             ToolbarItemSpec::kFlexibleSpace, true, false);
}

} // namespace

void PreferencesWindow::ToolbarInitialize()
{
    const bool debugBefore = mHasDebug;
    if (mToolbarReady) {
        mToolbar->TearDownToolbar();
    }
    mToolbarReady = false;
    mHasUpdates = false;
    mHasDebug = false;
    const WindowPrefs stored = CoreBasicUI::GetPrefsWindowValue(QStringLiteral("WindowPreferences"));
    ToolbarController::Items items;
    items.append(FlexibleSpace());
    items.append(PaneButton("btnGeneral", "General", "gearshape", picToolbarGeneralModern, picToolbarGeneralModern2x));
    items.append(
        PaneButton("btnAppearance", "Appearance", "paintbrush", picToolbarGeneralModern, picToolbarGeneralModern2x));
    items.append(PaneButton("btnKeyboard", "Keyboard", "keyboard", picToolbarGeneralModern, picToolbarGeneralModern2x));
    items.append(
        PaneButton("btnNotifications", "Notifications", "bell", picToolbarGeneralModern, picToolbarGeneralModern2x));
    items.append(PaneButton("btnSoftwareUpdate", "Updates", "arrow.triangle.2.circlepath",
                            picToolbarSoftwareUpdateModern, picToolbarSoftwareUpdateModern2x));
    mHasUpdates = true;
    // Once offered in a window the Debug pane stays; otherwise debugging
    // mode or Alt held while the toolbar is built offers it.
    const bool offerDebug = debugBefore || GlobalMethods::DebuggingEnabled() || AltKeyHeld()();
    if (offerDebug) {
        items.append(PaneButton("btnDebug", "Debug", "ladybug", picToolbarDebugModern, picToolbarDebugModern2x));
        mHasDebug = true;
    }
    items.append(FlexibleSpace());
    mToolbar->CreateToolbar(nullptr, QStringLiteral("CF:WindowPreferences"), false, false,
                            stored.ToolbarViewMode > 0 ? stored.ToolbarViewMode : 1,
                            stored.ToolbarViewSize > 0 ? stored.ToolbarViewSize : 1, true, items);
    if (mToolbar->WindowToolbar) {
        for (const QPointer<ToolbarItem>& item : std::as_const(mToolbar->WindowToolbar->xItems)) {
            if (!item) {
                continue;
            }
            item->SetBordered(false);
            for (const PaneMnemonic& mnemonic : kPaneMnemonics) {
                if (item->Identifier() == QLatin1String(mnemonic.Identifier)) {
                    item->setIconText(QLatin1String(mnemonic.Caption));
                }
            }
        }
    }
    mToolbarReady = true;
}

void PreferencesWindow::xToolbar_Action(const std::shared_ptr<ToolbarItemSpec>& item)
{
    if (!item) {
        return;
    }
    const int pane = PaneForIdentifier(item->Identifier);
    if (pane >= 0) {
        ChangeTitle(pane, true, false);
    }
}

void PreferencesWindow::InstallPaneKeys()
{
    const auto paneKey = [this](int step, const QList<QKeySequence>& keys) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, step] { SwitchPane(step); });
        addAction(action);
    };
    paneKey(1, {QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_Tab)});
    paneKey(-1, {QKeySequence(Qt::CTRL | Qt::Key_PageUp), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
}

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
    ChangeTitle(panes.at((at + step + panes.size()) % panes.size()), true, false);
}

void PreferencesWindow::ChangeTitle(int pane, bool animate, bool /*unused*/)
{
    if (SelectedPane() == kAppearance && pane != kAppearance) {
        ApplyIconTextDraft(true);
    }
    if (pane != kKeyboard) {
        MenuShortcutController::CancelRecording();
    }
    pane = ValidPane(pane, mHasUpdates, mHasDebug);
    if (mToolbarReady) {
        for (int each : {kGeneral, kAppearance, kKeyboard, kNotifications, kUpdates, kDebug}) {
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
    }
    ResizeForPanel(pane, animate);
}

int PreferencesWindow::ContentHeightForPanel(int pane)
{
    const auto bottom = [](const QWidget* control) { return control->y() + control->height(); };
    switch (pane) {
    case kGeneral:
        LayoutGeneral();
        return ContentHeight(bottom(mShowRunningApps));
    case kAppearance:
        LayoutAppearance();
        return ContentHeight(bottom(mStatusIcons));
    case kUpdates:
        return ContentHeight(bottom(mSoftwareUpdate));
    case kDebug:
        return ContentHeight(bottom(mDebugSettings));
    case kKeyboard:
        LayoutKeyboard();
        return ContentHeight(bottom(mShortcutStatus));
    case kNotifications:
        LayoutNotifications();
        return ContentHeight(bottom(mNotificationInfo));
    default:
        return ContentHeight(mPanMain->y());
    }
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
    const auto finish = [this, pane] {
        mPanMain->resize(std::max(1, mContent->width() - mPanMain->x()),
                         std::max(1, ContentAreaHeight() - mPanMain->y()));
        mPanMain->setCurrentIndex(pane);
        mSizingPreferences = false;
    };
    try {
        mPanMain->resize(std::max(1, mContent->width() - mPanMain->x()),
                         std::max(1, std::max(ContentAreaHeight(), target) - mPanMain->y()));
        if (animate && pane != shown && target != ContentAreaHeight()) {
            mPanMain->setCurrentIndex(mPanMain->count() - 1);
            SmoothResize(target);
        } else if (ContentAreaHeight() != target) {
            SetContentAreaHeight(target);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    if (mDeferredPane >= 0) {
        const int deferred = mDeferredPane;
        mDeferredPane = -1;
        ResizeForPanel(deferred, false);
    }
}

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
    if (QLayout* frame = layout()) {
        frame->activate();
    }
    const int chrome = std::max(0, this->height() - mContent->height());
    setFixedSize(width(), height + chrome);
    if (QLayout* frame = layout()) {
        frame->activate();
    }
    if (mContent->height() != height) {
        // The frame's layout keeps the content at its height: size it too.
        mContent->resize(mContent->width(), height);
    }
}
