/*
 * Gives tests a hold on the application object's state and its delayed calls. Reset cancels those
 * calls and puts the quit and closing fields back, while the other two functions run the pending
 * calls at once or read a delay. They reach the object through App::Instance and change nothing
 * when there is none.
 */
#include "app/AppTesting.h"

#include "app/App.h"

#include "core/SettingsSaveNotice.h"
#include "foundation/DeferredCalls.h"
#include "windows/WindowBase.h"

namespace {

// Every operation App::RunDeferred knows.
QStringList Operations()
{
    // An operation missing from this list would be neither cancelled by Reset nor run by
    // RunPendingCalls.
    return {QStringLiteral("ShowWelcomeAtStartup"), QStringLiteral("CompleteDiagnosticShutdown"),
            QStringLiteral("ShowApplications"), QStringLiteral("ShowProcessWindow")};
}

} // namespace

namespace AppTesting {

void Reset()
{
    App* app = App::Instance();
    if (!app) {
        return;
    }
    for (const QString& operation : Operations()) {
        app->CancelCallLater(operation);
    }
    app->StopWatchingSystem();
    app->QuitWithoutSaving = false;
    // Start-up turns this off; true is Qt's own default.
    app->setQuitOnLastWindowClosed(true);
    WindowBase::SetApplicationQuitting(false);
    app->mQuitAfterDiagnostics = false;
    app->mDiagnosticQuitDeadline = 0.0;
    app->mAllowExitAfterDiagnosticGrace = false;
    app->mQuitUnheld = false;
    app->mAskingBeforeQuit = false;
    app->mQuitWaitsOn = nullptr;
    app->mSessionEnding = false;
    app->mClosing = false;
    app->mExitCode = 0;
    // A quit leaves the notice withheld once its save has succeeded or been let go.
    SettingsSaveNotice::Withhold(false);
}

int RunPendingCalls()
{
    App* app = App::Instance();
    if (!app) {
        return 0;
    }
    // Names are gathered before any call runs, so one that schedules itself again, as
    // CompleteDiagnosticShutdown can, waits for the next pass.
    QStringList due;
    for (const QString& operation : Operations()) {
        if (DeferredCalls::IsPending(DeferredCalls::OwnKey(app, operation))) {
            due << operation;
        }
    }
    for (const QString& operation : std::as_const(due)) {
        // Cancelled before it runs, so the old timer cannot repeat it and a delay the operation
        // sets anew survives.
        app->CancelCallLater(operation);
        app->RunDeferred(operation);
    }
    return int(due.size());
}

int PendingCallDelay(const QString& operation)
{
    const App* app = App::Instance();
    return app ? DeferredCalls::PendingDelay(DeferredCalls::OwnKey(app, operation)) : -1;
}

} // namespace AppTesting
