/*
 * Builds the general, keyboard and notification pages and places the two hosted panes, for
 * software updates and debug settings, on their own pages. The three page methods share one path:
 * create the controls, connect them to handlers of the window, then lay them out from top to
 * bottom in a DesignColumn. The handlers work on controls held in members, so a page has to be
 * built before its handlers run. The login approval row and the Clear button sit in two-page
 * panels, and the gap above the approval row is kept in a member so that it can be changed later.
 */
#include "programwindows/preferences/PreferencesWindow.h"

#include "controls/Canvas.h"
#include "controls/ExtensionRectControl.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "controls/SeparatorLine.h"
#include "controls/ValueCheckbox.h"
#include "controls/segmented/Segment.h"
#include "controls/segmented/SegmentedButton.h"
#include "foundation/PlatformWords.h"
#include "programwindows/preferences/DebugSettingsPane.h"
#include "programwindows/preferences/DesignColumn.h"
#include "programwindows/preferences/PreferencesControlMaker.h"
#include "programwindows/preferences/PreferencesPanes.h"
#include "update/SoftwareUpdatePane.h"

#include <QBoxLayout>
#include <QGridLayout>

using namespace PreferencesControlMaker;

// Each pane is a column of rows laid out from the design at the default
// font: 20 pixels of margin, the label column 120 wide, 10 between a label
// and its control.

namespace {

constexpr QMargins kPaneMargins(20, 20, 20, 20);

} // namespace

// The label must already have its final width, because the height is worked out from it. The
// height is then fixed and does not follow later changes, so call this again when the width or the
// words change.
void PreferencesWindow::FitSmallLabel(PlainTextLabel* label)
{
    // The small font's lines are a fraction of a pixel high: the height the
    // words take at the label's width, as the opening's check measures it,
    // where a label of its own would round each line up.
    label->setFixedHeight(ExtensionRectControl::GetBestHeight(label));
    // Activating the holder's layout applies the new height at once instead of at the next pass of
    // the event loop. A label without a parent, or in a parent without a layout, just keeps its
    // fixed height.
    if (QWidget* holder = label->parentWidget(); holder && holder->layout()) {
        holder->layout()->activate();
    }
}

void PreferencesWindow::CreateGeneralControls(QWidget* page)
{
    mStartAtLogin = Checkbox(page, "chkStartAtLogin", QSize(0, 20), QStringLiteral("Open Vantrel at login"));
    mStartAtLogin->setToolTip(
        QStringLiteral("Open Vantrel when you sign in to this %1.").arg(PlatformWords::Computer()));
    connect(mStartAtLogin, &ValueCheckbox::ValueChanged, this, [this] { chkStartAtLogin_ValueChanged(); });

    mLoginInstalled = new Canvas(page);
    mLoginInstalled->setObjectName(QStringLiteral("cvsLoginInstalled"));
    mLoginInstalled->setFixedSize(16, 16);
    mLoginInstalled->setToolTip(QStringLiteral("Login item status"));
    // The canvas is painted and has no text of its own, so a screen reader depends on this name.
    mLoginInstalled->setAccessibleName(QStringLiteral("Login item status"));
    mLoginInstalled->setFocusPolicy(Qt::NoFocus);

    mShowRunningApps = Checkbox(page, "chkShowRunningApps", QSize(0, 20),
                                QStringLiteral("Include other running applications"));
    connect(mShowRunningApps, &ValueCheckbox::ValueChanged, this, [this] { chkShowRunningApps_ValueChanged(); });

    QWidget* approvalRow = nullptr;
    // The panel hands back its content page in approvalRow. The label and the segmented button are
    // created on that page, so they come and go with it.
    mLoginApproval = TwoPagePanel(page, "panLoginApproval", &approvalRow);
    mHasInstalledLoginItem =
        Label(approvalRow, "lblHasInstalledLoginItem",
              QStringLiteral("Allow Vantrel in %1 to finish setup.").arg(PlatformWords::StartupApplications()), true,
              true);
    mSegLoginApproval = new SegmentedButton(approvalRow);
    mSegLoginApproval->setObjectName(QStringLiteral("segLoginApproval"));
    mSegLoginApproval->setMinimumSize(160, 22);
    connect(mSegLoginApproval, &SegmentedButton::Opening, this, [this] { segLoginApproval_Opening(); });
    connect(mSegLoginApproval, &SegmentedButton::OtherPressed, this,
            [this](int index, Segment* segment) { segLoginApproval_OtherPressed(index, segment); });
    // Run the opening handler once by hand, without waiting for the signal, so that its work is
    // done before the row is laid out and measured below.
    segLoginApproval_Opening();
    // The words 2 below the row's top, the button 30 below it.
    DesignColumn approval(approvalRow, QMargins(0, 2, 0, 0));
    approval.Row(mHasInstalledLoginItem, 28, Qt::AlignTop);
    // The button ends at 2 + 28 + 22 = 52, inside the 60 that the row is given below.
    approval.Row(mSegLoginApproval, 22, Qt::AlignLeft | Qt::AlignTop);
    approval.Finish();
    // Laid out at the design's width before it first shows, its words as high
    // as they need.
    approvalRow->resize(441, 60);
    // The layout has to run before FitSmallLabel, since it gives the label the width that its
    // height is measured at. The 441 is what a pane 481 wide leaves between margins of 20 on each
    // side.
    approvalRow->layout()->activate();
    FitSmallLabel(mHasInstalledLoginItem);

    mShowWelcomeAtLaunch = Checkbox(page, "chkShowWelcomeAtLaunch", QSize(0, 20),
                                    QStringLiteral("Show the welcome window at launch"));
    connect(mShowWelcomeAtLaunch, &ValueCheckbox::ValueChanged, this,
            [this] { chkShowWelcomeAtLaunch_ValueChanged(); });
    mSepGeneralMenu = Separator(page, "sepGeneralMenu");

    DesignColumn column(page, kPaneMargins);
    auto* loginRow = new QHBoxLayout;
    loginRow->setSpacing(6);
    loginRow->addWidget(mStartAtLogin);
    loginRow->addWidget(mLoginInstalled, 0, Qt::AlignVCenter);
    // The stretch takes the spare width, which keeps the status mark 6 pixels from the check box
    // instead of letting it drift to the right.
    loginRow->addStretch(1);
    column.NewRow(20);
    column.Put(loginRow, 0, -1);
    // Shown only while the login item waits for approval: then 10 above
    // and 60 high, else nothing (LayoutGeneral).
    column.Gap(0);
    column.Row(mLoginApproval, 0);
    column.Gap(12);
    column.Row(mShowWelcomeAtLaunch, 20);
    column.Gap(16);
    column.Row(mSepGeneralMenu, 1);
    column.Gap(15);
    column.Row(mShowRunningApps, 20);
    column.Finish();
    // Grid row 0 is the login row and row 1 the gap under it, which is added even at height 0 so
    // that there is a spacer to find here. Put another row or gap before it and this index must
    // change too, or the lookup returns a different item, and null if that item is not a spacer.
    mApprovalGap = column.Grid()->itemAtPosition(1, 0)->spacerItem();

    // Focus order: the login box, then the welcome box, then the running
    // applications box.
    setTabOrder(mStartAtLogin, mShowWelcomeAtLaunch);
    // The running applications box is created before the welcome box but stands below it, so
    // creation order alone would give it the focus too early.
    setTabOrder(mShowWelcomeAtLaunch, mShowRunningApps);
}

// Both pages must exist already and have no layout yet, because Qt does not install a second
// layout on a widget that has one.
void PreferencesWindow::CreateHostedPanes()
{
    mSoftwareUpdate = new SoftwareUpdatePane(Page(PreferencesPanes::kUpdates));
    mSoftwareUpdate->setObjectName(QStringLiteral("SoftwareUpdatePane1"));
    mSoftwareUpdate->setMinimumSize(481, 215);
    mSoftwareUpdate->setFocusPolicy(Qt::NoFocus);

    mDebugSettings = new DebugSettingsPane(Page(PreferencesPanes::kDebug));
    mDebugSettings->setObjectName(QStringLiteral("DebugSettingsPane1"));
    mDebugSettings->setFocusPolicy(Qt::NoFocus);
    mDebugSettings->assigning_values = false;

    // The two panes have different types, so both are cast to QWidget* to let the braced list
    // settle on one type. The layout goes on the parent, which is the page passed to the
    // constructor.
    for (QWidget* pane : {static_cast<QWidget*>(mSoftwareUpdate), static_cast<QWidget*>(mDebugSettings)}) {
        auto* fill = new QVBoxLayout(pane->parentWidget());
        // Only the bottom gets a margin here. At the top and sides the pane reaches the edge of
        // its page.
        fill->setContentsMargins(0, 0, 0, PreferencesPanes::kMargin);
        fill->addWidget(pane, 0, Qt::AlignTop);
        // Extra height goes to the stretch, so the pane stays at the top when the page is taller
        // than it needs.
        fill->addStretch(1);
    }
}

// No shortcut is read here: the status starts empty and the record button with its first caption.
// No tab order is set either, so focus follows creation, from the record button to the Clear
// button, which is also their order on screen.
void PreferencesWindow::CreateKeyboardControls(QWidget* page)
{
    mShortcutRecorder = Label(page, "lblShortcutRecorder", QStringLiteral("Open menu:"), false, false, true);
    mShortcutRecord = Button(page, "btnShortcutRecord", QSize(220, 24), QStringLiteral("Set Shortcut…"));
    mShortcutRecord->setToolTip(QStringLiteral("Click to set or change the shortcut"));
    connect(mShortcutRecord, &QPushButton::clicked, this, [this] { btnShortcutRecord_Pressed(); });
    mShortcutStatus = Label(page, "lblShortcutStatus", QString(), true);
    QWidget* clearHolder = nullptr;
    mShortcutClearPanel = TwoPagePanel(page, "panShortcutClear", &clearHolder);
    mShortcutClear = Button(clearHolder, "btnShortcutClear", QSize(81, 24), QStringLiteral("Clear"));
    mShortcutClear->setToolTip(QStringLiteral("Remove the keyboard shortcut"));
    connect(mShortcutClear, &QPushButton::clicked, this, [this] { btnShortcutClear_Pressed(); });
    auto* clearFill = new QVBoxLayout(clearHolder);
    clearFill->setContentsMargins(0, 0, 0, 0);
    clearFill->addWidget(mShortcutClear);
    // The minimum is set on the panel, so the row keeps room for the Clear button whichever page
    // the panel shows. The larger value wins in each direction: a hint of 70 by 26 would give 81
    // by 26.
    mShortcutClearPanel->setMinimumSize(mShortcutClear->minimumSizeHint().expandedTo(QSize(81, 24)));

    DesignColumn column(page, kPaneMargins, 2, 10);
    column.SetColumnWidth(0, 120);
    column.NewRow(24);
    column.Put(mShortcutRecorder, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    // The record button takes the remaining width, and the Clear panel keeps to what it needs.
    buttons->addWidget(mShortcutRecord, 1);
    buttons->addWidget(mShortcutClearPanel);
    column.Put(buttons, 1);
    column.Gap(12);
    column.NewRow(17);
    column.Put(mShortcutStatus, 1, 1, Qt::AlignTop);
    column.Finish();
    // The buddy ties the label to the button, so assistive tools can name the button by it
    // although its own caption is different.
    mShortcutRecorder->setBuddy(mShortcutRecord);
}

// The check boxes are created and connected but not given a value here, and notification access is
// not asked for until the button is pressed.
void PreferencesWindow::CreateNotificationControls(QWidget* page)
{
    mNotifyHighCPU = Checkbox(page, "chkNotifyHighCPU", QSize(0, 20), QStringLiteral("Notify when CPU use stays high"));
    mNotifyHighMemory = Checkbox(page, "chkNotifyHighMemory", QSize(0, 20),
                                 QStringLiteral("Notify when memory use stays high"));
    // These limits are plain words, not values read from a setting, so they have to be edited by
    // hand whenever the limits change. As worded, a CPU alert does not reset when use falls from
    // 85% to 70%, only once it is below 60%.
    mNotificationThresholds = Label(page, "lblNotificationThresholds",
                                    QStringLiteral("CPU: 80% of one core for 10 seconds. Memory: 25% of RAM for 6 "
                                                   "seconds. Alerts reset below 60% CPU or 20% RAM."),
                                    true, true);
    mSepNotificationScope = Separator(page, "sepNotificationScope");
    mNotifyBackground = Checkbox(page, "chkNotifyBackground", QSize(0, 20),
                                 QStringLiteral("Include my background processes"));
    mNotificationScope = Label(page, "lblNotificationScope",
                               QStringLiteral("Also monitor non-GUI processes owned by your account."), true, true);
    mSepNotificationPermission = Separator(page, "sepNotificationPermission");
    // This is just the text to start with. It stays until other code replaces it with the real
    // state.
    mNotificationPermission = Label(page, "lblNotificationPermission", QStringLiteral("Checking notification access…"),
                                    true);
    mNotificationPermissionButton = Button(page, "btnNotificationPermission", QSize(180, 24),
                                           QStringLiteral("Allow Notifications…"));
    mNotificationInfo = Label(page, "lblNotificationInfo",
                              QStringLiteral("Click an alert to open the process’s Info window."), true, true);
    connect(mNotifyHighCPU, &ValueCheckbox::ValueChanged, this, [this] { chkNotifyHighCPU_ValueChanged(); });
    connect(mNotifyHighMemory, &ValueCheckbox::ValueChanged, this, [this] { chkNotifyHighMemory_ValueChanged(); });
    connect(mNotifyBackground, &ValueCheckbox::ValueChanged, this, [this] { chkNotifyBackground_ValueChanged(); });
    connect(mNotificationPermissionButton, &QPushButton::clicked, this,
            [this] { btnNotificationPermission_Pressed(); });

    // Rows and gaps add up from the top margin: the second check box starts at 20 + 20 + 12 = 52.
    DesignColumn column(page, kPaneMargins);
    column.Row(mNotifyHighCPU, 20);
    column.Gap(12);
    column.Row(mNotifyHighMemory, 20);
    column.Gap(7);
    column.Row(mNotificationThresholds, 17, Qt::AlignTop, 22);
    column.Gap(16);
    column.Row(mSepNotificationScope, 1);
    column.Gap(15);
    column.Row(mNotifyBackground, 20);
    column.Gap(7);
    column.Row(mNotificationScope, 17, Qt::AlignTop, 22);
    column.Gap(16);
    column.Row(mSepNotificationPermission, 1);
    column.Gap(16);
    column.Row(mNotificationPermission, 17, Qt::AlignTop);
    column.Gap(10);
    // Left alignment keeps the button at its own width. Without it the button could fill the whole
    // column.
    column.Row(mNotificationPermissionButton, 24, Qt::AlignLeft);
    column.Gap(10);
    column.Row(mNotificationInfo, 17, Qt::AlignTop);
    column.Finish();

    setTabOrder(mNotifyHighCPU, mNotifyHighMemory);
    // Each call places its second widget right after its first, so the calls form a chain. A new
    // control needs a link from the one before it and one to the next.
    setTabOrder(mNotifyHighMemory, mNotifyBackground);
    setTabOrder(mNotifyBackground, mNotificationPermissionButton);
}
