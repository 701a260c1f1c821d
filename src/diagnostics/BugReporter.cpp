#include "diagnostics/BugReporter.h"

#include "core/DebugLog.h"
#include "diagnostics/BugReporterState.h"

#include <memory>

namespace {

constexpr size_t kReserveBytes = 1048576;

} // namespace

namespace BugReporter::Detail {

std::unique_ptr<char[]> gReserve;
bool gCrashHandled = false;

} // namespace BugReporter::Detail

namespace BugReporter {

using namespace Detail;

void Initialize()
{
    if (!gReserve) {
        gReserve = std::make_unique<char[]>(kReserveBytes);
    }
}

bool HasReserve()
{
    return bool(gReserve);
}

void CrashLogCheck() {}

void HandleCrash(const QString& kind, const QString& message, const QFileInfo& attachedFile, const QString& extraText)
{
    if (gCrashHandled) {
        return;
    }
    gCrashHandled = true;
    gReserve.reset();
    QString line = QStringLiteral("Vantrel crashed: ") + kind + QStringLiteral(": ") + message;
    if (!attachedFile.filePath().isEmpty()) {
        line += QStringLiteral("; file: ") + attachedFile.filePath();
    }
    if (!extraText.isEmpty()) {
        line += QStringLiteral("; ") + extraText;
    }
    CoreBasicUI::DebugLogBVK(line);
}

void ShowInteractiveBugReporter() {}

} // namespace BugReporter
