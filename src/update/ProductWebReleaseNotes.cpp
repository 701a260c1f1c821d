/*
 * Looks up the version history page and shows it in a window of its own. A missing page ends in a
 * message before a window is touched; otherwise an open history window is shown again, and a new
 * one is built and loaded when there is none.
 */
#include "update/ProductWeb.h"

#include "controls/html/HtmlViewer.h"
#include "files/FileItemNames.h"
#include "foundation/ProjectPictures.h"
#include "platform/ProductIdentity.h"
#include "update/VersionHistoryWindow.h"
#include "windows/WindowBase.h"
#include "windows/messages/MsgBox.h"

#include <QUrl>

namespace {

// The page's address: a file of the program's resources or one on disk.
QUrl VersionHistoryAddress(const QFileInfo& page)
{
    const QString path = page.filePath();
    if (path.startsWith(QLatin1String(":/"))) {
        // ":/a.html" becomes "qrc:/a.html", the address form of a resource path.
        return QUrl(QStringLiteral("qrc") + path);
    }
    return QUrl::fromLocalFile(page.absoluteFilePath());
}

} // namespace

namespace ProductWeb {

void ShowReleaseNotes()
{
    ProjectPictures::InitResources();
    const QFileInfo page = FileItems::GetLocalSupportFile(false, false, {QStringLiteral("versionhistory.html")});
    if (page.filePath().isEmpty() || !page.exists()) {
        MessageBoxes::MsgBox(QStringLiteral("Failed to locate the version history for this product.\n\nPlease "
                                            "redownload and install this application. If the problem persists, "
                                            "please contact ")
                                 + ProductIdentity::Maker() + QStringLiteral("."),
                             false, true, false, nullptr);
        return;
    }
    const QList<QWidget*> windows = WindowBase::ApplicationWindows();
    for (QWidget* window : windows) {
        // A window that reports itself closed for sure is passed over, and the search goes on.
        if (auto* history = qobject_cast<VersionHistoryWindow*>(window); history && !history->ClosedForSure()) {
            history->Show(static_cast<QWidget*>(nullptr));
            return;
        }
    }
    auto* history = new VersionHistoryWindow();
    // A reused window skips this step and keeps the page it already has.
    history->htmlMessage()->LoadURL(VersionHistoryAddress(page));
    history->Show(QString(), false);
}

} // namespace ProductWeb
