#include "update/CoreWhiteLabelWeb.h"

#include "foundation/GlobalMethods.h"
#include "platform/ProductIdentity.h"
#include "platform/SystemStatus.h"
#include "update/CoreWhiteLabelState.h"
#include "update/WebNotices.h"
#include "windows/MainMenuItems.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Owned by the application object, so it goes before the framework does.
QPointer<WebNotices> gWebNoticeChecker;

} // namespace

namespace CoreWhiteLabel::Detail {

QDateTime gLastWebNoticeCheck;

} // namespace CoreWhiteLabel::Detail

namespace CoreWhiteLabel {

using Detail::gLastWebNoticeCheck;

QString MakerWebSiteHost()
{
    return ProductIdentity::WebSiteHost();
}

WebNotices* xWebNoticeChecker()
{
    return gWebNoticeChecker.data();
}

void SetxWebNoticeChecker(WebNotices* checker)
{
    delete gWebNoticeChecker.data();
    gWebNoticeChecker = checker;
    if (checker) {
        checker->setParent(QCoreApplication::instance());
    }
}

void CheckForWebNotices()
{
    WebNotices* checker = gWebNoticeChecker.data();
    if (!checker || checker->LikelyBusy() || !Platform::Status().IsNetworkConnected()) {
        return;
    }
    gLastWebNoticeCheck = QDateTime::currentDateTime();
}

QDateTime LastWebNoticeCheck()
{
    return gLastWebNoticeCheck;
}

QString UpdateCheckURL()
{
    QUrl address;
    address.setScheme(QStringLiteral("https"));
    address.setHost(MakerWebSiteHost());
    address.setPath(QStringLiteral("/postback/versioncheck.php"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("product"), ProductIdentity::Name());
    query.addQueryItem(QStringLiteral("version"), QCoreApplication::applicationVersion());
    query.addQueryItem(QStringLiteral("platform"), QStringLiteral("Linux"));
    query.addQueryItem(QStringLiteral("os"), GlobalMethods::GetSystemVersion(true));
    address.setQuery(query);
    return address.toString(QUrl::FullyEncoded);
}

void SoftwareUpdateProgress(int, int, bool, const QString&) {}

void StartupExtras()
{
    CreateBusinessMenu();
}

void CreateBusinessMenu()
{
    // No other application of the maker is known on this desktop yet.
    if (QAction* submenu = MainMenu::HelpBrenvik()) {
        submenu->setVisible(false);
    }
    if (QAction* divider = MainMenu::HelpBrenvikDivider()) {
        divider->setVisible(false);
    }
}

void ShowReleaseNotes() {}

} // namespace CoreWhiteLabel
