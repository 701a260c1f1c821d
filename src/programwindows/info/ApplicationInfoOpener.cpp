/*
 * Reuses the Info window that is already open, or creates one, and points it at the given entry.
 * The window is configured before it is shown in both cases: a new one only stores its subject at
 * that point and fills its controls when it opens.
 */
#include "programwindows/info/ApplicationInfoOpener.h"

#include "catalog/ApplicationEntry.h"
#include "core/Startup.h"
#include "processes/ProcessEntry.h"
#include "programwindows/info/ApplicationInfoWindow.h"
#include "windows/WindowHelpers.h"

namespace {

ApplicationInfoWindow* OpenInfoWindow()
{
    const QList<QWidget*> windows = WindowBase::ApplicationWindows();
    for (QWidget* widget : windows) {
        auto* window = qobject_cast<ApplicationInfoWindow*>(widget);
        // A window that has closed may still be listed, and one that is closing ignores Configure,
        // so it must not be reused.
        if (window && !window->ClosedForSure()) {
            return window;
        }
    }
    return nullptr;
}

// The open window again, restored if it was minimised, in front and active.
void ShowInfoAgain(ApplicationInfoWindow* window)
{
    if (window->isMinimized()) {
        // Clears only the minimised bit, so a maximised window comes back maximised.
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    // The typed null picks the overload of Show that takes a widget.
    window->Show(static_cast<QWidget*>(nullptr));
    window->raise();
    window->activateWindow();
}

} // namespace

namespace ApplicationInfoOpener {

void ShowApplicationInfo(const std::shared_ptr<ApplicationEntry>& entry)
{
    if (!Startup::ApplicationStartupHandled()) {
        return;
    }
    // The same kinds of entry that Configure ignores. Without this test a new window would open
    // with no subject.
    if (!entry || entry->IsSeparator || entry->IsFolder || entry->IsFile) {
        return;
    }
    WindowHelpers::ActivateApplication();
    if (ApplicationInfoWindow* window = OpenInfoWindow()) {
        window->Configure(entry->Copy());
        ShowInfoAgain(window);
        return;
    }
    auto* window = new ApplicationInfoWindow();
    window->Configure(entry->Copy());
    window->Show(QString(), false);
}

void ShowProcessInfo(const std::shared_ptr<ProcessEntry>& entry)
{
    if (!Startup::ApplicationStartupHandled() || !entry) {
        return;
    }
    WindowHelpers::ActivateApplication();
    if (ApplicationInfoWindow* window = OpenInfoWindow()) {
        window->ConfigureProcess(entry->Copy());
        ShowInfoAgain(window);
        return;
    }
    auto* window = new ApplicationInfoWindow();
    window->ConfigureProcess(entry->Copy());
    window->Show(QString(), false);
}

} // namespace ApplicationInfoOpener
