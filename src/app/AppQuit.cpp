#include "app/App.h"

#include "app/AppModules.h"
#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "core/SettingsSaveNotice.h"
#include "platform/ProductIdentity.h"
#include "platform/QuitSignals.h"
#include "windows/WindowBase.h"
#include "windows/WindowHelpers.h"
#include "windows/messages/MsgBox.h"

#include <QPointer>

namespace {

constexpr double kDiagnosticGraceSeconds = 10.0;
constexpr int kFirstRetryMs = 50;
constexpr int kRetryMs = 100;

const QString kCompleteDiagnosticShutdown = QStringLiteral("CompleteDiagnosticShutdown");

enum class FailedSaveAnswer { TryAgain, QuitWithoutSaving, KeepRunning };

// Return and Escape keep the program running: nothing is lost that way.
FailedSaveAnswer AskAboutFailedSave(const QString& failure)
{
    // The quit may come from the tray while another program is in front.
    WindowHelpers::ActivateApplication();
    const int answer = MessageBoxes::MsgDialogCancelDefault(
        1, QStringLiteral("Quit ") + ProductIdentity::Name() + QStringLiteral(" without saving your settings?"),
        failure + QStringLiteral(" If you quit now, the changes you made since they were last saved are lost."),
        QStringLiteral("Try Again"), QStringLiteral("Cancel"), true, QStringLiteral("Quit Without Saving"));
    switch (answer) {
    case 1:
        return FailedSaveAnswer::TryAgain;
    case -1:
        return FailedSaveAnswer::QuitWithoutSaving;
    default:
        return FailedSaveAnswer::KeepRunning;
    }
}

} // namespace

void App::Quit(int exitCode)
{
    mExitCode = exitCode;
    QEvent request(QEvent::Quit);
    QCoreApplication::sendEvent(this, &request);
}

void App::QuitUnheld(int exitCode)
{
    mQuitUnheld = true;
    Quit(exitCode);
}

void App::OnQuitSignal(Platform::QuitSignal signal)
{
    switch (signal) {
    case Platform::QuitSignal::Interrupt:
        Quit(0);
        break;
    case Platform::QuitSignal::Terminate:
    case Platform::QuitSignal::HangUp:
        QuitUnheld(0);
        break;
    case Platform::QuitSignal::SessionEnd:
        // The session manager ends the program next; that quit is not held.
        mSessionEnding = true;
        break;
    }
}

void App::OnDisplayLost()
{
    // The closing steps have saved already, or a failed start saves nothing.
    if (mClosing || QuitWithoutSaving || !CorePreferences::HasInitialized()) {
        return;
    }
    // Changes that wait on a timer, then what the quit saves; no window is
    // closed, as the window system is gone.
    for (WindowBase* window : WindowBase::WindowsFrontToBack()) {
        window->SavePendingChanges();
    }
    SavedOrLetGo(false, false);
}

bool App::RunQuitRequest()
{
    if (mClosing) {
        return true;
    }
    if (Event_CancelClosing()) {
        mQuitUnheld = false;
        return false;
    }
    mQuitUnheld = false;
    mClosing = true;
    WindowBase::SetApplicationQuitting(true);
    Event_Closing();
    AppModules::Current().ExitEventLoop(mExitCode);
    return true;
}

bool App::Event_CancelClosing()
{
    AppModules& modules = AppModules::Current();
    // The questions and the wait for a sample are for the user's own quit;
    // the system's and the session's go on at once.
    const bool mayHold = !mQuitUnheld && !mSessionEnding;
    // A question already up answers this request too.
    if (mayHold && (mAskingBeforeQuit || mQuitWaitsOn)) {
        return true;
    }
    // Before anything is stopped or saved: kept text leaves all as it was.
    if (mayHold && !WindowsLetQuitGoOn()) {
        if (!mQuitWaitsOn) {
            WindowBase::QuitCalledOff();
        }
        return true;
    }
    if (mayHold && modules.DiagnosticsIsBusy() && !mAllowExitAfterDiagnosticGrace) {
        if (!mQuitAfterDiagnostics) {
            mDiagnosticQuitDeadline = modules.Seconds() + kDiagnosticGraceSeconds;
        }
        mQuitAfterDiagnostics = true;
        modules.DiagnosticsShutdown();
        CancelCallLater(kCompleteDiagnosticShutdown);
        CallLater(kCompleteDiagnosticShutdown, kFirstRetryMs);
        return true;
    }
    mQuitAfterDiagnostics = false;
    CancelCallLater(kCompleteDiagnosticShutdown);
    if (!QuitWithoutSaving && !SavedOrLetGo(mayHold, true)) {
        WindowBase::QuitCalledOff();
        return true;
    }
    return false;
}

bool App::WindowsLetQuitGoOn()
{
    // Guarded: a window may go while another one's question is up.
    QList<QPointer<WindowBase>> windows;
    for (WindowBase* window : WindowBase::WindowsFrontToBack()) {
        windows.append(window);
    }
    mAskingBeforeQuit = true;
    bool goOn = true;
    for (const QPointer<WindowBase>& window : std::as_const(windows)) {
        if (window && window->IsAskingAboutText()) {
            WaitForTextQuestion(window);
            goOn = false;
            break;
        }
        if (window && !window->LetsQuitLoseText()) {
            goOn = false;
            break;
        }
        // A quit that asks nobody came meanwhile and has closed the program.
        if (mClosing) {
            goOn = false;
            break;
        }
    }
    mAskingBeforeQuit = false;
    return goOn;
}

void App::WaitForTextQuestion(WindowBase* window)
{
    // The window's own close is asking what the quit would ask: no second
    // copy goes on top. Kept text calls the quit off; text let go closes the
    // window, and the quit goes on once it has closed.
    mQuitWaitsOn = window;
    connect(
        window, &WindowBase::TextQuestionAnswered, this,
        [this](bool letGo) {
            mQuitWaitsOn = nullptr;
            if (letGo) {
                Quit(mExitCode);
            } else {
                WindowBase::QuitCalledOff();
            }
        },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

bool App::SavedOrLetGo(bool userQuit, bool windowsOpen)
{
    AppModules& modules = AppModules::Current();
    // The quit tells of a failed save itself, or lets it go; the notice's
    // promise of another try at the next change would not hold.
    SettingsSaveNotice::Withhold(true);
    for (;;) {
        // What the windows keep as they close goes into the save that asks,
        // not only into the last one, which nobody is asked about; each try
        // takes again what could not be kept before.
        if (windowsOpen) {
            for (WindowBase* window : WindowBase::WindowsFrontToBack()) {
                window->KeepStateForQuit();
            }
        }
        const QString failure = modules.PreferencesSave();
        if (failure.isEmpty()) {
            return true;
        }
        FailedSaveAnswer answer = FailedSaveAnswer::QuitWithoutSaving;
        if (userQuit) {
            mAskingBeforeQuit = true;
            answer = AskAboutFailedSave(failure);
            mAskingBeforeQuit = false;
            if (mClosing) {
                return false;
            }
        }
        switch (answer) {
        case FailedSaveAnswer::TryAgain:
            continue;
        case FailedSaveAnswer::QuitWithoutSaving:
            DebugLogging::LogDebugLine(
                QStringLiteral("Vantrel is quitting without its latest settings, which could not be saved."));
            return true;
        case FailedSaveAnswer::KeepRunning:
            SettingsSaveNotice::Withhold(false);
            return false;
        }
    }
}

void App::CompleteDiagnosticShutdown()
{
    if (!mQuitAfterDiagnostics) {
        return;
    }
    AppModules& modules = AppModules::Current();
    if (modules.DiagnosticsIsBusy() && mDiagnosticQuitDeadline > modules.Seconds()) {
        CallLater(kCompleteDiagnosticShutdown, kRetryMs);
        return;
    }
    if (modules.DiagnosticsIsBusy()) {
        DebugLogging::LogDebugLine(
            QStringLiteral("Vantrel is exiting after the sampling-tool cancellation grace period."));
        mAllowExitAfterDiagnosticGrace = true;
    }
    mQuitAfterDiagnostics = false;
    Quit(0);
}

void App::Event_Closing()
{
    if (App* app = App::Instance()) {
        app->PerformAlmostQuit();
    }
    AppModules::Current().GlobalPerformAlmostQuit();
}

void App::PerformAlmostQuit()
{
    AppModules& modules = AppModules::Current();
    modules.ResourceNotificationsShutdown();
    modules.MenuShortcutShutdown();
    CancelCallLater(QStringLiteral("ShowApplications"));
    CancelCallLater(QStringLiteral("ShowProcessWindow"));
    CancelCallLater(QStringLiteral("ShowWelcomeAtStartup"));
    CancelCallLater(kCompleteDiagnosticShutdown);
    modules.DiagnosticsShutdown();
    modules.FolderMenuShutdown();
    modules.ProcessCatalogShutdown();
    modules.ApplicationCatalogShutdown();
    modules.StatusMenuRemoveMenu();
}

bool App::Event_SecondLaunch()
{
    CallLater(QStringLiteral("ShowWelcomeAtStartup"), 1);
    return true;
}

bool App::Event_UnhandledException(const QString& kind, const QString& message)
{
    AppModules& modules = AppModules::Current();
    modules.HandleCrash(kind, message);
    modules.CrashExit(1);
    return true;
}
