/*
 * Winds the program down in a fixed order: folder access, windows, preferences, then the
 * one-instance claim. The claim is held until the preferences are saved, so a copy started
 * meanwhile is not the first while this one still writes.
 */
#include "app/QuitSequence.h"

#include "app/App.h"
#include "app/StartupSequence.h"
#include "core/CorePreferences.h"
#include "files/HomeFolder.h"
#include "windows/WindowBase.h"

#include <QPointer>

namespace QuitSequence {

void PerformAlmostQuit()
{
    HomeFolder::EndHomeFolderAccess();

    // Guarded: closing one window may delete others.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : WindowBase::ApplicationWindows()) {
        windows.append(window);
    }
    for (const QPointer<QWidget>& window : std::as_const(windows)) {
        if (!window) {
            continue;
        }
        if (auto* base = qobject_cast<WindowBase*>(window.data())) {
            base->close();
            // The guard is tested again because the first close may have deleted the window, and
            // base would then point at nothing.
            if (window && !base->ClosedForSure()) {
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

} // namespace QuitSequence
