/*
 * Runs the slow part of a submission on the worker thread: it obtains the system profile if asked,
 * then builds the form fields, checking for a stop request before each step.
 */
#include "diagnostics/ThreadSystemReport.h"

#include "diagnostics/ReportScrubber.h"
#include "diagnostics/SystemReport.h"
#include "platform/DebugLogSink.h"

#include <exception>

ThreadSystemReport::~ThreadSystemReport()
{
    StopAndWait();
}

void ThreadSystemReport::Run()
{
    RequestGUIUpdate(true);
    if (IsStopRequested()) {
        return;
    }
    if (ObtainProfile) {
        try {
            // Only the text is taken; a journal error was already logged while the report was
            // built.
            SystemProfileResult = ProfileSource ? ProfileSource() : BugReporter::GetSystemProfile(true, true).Value;
        } catch (const std::exception& error) {
            // The report then goes out without the system information.
            SystemProfileResult.clear();
            Platform::WriteDebugLog(QStringLiteral("The system report could not be built: ")
                                    + QString::fromUtf8(error.what()));
        }
    }
    if (IsStopRequested()) {
        return;
    }
    // After a failed build IncludeProfile is still true, with an empty SystemProfile.
    Input.IncludeProfile = ObtainProfile;
    Input.SystemProfile = SystemProfileResult;
    ReportFields = BugReportRules::BuildReportFields(Input, ReportScrubber::ForThisUser());
}
