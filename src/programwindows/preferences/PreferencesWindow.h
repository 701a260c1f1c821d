#pragma once

#include "windows/WindowBase.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class PushButton;
class PlainTextLabel;
class PagePanel;
class SeparatorLine;
class Canvas;
class ValueCheckbox;
class PaneBase;
class ToolbarController;
class ToolbarItemSpec;
class TrayIconChoice;
class PopupMenu;
class QMenu;
class QPainter;
class QSpacerItem;
class QToolButton;
class QTimer;
class Segment;
class SegmentedButton;
class StatusIconTable;
class TextFieldUndo;
class DebugSettingsPane;
class SoftwareUpdatePane;

// The program's one settings window: a page panel of six panes (General,
// Appearance, Updates, Debug, Keyboard, Notifications) chosen from a toolbar,
// the window as tall as the pane it shows. Every change is stored as it is
// made; the window keeps nothing of its own but the pane shown last. Opened
// only through PreferencesOpener::ShowPreferencesWindow. Main thread only.
class PreferencesWindow : public WindowBase {
    Q_OBJECT
public:
    using ChoiceRef = std::shared_ptr<const TrayIconChoice>;

    explicit PreferencesWindow(QWidget* parent = nullptr);
    ~PreferencesWindow() override;

    // ---- Controls -------------------------------------------------------------------
    PagePanel* panMain() const { return mPanMain; }
    ValueCheckbox* chkStartAtLogin() const { return mStartAtLogin; }
    Canvas* cvsLoginInstalled() const { return mLoginInstalled; }
    ValueCheckbox* chkShowRunningApps() const { return mShowRunningApps; }
    ValueCheckbox* chkShowAppIcons() const { return mShowAppIcons; }
    PagePanel* panLoginApproval() const { return mLoginApproval; }
    PlainTextLabel* lblHasInstalledLoginItem() const { return mHasInstalledLoginItem; }
    SegmentedButton* segLoginApproval() const { return mSegLoginApproval; }
    SoftwareUpdatePane* SoftwareUpdatePane1() const { return mSoftwareUpdate; }
    DebugSettingsPane* DebugSettingsPane1() const { return mDebugSettings; }
    PlainTextLabel* lblShortcutRecorder() const { return mShortcutRecorder; }
    PushButton* btnShortcutRecord() const { return mShortcutRecord; }
    PlainTextLabel* lblShortcutStatus() const { return mShortcutStatus; }
    PlainTextLabel* lblFolderOrder() const { return mFolderOrderLabel; }
    PopupMenu* popFolderOrder() const { return mFolderOrder; }
    PlainTextLabel* lblMenuBarIcon() const { return mMenuBarIconLabel; }
    StatusIconTable* lstStatusIcons() const { return mStatusIcons; }
    PagePanel* panIconEditorStatus() const { return mIconEditorStatusPanel; }
    PlainTextLabel* lblIconEditorStatus() const { return mIconEditorStatus; }
    TextFieldUndo* txtIconText() const { return mIconText; }
    PushButton* btnChooseIconImage() const { return mChooseIconImage; }
    PushButton* btnIconCharacters() const { return mIconCharacters; }
    PlainTextLabel* lblQuickIcons() const { return mQuickIconsLabel; }
    Canvas* cvsIconTextPreview() const { return mIconTextPreview; }
    PagePanel* panShortcutClear() const { return mShortcutClearPanel; }
    PushButton* btnShortcutClear() const { return mShortcutClear; }
    ValueCheckbox* chkShowWelcomeAtLaunch() const { return mShowWelcomeAtLaunch; }
    ValueCheckbox* chkNotifyHighCPU() const { return mNotifyHighCPU; }
    ValueCheckbox* chkNotifyHighMemory() const { return mNotifyHighMemory; }
    PlainTextLabel* lblNotificationThresholds() const { return mNotificationThresholds; }
    ValueCheckbox* chkNotifyBackground() const { return mNotifyBackground; }
    PlainTextLabel* lblNotificationScope() const { return mNotificationScope; }
    PlainTextLabel* lblNotificationPermission() const { return mNotificationPermission; }
    PushButton* btnNotificationPermission() const { return mNotificationPermissionButton; }
    PlainTextLabel* lblNotificationInfo() const { return mNotificationInfo; }
    ToolbarController* xToolbar() const { return mToolbar; }
    // The window's content, whose height is the pane's.
    QWidget* Content() const { return mContent; }

    // ---- Control events -------------------------------------------------------------
    void chkStartAtLogin_ValueChanged();
    void chkShowRunningApps_ValueChanged();
    void chkShowAppIcons_ValueChanged();
    void segLoginApproval_Opening();
    void segLoginApproval_OtherPressed(int index, Segment* segment);
    void btnShortcutRecord_Pressed();
    void popFolderOrder_SelectionChanged();
    bool lstStatusIcons_CellPressed(int row, int column);
    bool lstStatusIcons_KeyDown(Qt::Key key);
    // Fills the gallery's contextual menu for the point, in table
    // coordinates; always true.
    bool lstStatusIcons_ConstructContextualMenu(QMenu* base, int x, int y);
    bool lstStatusIcons_ContextualMenuItemSelected(const QVariant& tag);
    void txtIconText_TextChanged();
    void btnChooseIconImage_Pressed();
    void btnIconCharacters_Pressed();
    void btnShortcutClear_Pressed();
    void chkShowWelcomeAtLaunch_ValueChanged();
    void chkNotifyHighCPU_ValueChanged();
    void chkNotifyHighMemory_ValueChanged();
    void chkNotifyBackground_ValueChanged();
    void btnNotificationPermission_Pressed();
    void xToolbar_Action(const std::shared_ptr<ToolbarItemSpec>& item);

    // ---- The window ---------------------------------------------------------------------
    // Shows the pane (General for one not offered), with its title and
    // toolbar mark, and fits the window to it.
    void ChangeTitle(int pane, bool animate, bool unused = false);
    // Shows the next (1) or previous (-1) pane of the toolbar's order,
    // round from the last to the first: Ctrl+PageDown, Ctrl+Tab and
    // Ctrl+PageUp, Ctrl+Shift+Tab.
    void SwitchPane(int step);
    // Loads every pane from the preferences and the controllers.
    void ConfigureControls();
    void ToolbarInitialize();
    void RefreshAppearance();
    void FinishInitialLayout();
    int SelectedPane() const;

    // ---- General ----------------------------------------------------------------------
    void UpdateLoginStatus(bool force);
    void LayoutGeneral();
    int GeneralHeight() const;
    void StartLoginStatusRefresh();
    void LoginStatusTimerAction();
    QTimer* LoginStatusTimer() const { return mLoginStatusTimer; }

    // ---- Appearance ---------------------------------------------------------------------
    void ConfigureFolderOrder();
    void LayoutAppearance();

    // ---- Menu-bar icon editor --------------------------------------------------------
    void RememberIconEditorSelection();
    void ConfigureIconEditor(bool force);
    void IconTextChanged();
    void CommitIconText();
    void ApplyIconTextDraft(bool immediate);
    void RefreshIconTextPreview();
    void PaintIconTextPreview(QPainter& g, int width, int height);
    void RequestCustomIconImage();
    void ChooseCustomIconImage();
    void RequestIconCharacterViewer();
    void ShowIconCharacterViewer();
    void UpdateIconEditorStatus();
    QImage IconEditorPreview() const { return mIconEditorPreview; }
    bool IconDraftDirty() const { return mIconDraftDirty; }
    bool IconTextPending() const { return mIconTextPending; }
    QString IconEditorFailure() const { return mIconEditorFailure; }

    // ---- Quick icon gallery ---------------------------------------------------------------
    ChoiceRef QuickIconAt(int row, int column) const;
    bool QuickIconIsSelected(const TrayIconChoice* choice) const;
    void UpdateQuickIconText();
    bool PaintQuickIcon(QPainter& g, int row, int column, int cellWidth, int cellHeight);
    void ChooseQuickIcon(int row, int column);
    bool QuickIconKeyDown(Qt::Key key);
    void RefreshIconGalleryAppearance();
    void ApplyQuickIconMenuSelection();
    int QuickIconCursorIndex() const { return mQuickIconCursorIndex; }
    QList<ChoiceRef> QuickIconChoices() const { return mQuickIconChoices; }
    // The picture a gallery cell shows; null for none.
    QImage QuickIconPicture(int index) const;

    // ---- Keyboard -----------------------------------------------------------------------
    void ConfigureKeyboardControls(bool unused = false);
    void LayoutKeyboard();
    // The shortcut controller's word that its state changed.
    void ShortcutStateChanged();

    // ---- Notifications --------------------------------------------------------------------
    void RefreshNotificationSettings();

    // ---- Sizing ---------------------------------------------------------------------------
    int ContentHeightForPanel(int pane);
    void ResizeForPanel(int pane, bool animate);
    // The height of the window's content area, and setting it.
    int ContentAreaHeight() const;
    void SetContentAreaHeight(int height);

    // The height a pane's layout asks at that width, its margins included.
    int PaneHeight(int pane, int width) const;
    // The window's content width: the design's, or more when a pane or the
    // pane buttons need more (a larger font).
    int ContentWidth() const;
    // The tallest content that leaves the window on its screen.
    int MaxContentHeight() const;
    // Moves the window back onto its screen when a resize took it past an
    // edge.
    void KeepOnScreen();

    // ---- Layout helpers --------------------------------------------------------------------
    void AlignTextBaseline(PlainTextLabel* label, QWidget* control);
    static double NativeBaselineOffset(const QWidget* view);
    void SizeHelperLabel(PlainTextLabel* label);

    // ---- State, for the opener and for tests ------------------------------------------------
    bool assigningValues = false;
    bool ToolbarReady() const { return mToolbarReady; }
    bool HasUpdates() const { return mHasUpdates; }
    bool HasDebug() const { return mHasDebug; }
    bool IsSizing() const { return mSizingPreferences; }
    bool IsClosing() const { return mIconClosing; }
    // Animated resizes so far, and the page shown during the last one.
    int SmoothResizeCount() const { return mSmoothResizes; }
    int PageDuringLastSmoothResize() const { return mPageDuringSmoothResize; }
    // Runs inside every animated resize, for tests of calls that arrive then.
    std::function<void()> DuringSmoothResize;
    // Whether Alt (Option) is held now; tests replace it.
    static std::function<bool()>& AltKeyHeld();
    // How often the window was asked from outside: configured, its icon
    // editor reloaded by force, its appearance followed, the shortcut's word.
    int ConfigureControlsCount() const { return mConfigureCount; }
    int ForcedIconEditorCount() const { return mForcedIconEditorCount; }
    int RefreshAppearanceCount() const { return mAppearanceCount; }
    int ShortcutNotificationCount() const { return mShortcutNotifications; }

protected:
    void Opening() override;
    void Closing() override;
    void KeepState() override;
    void SavePendingChanges() override;
    void Activated() override;
    void Deactivated() override;
    void Resizing() override;
    void Resized() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void CreateGeneralControls(QWidget* page);
    void CreateAppearanceControls(QWidget* page);
    void CreateHostedPanes();
    void CreateKeyboardControls(QWidget* page);
    void CreateNotificationControls(QWidget* page);
    QWidget* Page(int pane) const;
    // Lays a pane out at the window's width.
    void ArrangePage(int pane);
    // Sizes a one-line label in the small font to its words' height.
    static void FitSmallLabel(PlainTextLabel* label);
    // The toolbar button of a pane; null for none.
    QToolButton* PaneTabButton(int pane) const;
    // The pane whose button is marked; -1 for none.
    int SelectedPaneTab() const;
    // Keeps Tab on the marked pane button and tells readers when the mark
    // moved.
    void FollowPaneTabs();
    // The arrow, Home and End keys on a pane button; true when taken.
    bool PaneTabKey(QObject* watched, QEvent* event);
    void PlaceSeparators();
    void LayoutNotifications();
    void SmoothResize(int height);
    void RefreshQuickIconPictures();
    void BuildQuickIconGrid();
    void RepaintGallery();
    bool IconEditorBusy() const { return mIconClosing || mIconChoosing || mIconChooseRequested; }
    void SetContentGeometry();
    void InstallPaneKeys();
    QList<int> OfferedPanes() const;

    QWidget* mContent = nullptr;
    PagePanel* mPanMain = nullptr;
    ValueCheckbox* mStartAtLogin = nullptr;
    Canvas* mLoginInstalled = nullptr;
    ValueCheckbox* mShowRunningApps = nullptr;
    ValueCheckbox* mShowAppIcons = nullptr;
    PagePanel* mLoginApproval = nullptr;
    PlainTextLabel* mHasInstalledLoginItem = nullptr;
    SegmentedButton* mSegLoginApproval = nullptr;
    SoftwareUpdatePane* mSoftwareUpdate = nullptr;
    DebugSettingsPane* mDebugSettings = nullptr;
    PlainTextLabel* mShortcutRecorder = nullptr;
    PushButton* mShortcutRecord = nullptr;
    PlainTextLabel* mShortcutStatus = nullptr;
    PlainTextLabel* mFolderOrderLabel = nullptr;
    PopupMenu* mFolderOrder = nullptr;
    PlainTextLabel* mMenuBarIconLabel = nullptr;
    StatusIconTable* mStatusIcons = nullptr;
    PagePanel* mIconEditorStatusPanel = nullptr;
    PlainTextLabel* mIconEditorStatus = nullptr;
    TextFieldUndo* mIconText = nullptr;
    PushButton* mChooseIconImage = nullptr;
    PushButton* mIconCharacters = nullptr;
    PlainTextLabel* mQuickIconsLabel = nullptr;
    Canvas* mIconTextPreview = nullptr;
    SeparatorLine* mSepAppearanceIcon = nullptr;
    PagePanel* mShortcutClearPanel = nullptr;
    PushButton* mShortcutClear = nullptr;
    ValueCheckbox* mShowWelcomeAtLaunch = nullptr;
    SeparatorLine* mSepGeneralMenu = nullptr;
    SeparatorLine* mSepAppearanceItems = nullptr;
    ValueCheckbox* mNotifyHighCPU = nullptr;
    ValueCheckbox* mNotifyHighMemory = nullptr;
    PlainTextLabel* mNotificationThresholds = nullptr;
    SeparatorLine* mSepNotificationScope = nullptr;
    ValueCheckbox* mNotifyBackground = nullptr;
    PlainTextLabel* mNotificationScope = nullptr;
    SeparatorLine* mSepNotificationPermission = nullptr;
    PlainTextLabel* mNotificationPermission = nullptr;
    PushButton* mNotificationPermissionButton = nullptr;
    PlainTextLabel* mNotificationInfo = nullptr;
    ToolbarController* mToolbar = nullptr;

    bool mToolbarReady = false;
    bool mHasUpdates = false;
    bool mHasDebug = false;
    QTimer* mLoginStatusTimer = nullptr;
    qint64 mLastLoginStatus = 0;
    bool mLastLoginRequested = false;
    QList<ChoiceRef> mQuickIconChoices;
    QList<QImage> mQuickIconPictures;
    bool mIconEditorReady = false;
    bool mIconDraftDirty = false;
    bool mIconTextPending = false;
    bool mIconLiveCommitting = false;
    bool mIconClosing = false;
    bool mIconChoosing = false;
    bool mIconChooseRequested = false;
    bool mIconCharacterRequested = false;
    QString mIconEditorFailure;
    QImage mIconEditorPreview;
    QString mIconSeenKind;
    QString mIconSeenText;
    QString mIconSeenID;
    int mQuickIconCursorIndex = 0;
    bool mSizingPreferences = false;
    int mQuickIconMenuIndex = 0;
    // A pane asked for while a resize ran; shown when it ends.
    int mDeferredPane = -1;
    int mSmoothResizes = 0;
    int mConfigureCount = 0;
    int mForcedIconEditorCount = 0;
    int mAppearanceCount = 0;
    int mShortcutNotifications = 0;
    int mPageDuringSmoothResize = -1;
    // The room above the approval row, there only while the row shows.
    QSpacerItem* mApprovalGap = nullptr;
    // The pane button readers were last told is selected.
    QPointer<QToolButton> mAnnouncedTab;
};
