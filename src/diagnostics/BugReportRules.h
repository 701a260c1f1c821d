#pragma once

#include <QString>
#include <QVariantMap>

class ReportScrubber;

// The rules of a bug-report upload that hold whatever window sends it: what
// goes into the form, what counts as the server's acknowledgement and which
// link of its reply may be opened.
namespace BugReportRules {

// What the user and the program put into one report.
struct ReportInput {
    QString Name;
    QString EMail;
    QString Subject;
    QString Message;
    QString CrashLog;
    int ReporterStyle = 0;
    // "Attach anonymous system information": without it neither the system
    // report nor the preferences' settings leave the machine.
    bool IncludeProfile = false;
    QString SystemProfile;
    QString AppVersion;
    QString SystemVersion;
    // The program's preferences file; its settings are sent only with
    // IncludeProfile, without data values and scrubbed like every text.
    QString PreferencesFile;
};

inline constexpr const char* kNoMessageText = "No information from the user provided.";
inline constexpr int kBase64LineLength = 76;

// The form fields of the upload. The system report, the crash log and the
// preferences pass through the scrubber; what the user typed goes as typed.
QVariantMap BuildReportFields(const ReportInput& input, const ReportScrubber& scrubber);

// The program's version text, as the report names it.
QString AppVersionText();

// The address the report is posted to.
QString ReportAddress();

// The program's own preferences file.
QString PreferencesFilePath();

// The server took the report: a 2xx status and a body whose trimmed text
// begins with "success" (any case). "unsuccessful" or an error status never
// counts.
bool IsUploadSuccess(int httpStatus, const QString& body);

// The text after the first "success" of the reply, up to the next one,
// trimmed.
QString TicketLinkFromReply(const QString& body);

// Only an absolute https address is handed to the browser; otherwise the
// reason, for the debug log.
bool IsOpenableTicketLink(const QString& link, QString& reason);

} // namespace BugReportRules
