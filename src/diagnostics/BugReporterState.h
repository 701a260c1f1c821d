#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace BugReporter::Detail {
// Given back first when a crash is handled, so the handler has memory to work with.
extern std::unique_ptr<char[]> gReserve;
// Only the first crash of a run is recorded.
extern bool gCrashHandled;

// The report form's host windows, each opened with a crash log.
struct ReportFormOpeners {
    std::function<void(const QString&)> ShowCrashModal;  // crash mode, modal
    std::function<void(const QString&)> ShowFloating;    // last-run mode
    std::function<void(const QString&)> ShowInteractive; // contact mode
};
ReportFormOpeners& FormOpeners();
} // namespace BugReporter::Detail
