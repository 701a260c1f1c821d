/*
 * Handles the startup and launch checkboxes of the general page and keeps the login checkbox in
 * step with the status the system reports. UpdateLoginStatus does the main work: it reads the
 * status and the stored preference, gets a view from ViewForLoginStatus, and sets the checkbox,
 * the mark and the approval row from it. It runs after a click and, while the page is showing,
 * from a repeating timer. Controls are set with assigningValues raised, and the checkbox handlers
 * return early then, so a refresh is not taken for a click.
 */
#include "programwindows/preferences/PreferencesWindow.h"

#include "controls/Canvas.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/SeparatorLine.h"
#include "controls/ValueCheckbox.h"
#include "controls/segmented/Segment.h"
#include "controls/segmented/SegmentedButton.h"
#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "core/PreferenceKeys.h"
#include "foundation/DualPicture.h"
#include "foundation/PlainText.h"
#include "foundation/PlatformWords.h"
#include "foundation/ProjectPictures.h"
#include "programwindows/preferences/PreferencesPanes.h"
#include "programwindows/preferences/PreferencesServices.h"
#include "statusmenu/StatusMenuItem.h"
#include "windows/WindowHelpers.h"
#include "windows/messages/MsgBox.h"

#include <QFontMetricsF>
#include <QLayout>
#include <QScopedValueRollback>
#include <QTimer>

#include <cmath>

using namespace PreferencesPanes;

namespace {

// In milliseconds, so the status is read every two and a half seconds.
constexpr int kLoginStatusPeriod = 2500;
constexpr int kApprovalRowHeight = 60;
// Ties the button added in segLoginApproval_Opening to the test in segLoginApproval_OtherPressed;
// both have to use the same tag.
const char* const kApprovalTag = "open-login-items";

} // namespace

void PreferencesWindow::chkStartAtLogin_ValueChanged()
{
    if (assigningValues) {
        return;
    }
    const bool wanted = mStartAtLogin->Value();
    if (PreferencesServices::SetLoginItemEnabled(wanted)) {
        // The wish is stored only after the login item itself was changed, so a failed attempt
        // leaves the preference as it was.
        CorePreferences::SetPrefsValue(PreferenceKeys::StartOnLogin, wanted);
    } else {
        WindowHelpers::ActivateApplication();
        MessageBoxes::MsgBox(QStringLiteral("Vantrel could not update its login item.\n\nTry again from an installed "
                                            "copy. If %1 needs approval, allow Vantrel in %2.")
                                 .arg(PlatformWords::OperatingSystem(), PlatformWords::StartupApplicationsSettings()));
    }
    // Forced, because after a failure neither the status nor the preference may have changed. The
    // unforced call would then return early and leave the checkbox as the user clicked it.
    UpdateLoginStatus(true);
}

void PreferencesWindow::chkShowRunningApps_ValueChanged()
{
    if (assigningValues) {
        return;
    }
    CorePreferences::SetPrefsValue(PreferenceKeys::ShowRunningApps, mShowRunningApps->Value());
    StatusMenuItem::Refresh();
}

void PreferencesWindow::chkShowWelcomeAtLaunch_ValueChanged()
{
    if (assigningValues) {
        return;
    }
    CorePreferences::SetPrefsValue(PreferenceKeys::ShowWelcomeAtLaunch, mShowWelcomeAtLaunch->Value());
}

void PreferencesWindow::segLoginApproval_Opening()
{
    // The segments are built anew at each opening; without this the button would be added again
    // every time.
    mSegLoginApproval->RemoveAllSegments();
    mSegLoginApproval->AddButton(QStringLiteral("Open %1…").arg(PlatformWords::StartupApplications()), true, 160,
                                 QImage(), QString(), QString::fromLatin1(kApprovalTag));
    mSegLoginApproval->ResizeSegmentsToFit();
}

void PreferencesWindow::segLoginApproval_OtherPressed(int /*index*/, Segment* segment)
{
    if (segment && segment->Tag.toString().compare(QLatin1String(kApprovalTag), Qt::CaseInsensitive) == 0) {
        PreferencesServices::OpenLoginItemSettings();
    }
}

void PreferencesWindow::UpdateLoginStatus(bool force)
{
    const qint64 status = PreferencesServices::ReadLoginItemStatus();
    bool wanted = CorePreferences::GetPrefsBoolValue(PreferenceKeys::StartOnLogin);
    // Most timer ticks find nothing new and stop here, which spares the page a new layout and the
    // window a resize.
    if (!force && status == mLastLoginStatus && wanted == mLastLoginRequested) {
        return;
    }
    const LoginStatusView view = ViewForLoginStatus(status, wanted);
    {
        const QScopedValueRollback<bool> guard(assigningValues, true);
        mStartAtLogin->SetValue(view.Checked);
        // When the view does not follow the preference, the reported state wins: a stored true
        // with an unchecked view is rewritten as false.
        if (!view.FollowsPreference && wanted != view.Checked) {
            CorePreferences::SetPrefsValue(PreferenceKeys::StartOnLogin, view.Checked);
            // The local copy has to follow, as it is remembered below; with the old value the next
            // tick would see a difference that is not there.
            wanted = view.Checked;
        }
    }
    // Stays null when the view asks for neither mark.
    std::shared_ptr<DualPicture> mark;
    if (view.ValidMark) {
        mark = std::make_shared<DualPicture>(picValidYes(), picValidYes2x());
    } else if (view.ProblemMark) {
        mark = std::make_shared<DualPicture>(picValidNo(), picValidNo2x());
    }
    mLoginInstalled->SetBackdrop(mark);
    mLoginInstalled->setToolTip(PlainText::ToolTip(PreferencesServices::LoginItemStatusText(status)));
    mLoginInstalled->setAccessibleDescription(PreferencesServices::LoginItemStatusText(status));
    mLoginInstalled->update();
    mLoginApproval->setCurrentIndex(view.ApprovalRow ? 1 : 0);
    mLastLoginStatus = status;
    mLastLoginRequested = wanted;
    LayoutGeneral();
    if (mToolbarReady && SelectedPane() == kGeneral) {
        ResizeForPanel(kGeneral, false);
    }
}

void PreferencesWindow::LayoutGeneral()
{
    double width = 0;
    try {
        width = QFontMetricsF(mStartAtLogin->font()).horizontalAdvance(mStartAtLogin->text());
    } catch (const std::exception& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not measure its login caption: ")
                                   + QString::fromUtf8(error.what()));
    }
    if (width <= 0) {
        // Used when measuring failed or the caption is empty. The 22 taken off here is added again
        // below, so the result is the size hint itself. A measured caption of 130.4 gives 131 + 22
        // = 153, or the size hint if that is wider.
        width = mStartAtLogin->sizeHint().width() - 22;
    }
    // The box itself and its gap before the caption, the mark 6 beyond.
    mStartAtLogin->setFixedWidth(std::max(int(std::ceil(width)) + 22, mStartAtLogin->sizeHint().width()));
    const bool approval = mLoginApproval->currentIndex() == 1;
    // The gap and the approval panel open and close together, so a hidden panel leaves no empty
    // strip behind.
    mApprovalGap->changeSize(0, approval ? 10 : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    mLoginApproval->setFixedHeight(
        approval ? std::max(kApprovalRowHeight, mLoginApproval->widget(1)->layout()->minimumSize().height()) : 0);
    mLoginApproval->setVisible(approval);
    ArrangePage(kGeneral);
}

int PreferencesWindow::GeneralHeight() const
{
    // Measured from the placed position of the lowest checkbox plus a margin of 20, so the page
    // has to be laid out before this is asked.
    return mShowRunningApps->y() + mShowRunningApps->height() + 20;
}

void PreferencesWindow::StartLoginStatusRefresh()
{
    // Made once and owned by the window. Later calls only start the same timer again, which begins
    // a fresh interval.
    if (!mLoginStatusTimer) {
        mLoginStatusTimer = new QTimer(this);
        mLoginStatusTimer->setInterval(kLoginStatusPeriod);
        connect(mLoginStatusTimer, &QTimer::timeout, this, [this] { LoginStatusTimerAction(); });
    }
    mLoginStatusTimer->setSingleShot(false);
    mLoginStatusTimer->start();
}

void PreferencesWindow::LoginStatusTimerAction()
{
    // The timer keeps running while the window is hidden; its ticks just do nothing.
    if (assigningValues || !isVisible()) {
        return;
    }
    // One timer serves two pages, and only the selected one is refreshed. On the other pages a
    // tick has no effect.
    if (SelectedPane() == kGeneral) {
        UpdateLoginStatus(false);
    } else if (SelectedPane() == kNotifications) {
        RefreshNotificationSettings();
    }
}
