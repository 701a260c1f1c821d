/*
 * Opens the bug report form in one of three window types: each opener has a shared template build
 * the window and set up its form, then shows it, modally only for a crash happening now.
 */
#include "bugreporter/BugReporterWindows.h"

#include "bugreporter/BugReporterPane.h"
#include "bugreporter/BugReporterWindow.h"
#include "bugreporter/FloatingBugReporterWindow.h"
#include "bugreporter/InteractiveBugReporterWindow.h"

namespace {

// Works for a window type whose myBugReporter() gives the form inside it.
template <class Host>
Host* ConfiguredHost(const QString& crashLog, int style)
{
    auto* window = new Host();
    BugReporterPane* form = window->myBugReporter();
    // Log and mode go in before ConfigureControls, so that it can set the form up by them.
    form->TheCrashLog = crashLog;
    form->ReporterStyle = style;
    form->ConfigureControls();
    return window;
}

} // namespace

namespace BugReporterWindows {

WindowBase* ShowInteractive(const QString& crashLog)
{
    auto* window = ConfiguredHost<InteractiveBugReporterWindow>(crashLog, BugReporterPane::kContactSupport);
    window->Show(QString(), false);
    return window;
}

void ShowInteractiveBugReporter()
{
    ShowInteractive(QString());
}

WindowBase* ShowFloating(const QString& crashLog)
{
    auto* window = ConfiguredHost<FloatingBugReporterWindow>(crashLog, BugReporterPane::kLastRun);
    window->Show(QString(), false);
    return window;
}

void ShowCrashModal(const QString& crashLog)
{
    auto* window = ConfiguredHost<BugReporterWindow>(crashLog, BugReporterPane::kCrashNow);
    window->ShowModal();
}

} // namespace BugReporterWindows
