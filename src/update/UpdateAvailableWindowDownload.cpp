/*
 * Hands an https address to the user's browser and reports the outcome in the status line and a
 * message box; nothing is fetched here. btnDownload_Pressed calls BeginDownload with an address
 * that is not empty, and Closing calls CancelDownload to reset the button and the line. Both refit
 * the line after changing its text, as its size is worked out from the text.
 */
#include "update/UpdateAvailableWindow.h"

#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "core/DebugLog.h"
#include "platform/DesktopActions.h"
#include "platform/ProductIdentity.h"
#include "windows/messages/MsgBox.h"

#include <QUrl>

namespace {

void TellOfDownload(const QString& text)
{
    MessageBoxes::MsgBox(text, false, true, false, nullptr);
}

} // namespace

void UpdateAvailableWindow::BeginDownload(const QString& address)
{
    const QString trimmed = address.trimmed();
    // Only https goes to the browser; an address is never rewritten to it.
    if (trimmed.left(8).toLower() != QLatin1String("https://")) {
        TellOfDownload(QStringLiteral("The update download address is unavailable. Please download the latest "
                                      "version from our website. The app will stay open."));
        return;
    }
    // The feed's system requirement names a macOS version, which says
    // nothing about this system: there is nothing to ask.
    ShowUpdateReleaseNotes();
    PlaceDownloadButton(true);
    PlainTextLabel* status = lblDownloadProgress();
    status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    status->setText(QStringLiteral("Complete the download in your browser."));
    FitStatusLine();
    status->show();

    // With StrictMode a malformed address gives an invalid QUrl instead of a corrected one.
    if (!Platform::Desktop().OpenWebPage(QUrl(trimmed, QUrl::StrictMode))) {
        DebugLogging::LogDebugLine(
            QStringLiteral("Could not open the update download in the browser: the desktop refused to open it."));
        // The status line says what happened rather than promising a download.
        status->setText(QStringLiteral("The download could not be opened in your browser."));
        FitStatusLine();
        TellOfDownload(QStringLiteral("The update download could not be opened. Download the latest version from "
                                      "our website. The app will stay open."));
        return;
    }
    TellOfDownload(QStringLiteral("Your web browser will download the update.\n\n"
                                  "When it finishes, install it the way you installed ")
                   + ProductIdentity::Name() + QStringLiteral(": open a package with your software installer, or quit ")
                   + ProductIdentity::Name()
                   + QStringLiteral(" and unpack an archive (.tar.gz) in place of your current copy. Then start the "
                                    "new version."));
}

void UpdateAvailableWindow::CancelDownload(const QString& message)
{
    // This already fits the line, but to the old text, so the call at the end is still needed. An
    // empty message leaves the line blank without hiding it.
    PlaceDownloadButton(false);
    PlainTextLabel* status = lblDownloadProgress();
    status->setText(message);
    status->setAlignment(Qt::AlignRight | Qt::AlignTop);
    FitStatusLine();
}
