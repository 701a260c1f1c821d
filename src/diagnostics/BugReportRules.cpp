/*
 * Builds the form of a bug report, names the address it goes to and judges the server's reply.
 * BuildReportFields fills the text fields first and adds the preferences last, so each early
 * return still yields a usable form. Once the reply is in, IsUploadSuccess looks at status and
 * body, TicketLinkFromReply cuts the link out of the body, and IsOpenableTicketLink decides
 * whether that text may be opened.
 */
#include "diagnostics/BugReportRules.h"

#include "core/MakerWebSite.h"
#include "diagnostics/ReportScrubber.h"
#include "diagnostics/SystemReport.h"
#include "files/FileItemEncoding.h"
#include "platform/ProductIdentity.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Lines are joined by line feeds, with none at the end: 60 bytes encode to 80 characters, which
// gives one line of 76 and one of 4.
QString WrappedBase64(const QByteArray& bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QString wrapped;
    wrapped.reserve(encoded.size() + encoded.size() / BugReportRules::kBase64LineLength + 1);
    for (qsizetype at = 0; at < encoded.size(); at += BugReportRules::kBase64LineLength) {
        if (at > 0) {
            wrapped += QLatin1Char('\n');
        }
        wrapped += QString::fromLatin1(encoded.mid(at, BugReportRules::kBase64LineLength));
    }
    return wrapped;
}

const QRegularExpression& SuccessWord()
{
    static const QRegularExpression word(QStringLiteral("success"), QRegularExpression::CaseInsensitiveOption);
    return word;
}

} // namespace

namespace BugReportRules {

QVariantMap BuildReportFields(const ReportInput& input, const ReportScrubber& scrubber)
{
    QVariantMap fields;
    fields.insert(QStringLiteral("reporttype"), QStringLiteral("bugreport"));
    fields.insert(QStringLiteral("appname"), ProductIdentity::Name());
    fields.insert(QStringLiteral("appversion"), input.AppVersion);
    fields.insert(QStringLiteral("sysversion"), input.SystemVersion);
    // The key is in the form either way; without the profile its value is empty.
    fields.insert(QStringLiteral("systemprofile"),
                  input.IncludeProfile ? scrubber.Scrub(input.SystemProfile) : QString());
    fields.insert(QStringLiteral("name"), input.Name);
    fields.insert(QStringLiteral("email"), input.EMail);
    fields.insert(QStringLiteral("subject"), input.Subject);
    // Only an empty message is replaced; one made of spaces goes as typed.
    fields.insert(QStringLiteral("message"),
                  input.Message.isEmpty() ? QString::fromLatin1(kNoMessageText) : input.Message);
    // The call stack names the program's path, which may lie in the home folder.
    fields.insert(QStringLiteral("crashlog"), scrubber.Scrub(input.CrashLog));
    fields.insert(QStringLiteral("contact_us_style"),
                  input.ReporterStyle == 0 ? QStringLiteral("y") : QStringLiteral("n"));

    // From here on, each early return leaves out both filedata and filename, so the form never
    // names a file without its contents.
    if (!input.IncludeProfile || input.PreferencesFile.isEmpty()) {
        return fields;
    }
    const QFileInfo file(input.PreferencesFile);
    if (!file.exists() || !file.isReadable()) {
        return fields;
    }
    EncodedText contents;
    if (!FileItems::ReadContentsDecoded(file, contents, std::nullopt, false, false, false, false)) {
        return fields;
    }
    // Settings only: paths shortened, names replaced, bookmarks dropped. A
    // file that is no property list could hold anything and stays home.
    const std::optional<QByteArray> settings = scrubber.ScrubPropertyList(contents.Bytes);
    if (!settings) {
        return fields;
    }
    fields.insert(QStringLiteral("filedata"), WrappedBase64(*settings));
    // The name alone, so the folder path stays out of the form.
    fields.insert(QStringLiteral("filename"), file.fileName());
    return fields;
}

QString AppVersionText()
{
    const QString version = BugReporter::GetReportAppFacts().VersionText;
    return version.isEmpty() ? QCoreApplication::applicationVersion() : version;
}

QString ReportAddress()
{
    return MakerWebSite::Address(QStringLiteral("/postback/bugreporter.php"));
}

QString PreferencesFilePath()
{
    // The generic location is shared by all programs rather than set aside for one, so the bundle
    // identifier in the file name is what tells this file apart.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
           + ProductIdentity::BundleIdentifier() + QStringLiteral(".plist");
}

bool IsUploadSuccess(int httpStatus, const QString& body)
{
    if (httpStatus < 200 || httpStatus > 299) {
        return false;
    }
    // Only the start of the body counts: " SUCCESS abc" passes, "no success" does not.
    return body.trimmed().startsWith(QLatin1String("success"), Qt::CaseInsensitive);
}

QString TicketLinkFromReply(const QString& body)
{
    const QRegularExpressionMatch first = SuccessWord().match(body);
    if (!first.hasMatch()) {
        // The empty text makes IsOpenableTicketLink answer that no link was sent.
        return {};
    }
    const qsizetype start = first.capturedEnd();
    const QRegularExpressionMatch second = SuccessWord().match(body, start);
    // "success LINK success" yields LINK; in "success LINK" there is no second match, so the cut
    // runs to the end of the body and yields LINK as well.
    const qsizetype end = second.hasMatch() ? second.capturedStart() : body.size();
    return body.mid(start, end - start).trimmed();
}

bool IsOpenableTicketLink(const QString& link, QString& reason)
{
    if (link.isEmpty()) {
        reason = QStringLiteral("The report server sent no link to the report.");
        return false;
    }
    // Strict mode rejects malformed text instead of repairing it. A relative link such as
    // "/ticket/5" parses, but has no scheme and is refused below.
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0
        || url.host().isEmpty()) {
        reason = QStringLiteral("The report server's link is not an https address and will not be opened: ") + link;
        return false;
    }
    return true;
}

} // namespace BugReportRules
