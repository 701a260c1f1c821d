#include "foundation/GlobalMethodsQuit.h"

#include "app/App.h"
#include "core/CorePreferences.h"
#include "core/Startup.h"
#include "foundation/GlobalMethodsHome.h"
#include "foundation/ThreadBVK.h"
#include "windows/WindowBVK.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace GlobalMethods {

void PerformAlmostQuit()
{
    EndHomeFolderAccess();

    // Guarded: closing one window may delete others.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : WindowBVK::ApplicationWindows()) {
        windows.append(window);
    }
    for (const QPointer<QWidget>& window : std::as_const(windows)) {
        if (!window) {
            continue;
        }
        if (auto* base = qobject_cast<WindowBVK*>(window.data())) {
            base->close();
            if (window && !base->ClosedForSureBVK()) {
                base->setWindowModified(false);
                base->close();
            }
        } else {
            window->close();
        }
    }

    const App* app = App::Instance();
    if (!app || !app->QuitWithoutSaving) {
        CorePreferences::Save();
    }
    Startup::SingleInstanceCloseMutex();
}

void ForceQuit()
{
    // Queued, so a request made before the event loop runs is not lost.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

void HideDockIcon()
{
}

void KillExternalBVK(ThreadBVK& thread)
{
    switch (thread.ThreadState()) {
    case ThreadBVK::States::Running:
        thread.Stop();
        break;
    case ThreadBVK::States::Paused:
    case ThreadBVK::States::Sleeping:
        thread.Resume();
        thread.Stop();
        break;
    case ThreadBVK::States::Waiting:
    case ThreadBVK::States::NotRunning:
        break;
    }
}

} // namespace GlobalMethods
