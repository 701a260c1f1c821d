/*
 * Decides whether the rating prompt, the About window or an update check may go ahead, and starts
 * it. The prompt depends on stored answers and dates, the About window on the windows already
 * open. An update check runs through the shared checker, which start-up has to set first, and the
 * Updates panes are told before the request leaves.
 */
#include "update/ProgramServices.h"

#include "core/CorePreferences.h"
#include "platform/SystemStatus.h"
#include "update/AboutWindow.h"
#include "update/LegacyUpdateEngine.h"
#include "update/ProductWeb.h"
#include "update/RatingWindow.h"
#include "windows/WindowBase.h"
#include "windows/messages/MsgBox.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// 1,209,600 seconds; the LL suffix makes the whole product 64-bit.
constexpr qint64 kRatingIntervalSeconds = 14LL * 24 * 60 * 60;

// Owned by the application object, so it goes before the framework does.
QPointer<LegacyUpdateEngine> gUpdateChecker;

void ShowMessage(const QString& text)
{
    MessageBoxes::MsgBox(text, false, true, false, nullptr);
}

} // namespace

namespace ProgramServices {

void AskToRate()
{
    if (CorePreferences::GetPrefsBoolValue(PreferenceKeys::AppStoreRateDontAskAgain)
        || CorePreferences::GetPrefsBoolValue(PreferenceKeys::HasRated)) {
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime lastAsk = CorePreferences::GetPrefsDateValue(PreferenceKeys::AppStoreRateLastAsk);
    QDateTime since = lastAsk;
    // Before the first prompt the date of first use counts instead. With neither date stored there
    // is nothing to measure from, so no prompt appears.
    if (!since.isValid()) {
        since = CorePreferences::GetPrefsDateValue(PreferenceKeys::FirstUseDate);
        if (!since.isValid()) {
            return;
        }
    }
    // At exactly 1,209,600 seconds it is still too early; the prompt comes after that moment.
    if (now <= since.addSecs(kRatingIntervalSeconds)) {
        return;
    }
    auto* window = new RatingWindow();
    window->Show(QString(), false);
    // Stored when the prompt is shown and not when it is answered, so a window closed without a
    // choice also puts off the next prompt.
    CorePreferences::SetPrefsValue(PreferenceKeys::AppStoreRateLastAsk, now);
}

void ShowAboutWindow()
{
    const QList<QWidget*> windows = WindowBase::ApplicationWindows();
    for (QWidget* window : windows) {
        if (auto* about = qobject_cast<AboutWindow*>(window)) {
            about->Show(QString(), false);
            return;
        }
    }
    auto* about = new AboutWindow();
    about->SetAnimationStyle(1);
    about->Show(QString(), false);
}

void ShowCheckForUpdates(const QString&, bool silent)
{
    if (!silent && !Platform::Status().IsNetworkConnected()) {
        ShowMessage(QStringLiteral("Cannot check for updates without an internet connection.\n\n"
                                   "Please connect to the internet and try again."));
        return;
    }
    LegacyUpdateEngine* checker = gUpdateChecker.data();
    if (!checker) {
        ShowMessage(QStringLiteral("Cannot check for updates as this copy of Vantrel is damaged.\n\n"
                                   "Please redownload this product from our web site."));
        return;
    }
    if (checker->LikelyBusy()) {
        if (!silent) {
            ShowMessage(
                QStringLiteral("Cannot check for updates while another update checking process is still active."));
        }
        return;
    }
    if (silent && !Platform::Status().IsNetworkConnected()) {
        return;
    }
    // This puts the panes into their checking state, with Check Now disabled, before the request
    // starts. A maximum of 100 gives an empty bar; 0 of 0 would give the indeterminate one.
    ProductWeb::SoftwareUpdateProgress(0, 100, true, QStringLiteral("Checking…"));
    // Set ahead of Get, so the request starts with the flag that belongs to it.
    checker->showAllNotices = !silent;
    checker->Get(ProductWeb::UpdateCheckURL());
}

LegacyUpdateEngine* xUpdateChecker()
{
    return gUpdateChecker.data();
}

void SetxUpdateChecker(LegacyUpdateEngine* checker)
{
    delete gUpdateChecker.data();
    gUpdateChecker = checker;
    if (checker) {
        checker->setParent(QCoreApplication::instance());
    }
}

} // namespace ProgramServices
