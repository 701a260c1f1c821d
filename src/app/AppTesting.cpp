#include "app/AppTesting.h"

#include "app/App.h"

#include "windows/WindowBase.h"

#include <QTimer>

namespace AppTesting {

void Reset()
{
    App* app = App::Instance();
    if (!app) {
        return;
    }
    for (const QString& operation :
         {QStringLiteral("ShowWelcomeAtStartup"), QStringLiteral("CompleteDiagnosticShutdown"),
          QStringLiteral("ShowApplications"), QStringLiteral("ShowProcessWindow")}) {
        app->CancelCallLater(operation);
    }
    app->StopWatchingSystem();
    app->QuitWithoutSaving = false;
    app->setQuitOnLastWindowClosed(true);
    WindowBase::SetApplicationQuitting(false);
    app->mQuitAfterDiagnostics = false;
    app->mDiagnosticQuitDeadline = 0.0;
    app->mAllowExitAfterDiagnosticGrace = false;
    app->mQuitUnheld = false;
    app->mSessionEnding = false;
    app->mClosing = false;
    app->mExitCode = 0;
}

int RunPendingCalls()
{
    App* app = App::Instance();
    if (!app) {
        return 0;
    }
    QStringList due;
    for (auto it = app->mDeferredCalls.cbegin(); it != app->mDeferredCalls.cend(); ++it) {
        if (it.value()->isActive()) {
            due << it.key();
        }
    }
    for (const QString& operation : std::as_const(due)) {
        app->CancelCallLater(operation);
        app->RunDeferred(operation);
    }
    return int(due.size());
}

int PendingCallDelay(const QString& operation)
{
    const App* app = App::Instance();
    const QTimer* timer = app ? app->mDeferredCalls.value(operation) : nullptr;
    return timer && timer->isActive() ? timer->interval() : -1;
}

} // namespace AppTesting
