#include "bugreporter/BugReporterWindows.h"

#include "bugreporter/ccBugReporter.h"
#include "bugreporter/wndBugReporter.h"
#include "bugreporter/wndBugReporterFloating.h"
#include "bugreporter/wndBugReporterInteractive.h"

namespace {

template <class Host>
Host* ConfiguredHost(const QString& crashLog, int style)
{
    auto* window = new Host();
    ccBugReporter* form = window->myBugReporter();
    form->TheCrashLog = crashLog;
    form->ReporterStyle = style;
    form->ConfigureControls();
    return window;
}

} // namespace

namespace BugReporterWindows {

WindowBVK* ShowInteractive(const QString& crashLog)
{
    auto* window = ConfiguredHost<wndBugReporterInteractive>(crashLog, ccBugReporter::kContactSupport);
    window->Show(QString(), false);
    return window;
}

WindowBVK* ShowFloating(const QString& crashLog)
{
    auto* window = ConfiguredHost<wndBugReporterFloating>(crashLog, ccBugReporter::kLastRun);
    window->Show(QString(), false);
    return window;
}

void ShowCrashModal(const QString& crashLog)
{
    auto* window = ConfiguredHost<wndBugReporter>(crashLog, ccBugReporter::kCrashNow);
    window->ShowModal();
}

} // namespace BugReporterWindows
