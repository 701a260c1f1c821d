#include "update/WebNotices.h"

#include "controls/html/HTMLViewerBVK.h"
#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "core/GlobalMethodsDebugging.h"
#include "files/XMLData.h"
#include "foundation/UniversalExtension.h"
#include "update/OutsideHtml.h"
#include "update/wndWebNotice.h"
#include "windows/WindowBVK.h"

namespace {

QList<qint64> StoredNoticeList(const PreferenceKeys::TextKey& key)
{
    return UniversalExtension::SplitIntegerArrayBVK(CorePreferences::GetPrefsStrValue(key), QStringLiteral(","));
}

} // namespace

WebNotices::WebNotices(QObject* parent)
    : HTTPSocketBVK(parent)
{
}

void WebNotices::Error(const ErrorInfo& error)
{
    if (!GlobalMethods::DebuggingEnabledBVK()) {
        return;
    }
    CoreBasicUI::DebugLogBVK(QStringLiteral("Web notice error code: ") + QString::number(error.ErrorNumber));
    CoreBasicUI::DebugLogBVK(QStringLiteral("Web notice error: ") + error.Message);
}

void WebNotices::HeadersReceived(const QString&, int)
{
    CoreBasicUI::DebugLogBVK(QStringLiteral("Web notice: the server answered."));
}

void WebNotices::FileReceived(const QString&, int, const QFileInfo&)
{
    CoreBasicUI::DebugLogBVK(QStringLiteral("Web notice: the download is complete."));
}

void WebNotices::ContentReceived(const QString&, int, const QString& content)
{
    PageReceived(content);
}

void WebNotices::PageReceived(const QString& content)
{
    CoreBasicUI::DebugLogBVK(QStringLiteral("Web notice: the page was received."));
    const XMLData feed = XMLData::CreateFromString(content, false);
    if (!feed.Exists()) {
        CoreBasicUI::DebugLogBVK(QStringLiteral("Web notice: the notice page could not be read."));
        return;
    }
    const XMLData notice(feed.GetNode(QStringLiteral("latestnotice")));
    if (!notice.Exists()) {
        CoreBasicUI::DebugLogBVK(QStringLiteral("Web notice: the notice page holds no notice for this product."));
        return;
    }
    const QList<qint64> acknowledged = StoredNoticeList(PreferenceKeys::WebNoticesAcknowledged);
    const QList<qint64> ignored = StoredNoticeList(PreferenceKeys::WebNoticesIgnored);
    // The leading number of the text, truncated; none reads as 0.
    const qint64 id = UniversalExtension::SplitIntegerArrayBVK(notice.GetRawString(QStringLiteral("UUID"), QString()),
                                                               QStringLiteral(","))
                          .value(0, 0);
    if (acknowledged.contains(id) || ignored.contains(id)) {
        return;
    }
    CoreBasicUI::DebugLogBVK(QStringLiteral("Web notice: showing the notice."));
    for (QWidget* window : WindowBVK::ApplicationWindows()) {
        if (auto* open = qobject_cast<wndWebNotice*>(window); open && open->ThisUUID == id) {
            return;
        }
    }
    auto* window = new wndWebNotice();
    window->assigning_values = true;
    window->ThisUUID = id;
    window->htmlMessage()->LoadTemporaryPageBVK(
        OutsideHtml::WithBreakOpportunities(notice.GetRawString(QStringLiteral("message"), QString())));
    window->assigning_values = false;
    window->Show(QString(), false);
}
