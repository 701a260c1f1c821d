/*
 * Keeps the keyboard and notification pages in step with MenuShortcutController and
 * ResourceNotifications, and holds the helpers that place and size labels. The handlers pass a
 * change on and then reload the whole page, so the controls show what the controller reports and
 * not what was clicked. The notification reload sets its controls with assigningValues raised,
 * which makes the checkbox handlers return early. A reload ends with the page's layout, and the
 * window is resized only if that page is selected.
 */
#include "programwindows/preferences/PreferencesWindow.h"

#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "controls/SeparatorLine.h"
#include "controls/ValueCheckbox.h"
#include "core/DebugLog.h"
#include "foundation/PlainText.h"
#include "notifications/ResourceNotifications.h"
#include "programwindows/preferences/PreferencesPanes.h"
#include "shortcut/MenuShortcutController.h"
#include "windows/messages/MsgBox.h"

#include <QFontMetricsF>
#include <QScopedValueRollback>

#include <cmath>

using namespace PreferencesPanes;

// ---- Keyboard ----------------------------------------------------------------------------

void PreferencesWindow::ConfigureKeyboardControls(bool /*unused*/)
{
    // Read once, so the button's title and its tooltip always describe the same state.
    const bool recording = MenuShortcutController::IsRecording();
    const bool canClear = MenuShortcutController::CanClearShortcut();
    mShortcutRecord->setText(recording ? QStringLiteral("Press Shortcut…") : MenuShortcutController::ShortcutTitle());
    mShortcutRecord->setToolTip(recording ? QStringLiteral("Click or press Escape to cancel")
                                          : QStringLiteral("Click to set or change the shortcut"));
    // The panel's page and the button's enabled state both follow canClear, so an empty shortcut
    // offers nothing to clear.
    mShortcutClearPanel->setCurrentIndex(canClear ? 1 : 0);
    mShortcutClear->setEnabled(canClear);
    mShortcutStatus->setText(MenuShortcutController::StatusText());
    LayoutKeyboard();
    if (mToolbarReady && SelectedPane() == kKeyboard) {
        ResizeForPanel(kKeyboard, false);
    }
}

void PreferencesWindow::LayoutKeyboard()
{
    mShortcutStatus->setToolTip(PlainText::ToolTip(mShortcutStatus->text()));
    ArrangePage(kKeyboard);
}

void PreferencesWindow::btnShortcutRecord_Pressed()
{
    if (assigningValues) {
        return;
    }
    MenuShortcutController::BeginRecording(this);
    // The title is asked for again and not assumed: if recording did not start, the button goes on
    // showing the shortcut.
    ConfigureKeyboardControls();
}

void PreferencesWindow::btnShortcutClear_Pressed()
{
    if (assigningValues) {
        return;
    }
    MenuShortcutController::ClearShortcut();
    ConfigureKeyboardControls();
}

void PreferencesWindow::ShortcutStateChanged()
{
    // Counted before the tests, so changes that arrive while the page is hidden are included.
    ++mShortcutNotifications;
    if (assigningValues || !isVisible() || SelectedPane() != kKeyboard) {
        return;
    }
    ConfigureKeyboardControls();
}

// ---- Notifications -----------------------------------------------------------------------

void PreferencesWindow::RefreshNotificationSettings()
{
    // Called after each change on the page and also by the login status timer, so a permission
    // changed outside the window shows up here as well.
    if (mIconClosing) {
        return;
    }
    {
        const QScopedValueRollback<bool> guard(assigningValues, true);
        mNotifyHighCPU->SetValue(ResourceNotifications::CPUAlertsEnabled());
        mNotifyHighMemory->SetValue(ResourceNotifications::MemoryAlertsEnabled());
        mNotifyBackground->SetValue(ResourceNotifications::IncludesBackgroundProcesses());
        // Read from the two checkboxes just set above, so this has to come after them. The
        // background option is open as soon as one of the alerts is on.
        mNotifyBackground->setEnabled(mNotifyHighCPU->Value() || mNotifyHighMemory->Value());
        mNotificationPermission->setText(ResourceNotifications::PermissionStatusText());
        mNotificationPermissionButton->setText(ResourceNotifications::PermissionActionTitle());
        // The button is closed while a permission request is still pending.
        mNotificationPermissionButton->setEnabled(!ResourceNotifications::PermissionRequestPending());
    }
    LayoutNotifications();
    if (mToolbarReady && SelectedPane() == kNotifications) {
        ResizeForPanel(kNotifications, false);
    }
}

void PreferencesWindow::chkNotifyHighCPU_ValueChanged()
{
    if (assigningValues) {
        return;
    }
    ResourceNotifications::SetCPUAlertsEnabled(mNotifyHighCPU->Value());
    // Switching an alert can open or close the background option, which the reload takes care of.
    RefreshNotificationSettings();
}

void PreferencesWindow::chkNotifyHighMemory_ValueChanged()
{
    if (assigningValues) {
        return;
    }
    ResourceNotifications::SetMemoryAlertsEnabled(mNotifyHighMemory->Value());
    RefreshNotificationSettings();
}

void PreferencesWindow::chkNotifyBackground_ValueChanged()
{
    if (assigningValues) {
        return;
    }
    ResourceNotifications::SetIncludesBackgroundProcesses(mNotifyBackground->Value());
    RefreshNotificationSettings();
}

void PreferencesWindow::btnNotificationPermission_Pressed()
{
    if (assigningValues) {
        return;
    }
    ResourceNotifications::PerformPermissionAction();
    // Comes before the message, so the page already shows the new state while the message box is
    // open.
    RefreshNotificationSettings();
    const QString failure = ResourceNotifications::TakePermissionActionFailure();
    if (!failure.isEmpty()) {
        MessageBoxes::MsgBox(failure);
    }
}

void PreferencesWindow::LayoutNotifications()
{
    // The tooltip repeats the label's text in full, for when the label is too small to show it.
    for (PlainTextLabel* label :
         {mNotificationThresholds, mNotificationScope, mNotificationPermission, mNotificationInfo}) {
        label->setToolTip(PlainText::ToolTip(label->text()));
    }
    ArrangePage(kNotifications);
}

// ---- Layout helpers ------------------------------------------------------------------------

void PreferencesWindow::AlignTextBaseline(PlainTextLabel* label, QWidget* control)
{
    // Centring comes first and stands as the result if the widgets do not exist yet or the
    // measuring below fails.
    label->move(label->x(), CenteredLabelTop(control->y(), control->height(), label->height()));
    // Qt sets this attribute once a widget has been created; before that the baselines are not
    // measured.
    if (!label->testAttribute(Qt::WA_WState_Created) || !control->testAttribute(Qt::WA_WState_Created)) {
        return;
    }
    try {
        const double labelBaseline = NativeBaselineOffset(label);
        const double controlBaseline = NativeBaselineOffset(control);
        label->move(label->x(),
                    BaselineLabelTop(control->y(), control->height(), label->height(), labelBaseline, controlBaseline));
    } catch (const std::exception& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not align a preferences row: ")
                                   + QString::fromUtf8(error.what()));
    }
}

double PreferencesWindow::NativeBaselineOffset(const QWidget* view)
{
    if (!view) {
        return 0;
    }
    // The first text line's baseline, measured from the view's top: the text
    // sits centred in a one-line control and at the top of a label.
    const QFontMetricsF metrics(view->font());
    double top = 0;
    // A control 30 high with a font height of 16 and an ascent of 12 has its text at 7 and its
    // baseline at 19. For a label the same font gives 12, as its text starts at the top.
    if (!qobject_cast<const QLabel*>(view)) {
        top = (view->height() - metrics.height()) / 2.0;
    }
    const double baseline = top + metrics.ascent();
    // A control much lower than its font could give a negative value, which is raised to 0.
    return baseline > 0 ? baseline : 0;
}

void PreferencesWindow::SizeHelperLabel(PlainTextLabel* label)
{
    const QFontMetricsF metrics(label->font());
    // The text is wrapped at the label's present width, so the width has to be set before this is
    // called. The height of 100000 only leaves room for all lines, and the lower limit of 1 keeps
    // an unsized label from wrapping at no width.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, std::max(1, label->width()), 100000),
                                               Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, label->text());
    // Only the height changes; the width that the wrapping was measured with is kept.
    label->resize(label->width(), HelperLabelHeight(bounds.height()));
    label->setToolTip(PlainText::ToolTip(label->text()));
}
