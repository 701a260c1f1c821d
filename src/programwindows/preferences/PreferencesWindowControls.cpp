#include "programwindows/preferences/PreferencesWindow.h"

#include "controls/Canvas.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "controls/SeparatorLine.h"
#include "controls/ValueCheckbox.h"
#include "controls/segmented/Segment.h"
#include "controls/segmented/SegmentedButton.h"
#include "foundation/PlatformWords.h"
#include "programwindows/preferences/DebugSettingsPane.h"
#include "programwindows/preferences/PreferencesControlMaker.h"
#include "programwindows/preferences/PreferencesPanes.h"
#include "update/SoftwareUpdatePane.h"

using namespace PreferencesControlMaker;

// Controls on a sub-panel sit in the sub-panel's own coordinates: the design
// frames, given in the window's, less the sub-panel's top-left corner.

void PreferencesWindow::CreateGeneralControls(QWidget* page)
{
    mStartAtLogin = Checkbox(page, "chkStartAtLogin", {20, 20, 220, 20}, QStringLiteral("Open Vantrel at login"));
    mStartAtLogin->setToolTip(
        QStringLiteral("Open Vantrel when you sign in to this %1.").arg(PlatformWords::Computer()));
    connect(mStartAtLogin, &ValueCheckbox::ValueChanged, this, [this] { chkStartAtLogin_ValueChanged(); });

    mLoginInstalled = new Canvas(page);
    mLoginInstalled->setObjectName(QStringLiteral("cvsLoginInstalled"));
    mLoginInstalled->setGeometry(246, 22, 16, 16);
    mLoginInstalled->setToolTip(QStringLiteral("Login item status"));
    mLoginInstalled->setAccessibleName(QStringLiteral("Login item status"));
    mLoginInstalled->setFocusPolicy(Qt::NoFocus);

    mShowRunningApps = Checkbox(page, "chkShowRunningApps", {20, 104, 441, 20},
                                QStringLiteral("Include other running applications"));
    connect(mShowRunningApps, &ValueCheckbox::ValueChanged, this, [this] { chkShowRunningApps_ValueChanged(); });

    QWidget* approvalRow = nullptr;
    mLoginApproval = TwoPagePanel(page, "panLoginApproval", {20, 50, 441, 60}, &approvalRow);
    mHasInstalledLoginItem =
        Label(approvalRow, "lblHasInstalledLoginItem", {0, 2, 441, 17},
              QStringLiteral("Allow Vantrel in %1 to finish setup.").arg(PlatformWords::LoginItems()), false, true);
    mSegLoginApproval = new SegmentedButton(approvalRow);
    mSegLoginApproval->setObjectName(QStringLiteral("segLoginApproval"));
    mSegLoginApproval->setGeometry(0, 30, 160, 22);
    connect(mSegLoginApproval, &SegmentedButton::Opening, this, [this] { segLoginApproval_Opening(); });
    connect(mSegLoginApproval, &SegmentedButton::OtherPressed, this,
            [this](int index, Segment* segment) { segLoginApproval_OtherPressed(index, segment); });
    segLoginApproval_Opening();

    mShowWelcomeAtLaunch = Checkbox(page, "chkShowWelcomeAtLaunch", {20, 52, 441, 20},
                                    QStringLiteral("Show the welcome window at launch"));
    connect(mShowWelcomeAtLaunch, &ValueCheckbox::ValueChanged, this,
            [this] { chkShowWelcomeAtLaunch_ValueChanged(); });
    mSepGeneralMenu = Separator(page, "sepGeneralMenu", {20, 88, 441, 1});
    // Focus order: the login box, then the welcome box, then the running
    // applications box.
    setTabOrder(mStartAtLogin, mShowWelcomeAtLaunch);
    setTabOrder(mShowWelcomeAtLaunch, mShowRunningApps);
}

void PreferencesWindow::CreateHostedPanes()
{
    mSoftwareUpdate = new SoftwareUpdatePane(Page(PreferencesPanes::kUpdates));
    mSoftwareUpdate->setObjectName(QStringLiteral("SoftwareUpdatePane1"));
    mSoftwareUpdate->setGeometry(0, 0, 481, 215);
    mSoftwareUpdate->setFocusPolicy(Qt::NoFocus);

    mDebugSettings = new DebugSettingsPane(Page(PreferencesPanes::kDebug));
    mDebugSettings->setObjectName(QStringLiteral("DebugSettingsPane1"));
    mDebugSettings->setGeometry(0, 0, 481, 431);
    mDebugSettings->setFocusPolicy(Qt::NoFocus);
    mDebugSettings->assigning_values = false;
}

void PreferencesWindow::CreateKeyboardControls(QWidget* page)
{
    mShortcutRecorder = Label(page, "lblShortcutRecorder", {20, 22, 120, 17}, QStringLiteral("Open menu:"), false,
                              false, true);
    mShortcutRecord = Button(page, "btnShortcutRecord", {150, 20, 220, 24}, QStringLiteral("Set Shortcut…"));
    mShortcutRecord->setToolTip(QStringLiteral("Click to set or change the shortcut"));
    connect(mShortcutRecord, &QPushButton::clicked, this, [this] { btnShortcutRecord_Pressed(); });
    mShortcutStatus = Label(page, "lblShortcutStatus", {150, 56, 311, 42}, QString(), true);
    QWidget* clearHolder = nullptr;
    mShortcutClearPanel = TwoPagePanel(page, "panShortcutClear", {380, 20, 81, 24}, &clearHolder);
    mShortcutClear = Button(clearHolder, "btnShortcutClear", {0, 0, 81, 24}, QStringLiteral("Clear"));
    mShortcutClear->setToolTip(QStringLiteral("Remove the keyboard shortcut"));
    connect(mShortcutClear, &QPushButton::clicked, this, [this] { btnShortcutClear_Pressed(); });
}

void PreferencesWindow::CreateNotificationControls(QWidget* page)
{
    mNotifyHighCPU = Checkbox(page, "chkNotifyHighCPU", {20, 20, 441, 20},
                              QStringLiteral("Notify when CPU use stays high"));
    mNotifyHighMemory = Checkbox(page, "chkNotifyHighMemory", {20, 52, 441, 20},
                                 QStringLiteral("Notify when memory use stays high"));
    mNotificationThresholds = Label(page, "lblNotificationThresholds", {42, 79, 419, 34},
                                    QStringLiteral("CPU: 80% of one core for 10 seconds. Memory: 25% of RAM for 6 "
                                                   "seconds. Alerts reset below 60% CPU or 20% RAM."),
                                    true, true);
    mSepNotificationScope = Separator(page, "sepNotificationScope", {20, 143, 441, 1});
    mNotifyBackground = Checkbox(page, "chkNotifyBackground", {20, 159, 441, 20},
                                 QStringLiteral("Include my background processes"));
    mNotificationScope = Label(page, "lblNotificationScope", {42, 186, 419, 34},
                               QStringLiteral("Also monitor non-GUI processes owned by your account."), true, true);
    mSepNotificationPermission = Separator(page, "sepNotificationPermission", {20, 236, 441, 1});
    mNotificationPermission = Label(page, "lblNotificationPermission", {20, 253, 441, 17},
                                    QStringLiteral("Checking notification access…"), true);
    mNotificationPermissionButton = Button(page, "btnNotificationPermission", {20, 297, 180, 24},
                                           QStringLiteral("Allow Notifications…"));
    mNotificationInfo = Label(page, "lblNotificationInfo", {20, 331, 441, 34},
                              QStringLiteral("Click an alert to open the process’s Info window."), true, true);
    connect(mNotifyHighCPU, &ValueCheckbox::ValueChanged, this, [this] { chkNotifyHighCPU_ValueChanged(); });
    connect(mNotifyHighMemory, &ValueCheckbox::ValueChanged, this, [this] { chkNotifyHighMemory_ValueChanged(); });
    connect(mNotifyBackground, &ValueCheckbox::ValueChanged, this, [this] { chkNotifyBackground_ValueChanged(); });
    connect(mNotificationPermissionButton, &QPushButton::clicked, this,
            [this] { btnNotificationPermission_Pressed(); });
    setTabOrder(mNotifyHighCPU, mNotifyHighMemory);
    setTabOrder(mNotifyHighMemory, mNotifyBackground);
    setTabOrder(mNotifyBackground, mNotificationPermissionButton);
}
