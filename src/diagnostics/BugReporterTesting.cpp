#include "diagnostics/BugReporterTesting.h"

#include "diagnostics/BugReporterState.h"

namespace {
BugReporter::ReportFormOpeners gOriginalOpeners;
bool gOpenersSaved = false;
} // namespace

namespace BugReporterTesting {

void Reset()
{
    BugReporter::Detail::gReserve.reset();
    BugReporter::Detail::gCrashHandled = false;
    if (gOpenersSaved) {
        BugReporter::Detail::FormOpeners() = gOriginalOpeners;
    }
}

bool HasReserve()
{
    return bool(BugReporter::Detail::gReserve);
}

void RecordFormOpeners(std::function<void(const QString& host, const QString& crashLog)> recorder)
{
    if (!gOpenersSaved) {
        gOriginalOpeners = BugReporter::Detail::FormOpeners();
        gOpenersSaved = true;
    }
    auto& openers = BugReporter::Detail::FormOpeners();
    openers.ShowCrashModal = [recorder](const QString& log) { recorder(QStringLiteral("crash"), log); };
    openers.ShowFloating = [recorder](const QString& log) { recorder(QStringLiteral("floating"), log); };
    openers.ShowInteractive = [recorder](const QString& log) { recorder(QStringLiteral("interactive"), log); };
}

} // namespace BugReporterTesting
