#include "update/WebNotices.h"

#include "controls/html/HtmlViewer.h"
#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "core/DebugMenuSetting.h"
#include "files/XMLData.h"
#include "foundation/TextValues.h"
#include "update/OutsideHtml.h"
#include "update/WebNoticeWindow.h"
#include "windows/WindowBase.h"

namespace {

QList<qint64> StoredNoticeList(const PreferenceKeys::TextKey& key)
{
    return TextValues::SplitIntegerArray(CorePreferences::GetPrefsStrValue(key), QStringLiteral(","));
}

} // namespace

WebNotices::WebNotices(QObject* parent)
    : HttpClient(parent)
{
}

void WebNotices::Error(const ErrorInfo& error)
{
    if (!DebugMenuSetting::DebuggingEnabled()) {
        return;
    }
    DebugLogging::LogDebugLine(QStringLiteral("Web notice error code: ") + QString::number(error.ErrorNumber));
    DebugLogging::LogDebugLine(QStringLiteral("Web notice error: ") + error.Message);
}

void WebNotices::HeadersReceived(const QString&, int)
{
    DebugLogging::LogDebugLine(QStringLiteral("Web notice: the server answered."));
}

void WebNotices::FileReceived(const QString&, int, const QFileInfo&)
{
    DebugLogging::LogDebugLine(QStringLiteral("Web notice: the download is complete."));
}

void WebNotices::ContentReceived(const QString&, int, const QString& content)
{
    PageReceived(content);
}

void WebNotices::PageReceived(const QString& content)
{
    DebugLogging::LogDebugLine(QStringLiteral("Web notice: the page was received."));
    const XMLData feed = XMLData::CreateFromString(content);
    if (!feed.Exists()) {
        DebugLogging::LogDebugLine(QStringLiteral("Web notice: the notice page could not be read."));
        return;
    }
    const XMLData notice(feed.GetNode(QStringLiteral("latestnotice")));
    if (!notice.Exists()) {
        DebugLogging::LogDebugLine(QStringLiteral("Web notice: the notice page holds no notice for this product."));
        return;
    }
    const QList<qint64> acknowledged = StoredNoticeList(PreferenceKeys::WebNoticesAcknowledged);
    const QList<qint64> ignored = StoredNoticeList(PreferenceKeys::WebNoticesIgnored);
    // The leading number of the text, truncated; none reads as 0.
    const qint64 id = TextValues::SplitIntegerArray(notice.GetRawString(QStringLiteral("UUID"), QString()),
                                                    QStringLiteral(","))
                          .value(0, 0);
    if (acknowledged.contains(id) || ignored.contains(id)) {
        return;
    }
    DebugLogging::LogDebugLine(QStringLiteral("Web notice: showing the notice."));
    for (QWidget* window : WindowBase::ApplicationWindows()) {
        if (auto* open = qobject_cast<WebNoticeWindow*>(window); open && open->ThisUUID == id) {
            return;
        }
    }
    auto* window = new WebNoticeWindow();
    window->assigning_values = true;
    window->ThisUUID = id;
    // A notice may be as long as a reply may be: the viewer reads it off the
    // main thread.
    window->htmlMessage()->LoadOutsidePage(notice.GetRawString(QStringLiteral("message"), QString()),
                                           &OutsideHtml::WithBreakOpportunities);
    window->assigning_values = false;
    window->Show(QString(), false);
}
