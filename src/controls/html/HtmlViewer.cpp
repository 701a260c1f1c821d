#include "controls/html/HtmlViewer.h"

#include "controls/html/HtmlNewWindowLinks.h"
#include "controls/html/HtmlPageDocument.h"

#include "core/DebugLog.h"
#include "core/UserMessage.h"
#include "files/FileItemNames.h"
#include "files/FileItemPaths.h"
#include "files/FileItemSave.h"
#include "platform/DesktopActions.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextDocument>

namespace {

// Without a message service (a test without windows) the sentence is logged.
void Tell(const QString& text)
{
    if (UserMessage::IsInstalled()) {
        UserMessage::Show(text);
    } else {
        DebugLogging::LogDebugLine(text);
    }
}

// The viewer's own document, which loads nothing it refers to.
class PageDocument : public HtmlPageDocument {
public:
    using HtmlPageDocument::HtmlPageDocument;
};

} // namespace

HtmlViewer::HtmlViewer(QWidget* parent)
    : QTextBrowser(parent)
{
    setDocument(new PageDocument(this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HtmlViewer::OpenLink);
}

HtmlViewer::~HtmlViewer()
{
    CancelPage();
    for (qsizetype i = mTempPages.size() - 1; i >= 0; --i) {
        const QFileInfo& page = mTempPages.at(i);
        if (!QFileInfo::exists(page.filePath())) {
            continue;
        }
        if (!QFile::remove(page.filePath())) {
            DebugLogging::LogDebugLine(QStringLiteral("Failed to delete temporary HTML file at: ")
                                       + FileItems::ItemPath(page, false));
        }
    }
    mTempPages.clear();
}

QFileInfo HtmlViewer::NewTemporaryPage()
{
    // Made exclusively and for the user alone, and recorded at once, so the
    // file goes with the viewer whatever happens next.
    const QFileInfo page = FileItems::GetTempFolderItem(true, QStringLiteral(".html"));
    if (page.filePath().isEmpty()) {
        Tell(QStringLiteral("Could not load the page because a temporary file could not be made in "
                            "your temporary folder.\n\nPlease ensure you have permission to write there."));
        return {};
    }
    mTempPages.append(page);
    return page;
}

void HtmlViewer::LoadTemporaryPage(const QString& html)
{
    CancelPage();
    const QFileInfo page = NewTemporaryPage();
    if (page.filePath().isEmpty()) {
        return;
    }
    if (!FileItems::SaveInfoToFile(page, html, true, false)) {
        return;
    }
    if (!QFileInfo::exists(page.filePath())) {
        Tell(QStringLiteral("Failed to find temporary HTML page after it was written to the disk.\n\nThe temporary "
                            "file may have been deleted before it could be read, or you may have not had permission "
                            "to create this file in the computer's temporary folder."));
        return;
    }
    LoadURL(QUrl::fromLocalFile(page.absoluteFilePath()));
}

void HtmlViewer::LoadURL(const QUrl& url)
{
    CancelPage();
    mPage = url;
    setSource(url, QTextDocument::HtmlResource);
}

QVariant HtmlViewer::loadResource(int type, const QUrl& name)
{
    // The page itself, read from its file or the program's resources;
    // anything it refers to stays out.
    const bool local = name.isLocalFile() || name.scheme() == QLatin1String("qrc");
    if (type != QTextDocument::HtmlResource || !local || name != mPage) {
        return {};
    }
    const QVariant page = QTextBrowser::loadResource(type, name);
    if (!mNewWindow || page.userType() != QMetaType::QByteArray) {
        return page;
    }
    // Read as Qt reads a page, by its own charset, else as UTF-8.
    const QByteArray bytes = page.toByteArray();
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid()) {
        decoder = QStringDecoder(QStringDecoder::Utf8);
    }
    return HtmlNewWindowLinks::Mark(decoder(bytes));
}

void HtmlViewer::OpenLink(const QUrl& link)
{
    const std::optional<QUrl> requested = HtmlNewWindowLinks::RequestedWindow(link);
    if (!requested) {
        FollowLink(link);
        return;
    }
    const QUrl address = requested->isEmpty() ? QUrl() : source().resolved(*requested);
    if (HtmlViewer* viewer = mNewWindow ? mNewWindow(this, address) : nullptr) {
        viewer->FollowLink(address);
    }
}

void HtmlViewer::FollowLink(const QUrl& link)
{
    // Pages may come from outside; only an encrypted address leaves the viewer.
    if (link.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        Platform::Desktop().OpenWebPage(link);
    }
}
