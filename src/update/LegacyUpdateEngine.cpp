#include "update/LegacyUpdateEngine.h"

#include "controls/PlainTextLabel.h"
#include "controls/ValueCheckbox.h"
#include "controls/html/HtmlViewer.h"
#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "files/XMLData.h"
#include "foundation/GlobalLocalization.h"
#include "foundation/SystemQueries.h"
#include "platform/ProductIdentity.h"
#include "update/ProductWeb.h"
#include "update/UpdateAvailableWindow.h"
#include "update/UpdateReleaseNotesPage.h"
#include "windows/WindowBase.h"
#include "windows/messages/MsgBox.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace {

const QString kCheckRunHeader = QStringLiteral("Software Update check has been run.");

// How much of a page the debug log keeps.
constexpr qsizetype kLoggedPageCharacters = 4096;

// The start of a page, for the debug log.
QString PageExcerpt(const QString& page)
{
    if (page.size() <= kLoggedPageCharacters) {
        return page;
    }
    qsizetype cut = kLoggedPageCharacters;
    if (page.at(cut - 1).isHighSurrogate()) {
        --cut;
    }
    return page.left(cut) + QStringLiteral("… (%1 more characters not shown)").arg(page.size() - cut);
}

} // namespace

LegacyUpdateEngine::LegacyUpdateEngine(QObject* parent)
    : HttpClient(parent)
{
}

QString LegacyUpdateEngine::RunningVersion()
{
    static const QRegularExpression numbers(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch match = numbers.match(QCoreApplication::applicationVersion());
    QStringList fields;
    for (int i = 1; i <= 3; ++i) {
        const QString field = match.captured(i);
        fields << (field.isEmpty() ? QStringLiteral("0") : QString::number(field.toLongLong()));
    }
    return fields.join(QLatin1Char('.'));
}

QString LegacyUpdateEngine::ReleaseNotesPage(const QString& releaseNotes)
{
    return UpdateReleaseNotesPage::Build(releaseNotes);
}

void LegacyUpdateEngine::Tell(const QString& outcome) const
{
    if (showAllNotices) {
        MessageBoxes::MsgBox(kCheckRunHeader + QStringLiteral("\n\n") + outcome, false, true, false, nullptr);
    }
}

void LegacyUpdateEngine::ReceivingProgressed(qint64 bytesReceived, qint64 totalBytes, const QByteArray&)
{
    if (totalBytes <= 0) {
        ProductWeb::SoftwareUpdateProgress(0, 0, true, QStringLiteral("Checking…"));
        return;
    }
    // The count already holds the new chunk.
    const int percent = static_cast<int>(std::floor(double(bytesReceived) / double(totalBytes) * 100.0));
    ProductWeb::SoftwareUpdateProgress(qBound(0, percent, 100), 100, true, QStringLiteral("Checking…"));
}

void LegacyUpdateEngine::ContentReceived(const QString&, int, const QString& content)
{
    const QDateTime handled = QDateTime::currentDateTime();
    const QString outcome = ParsePage(content);
    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateLastMsg, outcome);
    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateLastCheck, handled);
    ProductWeb::SoftwareUpdateProgress(0, 0, false, QString());
}

QString LegacyUpdateEngine::FailureSentence(const ErrorInfo& error)
{
    // The request's error numbers are those of Qt's network replies, and
    // EFBIG for an answer over the cap.
    const qint64 number = error.ErrorNumber;
    QString what;
    if (number == kTimeoutErrorNumber) {
        what = QStringLiteral("the update server did not answer in time");
    } else if (number == kTooLargeErrorNumber) {
        what = QStringLiteral("the update server's answer was too large");
    } else if (number == 6) {
        what = QStringLiteral("the update server's identity could not be verified");
    } else if (number >= 101 && number <= 199) {
        what = QStringLiteral("the proxy server could not be used");
    } else if (number >= 201 && number <= 499) {
        what = QStringLiteral("the update server refused the request");
    } else if (number != 5) {
        // Refused, not found, closed, no network: nothing reached it.
        what = QStringLiteral("Vantrel could not reach the update server");
    }
    return what.isEmpty() ? QStringLiteral("The check for updates did not finish.")
                          : QStringLiteral("The check for updates failed: ") + what + QStringLiteral(".");
}

void LegacyUpdateEngine::Error(const ErrorInfo& error)
{
    const QString outcome = QStringLiteral("Error: ") + error.Message;
    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateLastMsg, outcome);
    ProductWeb::SoftwareUpdateProgress(0, 0, false, QString());
    // A check the user asked for says what failed, with the host's words as
    // the detail; a silent one only records it.
    if (showAllNotices) {
        MessageBoxes::MsgBox(FailureSentence(error) + QStringLiteral("\n\n") + error.Message, false, true, false,
                             nullptr);
    }
}

QString LegacyUpdateEngine::ParsePage(const QString& page)
{
    // The parser's own message is for the debug log: an asked check tells
    // only the outcome below.
    const XMLData feed = XMLData::CreateFromString(page);
    if (!feed.Exists()) {
        const QString outcome = QStringLiteral("Software Update XML could not be parsed.");
        Tell(outcome);
        DebugLogging::LogDebugLine(QStringLiteral("Failed to parse update feed. Result returned was invalid."));
        DebugLogging::LogDebugLine(PageExcerpt(page));
        return outcome;
    }
    const XMLData product(feed.GetNode(ProductIdentity::Name().toLower()));
    if (!product.Exists()) {
        const QString outcome = QStringLiteral("Software not found in Software Update XML feed.");
        Tell(outcome);
        return outcome;
    }
    const QString version = product.GetRawString(QStringLiteral("version"), QString());
    switch (SystemQueries::CompareVersions(version, RunningVersion())) {
    case 0: {
        const QString outcome = QStringLiteral("No new software updates were available.");
        Tell(outcome);
        return outcome;
    }
    case -1: {
        const QString outcome = QStringLiteral("This copy is newer than posted on our site!");
        Tell(outcome);
        return outcome;
    }
    default:
        return OfferUpdate(version, product);
    }
}

QString LegacyUpdateEngine::OfferUpdate(const QString& version, const XMLData& product)
{
    const QString outcome = GlobalLocalization::Localize(QStringLiteral("An update to version ^0 is available."),
                                                         version);
    const QString ignored = CorePreferences::GetPrefsStrValue(PreferenceKeys::SoftwareUpdateIgnoreVersion);
    if (!showAllNotices && version == ignored) {
        return outcome;
    }
    QList<UpdateAvailableWindow*> others;
    for (QWidget* window : WindowBase::ApplicationWindows()) {
        if (auto* offer = qobject_cast<UpdateAvailableWindow*>(window)) {
            if (offer->foundVersion == version) {
                return outcome;
            }
            others.append(offer);
        }
    }
    for (UpdateAvailableWindow* offer : others) {
        offer->close();
    }

    auto* window = new UpdateAvailableWindow();
    window->lblWhatsNew()->setText(GlobalLocalization::Localize(QStringLiteral("What's new in version ^0:"), version));
    window->DownloadURL = product.GetRawString(QStringLiteral("macpath"), QString());
    window->foundVersion = version;
    window->lblRequirements()->setText(product.GetRawString(QStringLiteral("requirements_mac"), QString()));
    window->RequiredSystemVersion = product.GetRawString(QStringLiteral("requirements_mac_sysvers"), QString());
    const bool saved = window->assigning_values;
    window->assigning_values = true;
    if (ignored == version) {
        window->chkDoNotRemind()->SetValue(true);
    }
    window->assigning_values = saved;
    if (window->htmlReleaseNotes()->IsAvailable()) {
        window->htmlReleaseNotes()->LoadOutsidePage(product.GetRawString(QStringLiteral("releasenotes"), QString()),
                                                    &LegacyUpdateEngine::ReleaseNotesPage);
    }
    window->Show(QString(), false);
    return outcome;
}
