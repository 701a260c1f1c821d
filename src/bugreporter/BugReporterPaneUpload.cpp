/*
 * Carries a report from the submit button to the server's answer. Submitting checks the e-mail
 * address and the network, shows the uploading page, copies the form's values into a
 * ThreadSystemReport and starts it. When that thread signals its end, SendReport posts the fields
 * it built through mSocket. One of the two sktReport handlers then clears IsReporting and shows
 * either the received page or the form again.
 */
#include "bugreporter/BugReporterPane.h"

#include "controls/PagePanel.h"
#include "controls/PushButton.h"
#include "controls/ValueCheckbox.h"
#include "controls/text/TextAreaUndo.h"
#include "controls/text/TextFieldUndo.h"
#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "core/HttpClient.h"
#include "core/PreferenceKeys.h"
#include "diagnostics/BugReportRules.h"
#include "diagnostics/ReportScrubber.h"
#include "diagnostics/ThreadSystemReport.h"
#include "foundation/GlobalLocalization.h"
#include "foundation/SystemQueries.h"
#include "foundation/TextValues.h"
#include "platform/SystemStatus.h"
#include "windows/messages/MsgBox.h"

#include <QPointer>

namespace {

const QString kNoEMailMessage = QStringLiteral(
    "Sorry, we cannot submit this report as you have not specified an e-mail address, and we need it to process "
    "this request.\n\nIf we cannot reproduce this issue from the details in the report, we may need to contact you "
    "for more information. Additionally, without specifying an e-mail address, we would not be able to contact you "
    "when this bug has been resolved.");
const QString kNoNetworkMessage = QStringLiteral(
    "Failed to submit report as no internet connection was found.\n\nPlease connect to the internet and try again.");
const QString kReportFailedHeader = QStringLiteral("Report failed to be submitted!\n\n");
// A report the server took means the crashed run has been reported.
const PreferenceKeys::BooleanKey kReportedCrashedLastRun{QStringLiteral("Global_CrashedLastRun")};

} // namespace

void BugReporterPane::btnSubmitReport_Pressed()
{
    // Trimmed, so an address of spaces counts as missing. This check and the network check come
    // before any state changes, so a refusal leaves the user on the form.
    if (txtEMail()->text().trimmed().isEmpty()) {
        MessageBoxes::MsgBox(kNoEMailMessage);
        return;
    }
    if (!Platform::Status().IsNetworkConnected()) {
        MessageBoxes::MsgBox(kNoNetworkMessage);
        return;
    }
    IsReporting = true;
    panMain()->setCurrentIndex(kUploadingPage);
    if (xSystemProfilerThread) {
        delete xSystemProfilerThread.data(); // a finished thread of an earlier try
    }
    auto* thread = new ThreadSystemReport(this);
    xSystemProfilerThread = thread;
    // ObtainProfile and Input must be set before Start, since the worker takes them from its own
    // members.
    thread->ObtainProfile = chkIncludeProfile()->Value();
    // Read now: from here on the form page is out of reach until the reply.
    thread->Input = CurrentReportInput();
    // What a thread of an earlier try posted before it was stopped still
    // arrives; only the current thread is heard.
    const QPointer<ThreadSystemReport> started = thread;
    // The guarded pointer turns null when its thread is deleted. Testing it first matters because
    // a deleted thread and a cleared xSystemProfilerThread would otherwise compare equal as two
    // nulls.
    const auto current = [this, started] { return started && started == xSystemProfilerThread; };
    // Queued delivery runs the handler in this pane's thread, where widgets may be touched, and
    // not in the worker's. It also means a signal can arrive after its thread was replaced, hence
    // the current() test.
    connect(
        thread, &WorkerThread::PausedForReason, this,
        [this, current] {
            if (current()) {
                xSystemProfilerThread_Paused();
            }
        },
        Qt::QueuedConnection);
    connect(
        thread, &WorkerThread::Ended, this,
        [this, current] {
            if (current()) {
                tmrThreadCheckFinished_Action();
            }
        },
        Qt::QueuedConnection);
    thread->Start();
}

void BugReporterPane::xSystemProfilerThread_Paused()
{
    ThreadSystemReport* thread = xSystemProfilerThread;
    // A pause already answered is ignored, so a repeated signal does not resume the thread twice.
    if (!thread || thread->PauseReasonFinished) {
        return;
    }
    if (thread->PauseReason == WorkerThread::kPauseReasonUpdate) {
        update();
    }
    // Set before Resume, so the worker already finds its pause marked as handled when it runs
    // again.
    thread->PauseReasonFinished = true;
    thread->Resume();
}

void BugReporterPane::tmrThreadCheckFinished_Action()
{
    SendReport();
}

// Reads widgets, so it belongs on the GUI thread; the worker gets the finished copy. Name and
// e-mail go in as typed, as trimming is applied only in the submit check.
BugReportRules::ReportInput BugReporterPane::CurrentReportInput() const
{
    BugReportRules::ReportInput input;
    input.AppVersion = BugReportRules::AppVersionText();
    input.SystemVersion = SystemQueries::GetSystemVersion(false);
    input.IncludeProfile = chkIncludeProfile()->Value();
    input.Name = txtName()->text();
    input.EMail = txtEMail()->text();
    input.Subject = txtNameOfFeature()->text();
    input.Message = txtReproducing()->Text();
    input.CrashLog = TheCrashLog;
    input.ReporterStyle = ReporterStyle;
    input.PreferencesFile = BugReportRules::PreferencesFilePath();
    return input;
}

void BugReporterPane::SendReport()
{
    // The thread built and scrubbed the fields.
    QVariantMap fields = xSystemProfilerThread ? xSystemProfilerThread->ReportFields : QVariantMap();
    // With no thread, or one that left no fields, the report is built here from the form as it
    // stands, so a report is still sent.
    if (fields.isEmpty()) {
        fields = BugReportRules::BuildReportFields(CurrentReportInput(), ReportScrubber::ForThisUser());
    }
    // The form data has to be in place before Post, which sends it.
    mSocket->SetFormData(fields);
    mSocket->Post(BugReportRules::ReportAddress(), HttpClient::kDefaultTimeoutSeconds);
}

void BugReporterPane::sktReport_ContentReceived(const QString& url, int httpStatus, const QString& content)
{
    Q_UNUSED(url);
    IsReporting = false;
    const QString text = TextValues::EnsureUTF8Encoding(content);
    if (!BugReportRules::IsUploadSuccess(httpStatus, text)) {
        // Switching back to the form before the message lets the user correct the report and
        // submit again.
        panMain()->setCurrentIndex(kFormPage);
        MessageBoxes::MsgBox(kReportFailedHeader + text);
        return;
    }
    SupportTicketLink = BugReportRules::TicketLinkFromReply(text);
    QString reason;
    const bool openable = BugReportRules::IsOpenableTicketLink(SupportTicketLink, reason);
    // An unusable link does not make the upload a failure: the received page still appears, with
    // only its view button disabled.
    if (!openable) {
        DebugLogging::LogDebugLine(reason);
    }
    btnViewReport()->setEnabled(openable);
    panMain()->setCurrentIndex(kReceivedPage);
    // Reached only after a successful upload, so a failed one leaves the stored flag as it was.
    CorePreferences::SetPrefsValue(kReportedCrashedLastRun, false);
}

// Handles a request that failed without a usable reply. A message of "timed out" is shown as the
// failure header followed by "Error: timed out".
void BugReporterPane::sktReport_Error(const QString& message)
{
    IsReporting = false;
    panMain()->setCurrentIndex(kFormPage);
    MessageBoxes::MsgBox(kReportFailedHeader + GlobalLocalization::Localize(QStringLiteral("Error: ^0"), message));
}
