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

#include <QFontMetricsF>
#include <QScopedValueRollback>

#include <cmath>

using namespace PreferencesPanes;

// ---- Keyboard ----------------------------------------------------------------------------

void PreferencesWindow::ConfigureKeyboardControls(bool /*unused*/)
{
    const bool recording = MenuShortcutController::IsRecording();
    const bool canClear = MenuShortcutController::CanClearShortcut();
    mShortcutRecord->setText(recording ? QStringLiteral("Press Shortcut…") : MenuShortcutController::ShortcutTitle());
    mShortcutRecord->setToolTip(recording ? QStringLiteral("Click or press Escape to cancel")
                                          : QStringLiteral("Click to set or change the shortcut"));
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
    mShortcutClearPanel->move(mShortcutClearPanel->x(), mShortcutRecord->y());
    AlignTextBaseline(mShortcutRecorder, mShortcutRecord);
    mShortcutStatus->move(mShortcutStatus->x(), mShortcutRecord->y() + mShortcutRecord->height() + 12);
    SizeHelperLabel(mShortcutStatus);
}

void PreferencesWindow::btnShortcutRecord_Pressed()
{
    if (assigningValues) {
        return;
    }
    MenuShortcutController::BeginRecording(this);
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
    ++mShortcutNotifications;
    if (assigningValues || !isVisible() || SelectedPane() != kKeyboard) {
        return;
    }
    ConfigureKeyboardControls();
}

// ---- Notifications -----------------------------------------------------------------------

void PreferencesWindow::RefreshNotificationSettings()
{
    if (mIconClosing) {
        return;
    }
    {
        const QScopedValueRollback<bool> guard(assigningValues, true);
        mNotifyHighCPU->SetValue(ResourceNotifications::CPUAlertsEnabled());
        mNotifyHighMemory->SetValue(ResourceNotifications::MemoryAlertsEnabled());
        mNotifyBackground->SetValue(ResourceNotifications::IncludesBackgroundProcesses());
        mNotifyBackground->setEnabled(mNotifyHighCPU->Value() || mNotifyHighMemory->Value());
        mNotificationPermission->setText(ResourceNotifications::PermissionStatusText());
        mNotificationPermissionButton->setText(ResourceNotifications::PermissionActionTitle());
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
    RefreshNotificationSettings();
}

void PreferencesWindow::LayoutNotifications()
{
    const int rowWidth = std::max(240, mContent->width() - 40);
    const int helperWidth = rowWidth - 22;
    const auto below = [](const QWidget* control, int gap) { return control->y() + control->height() + gap; };
    const auto place = [](QWidget* control, int left, int top, int width) {
        control->setGeometry(left, top, width, control->height());
    };
    place(mNotifyHighCPU, 20, 20, rowWidth);
    place(mNotifyHighMemory, 20, below(mNotifyHighCPU, 12), rowWidth);
    place(mNotificationThresholds, 42, below(mNotifyHighMemory, 7), helperWidth);
    SizeHelperLabel(mNotificationThresholds);
    place(mSepNotificationScope, 20, below(mNotificationThresholds, 16), rowWidth);
    place(mNotifyBackground, 20, below(mSepNotificationScope, 15), rowWidth);
    place(mNotificationScope, 42, below(mNotifyBackground, 7), helperWidth);
    SizeHelperLabel(mNotificationScope);
    place(mSepNotificationPermission, 20, below(mNotificationScope, 16), rowWidth);
    place(mNotificationPermission, 20, below(mSepNotificationPermission, 16), rowWidth);
    SizeHelperLabel(mNotificationPermission);
    mNotificationPermissionButton->move(20, below(mNotificationPermission, 10));
    place(mNotificationInfo, 20, below(mNotificationPermissionButton, 10), rowWidth);
    SizeHelperLabel(mNotificationInfo);
}

// ---- Layout helpers ------------------------------------------------------------------------

void PreferencesWindow::AlignTextBaseline(PlainTextLabel* label, QWidget* control)
{
    label->move(label->x(), CenteredLabelTop(control->y(), control->height(), label->height()));
    if (!label->testAttribute(Qt::WA_WState_Created) || !control->testAttribute(Qt::WA_WState_Created)) {
        return;
    }
    try {
        const double labelBaseline = NativeBaselineOffset(label);
        const double controlBaseline = NativeBaselineOffset(control);
        label->move(label->x(),
                    BaselineLabelTop(control->y(), control->height(), label->height(), labelBaseline, controlBaseline));
    } catch (const std::exception& error) {
        CoreBasicUI::LogDebugLine(QStringLiteral("Vantrel could not align a preferences row: ")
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
    if (!qobject_cast<const QLabel*>(view)) {
        top = (view->height() - metrics.height()) / 2.0;
    }
    const double baseline = top + metrics.ascent();
    return baseline > 0 ? baseline : 0;
}

void PreferencesWindow::SizeHelperLabel(PlainTextLabel* label)
{
    const QFontMetricsF metrics(label->font());
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, std::max(1, label->width()), 100000),
                                               Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, label->text());
    label->resize(label->width(), HelperLabelHeight(bounds.height()));
    label->setToolTip(PlainText::ToolTip(label->text()));
}
