/*
 * Builds the addresses the program requests from the maker's web site and holds the single
 * web-notice checker. A notice check passes the checker's state and the network state first, then
 * hands the checker a finished address and notes the time. That time lives in a shared variable,
 * so that the test support can clear it too. The checker has to be set before a check has any
 * effect.
 */
#include "update/ProductWeb.h"

#include "core/MakerWebSite.h"
#include "foundation/CommonOperations.h"
#include "platform/ProductIdentity.h"
#include "platform/SystemFacts.h"
#include "platform/SystemStatus.h"
#include "update/ProductWebState.h"
#include "update/WebNotices.h"

#include <QCoreApplication>
#include <QPointer>
#include <QUrl>

namespace {

// Owned by the application object, so it goes before the framework does.
QPointer<WebNotices> gWebNoticeChecker;

// A query value as it goes into an address.
QString Encoded(const QString& value)
{
    // "a&b c" becomes "a%26b%20c", so a value cannot start a new query item. The encoded bytes are
    // plain ASCII, which Latin-1 reads without loss.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

namespace ProductWeb::Detail {

QDateTime gLastWebNoticeCheck;

} // namespace ProductWeb::Detail

namespace ProductWeb {

using Detail::gLastWebNoticeCheck;

QString MakerWebSiteHost()
{
    return MakerWebSite::Host();
}

WebNotices* xWebNoticeChecker()
{
    return gWebNoticeChecker.data();
}

void SetxWebNoticeChecker(WebNotices* checker)
{
    // The old checker goes while the pointer still leads to it. With none set this deletes null,
    // which does nothing.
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
    checker->Get(MakerWebSite::Address(QStringLiteral("/postback/checkannouncements.php?productsku="))
                 + Encoded(ProductIdentity::Name()) + QStringLiteral("&shortversion=")
                 + Encoded(QCoreApplication::applicationVersion()) + QStringLiteral("&osname=")
                 + Encoded(Platform::Facts().SystemName()) + QStringLiteral("&osversion=")
                 + Encoded(SystemQueries::GetSystemVersion(true)) + QStringLiteral("&rnam=") + Encoded(QString())
                 + QStringLiteral("&appstore=False&setapp=False"));
    // The time of the request, whatever its answer turns out to be; a check that returned above
    // leaves the former time.
    gLastWebNoticeCheck = QDateTime::currentDateTime();
}

QDateTime LastWebNoticeCheck()
{
    return gLastWebNoticeCheck;
}

QString UpdateCheckURL()
{
    return MakerWebSite::Address(QStringLiteral("/postback/versioncheck.php?fullappname="))
           + Encoded(ProductIdentity::Name()) + QStringLiteral("&appversion=")
           + Encoded(QCoreApplication::applicationVersion()) + QStringLiteral("&sysplatform=")
           + Encoded(Platform::Facts().SystemName()) + QStringLiteral("&sysversion=")
           + Encoded(SystemQueries::GetSystemVersion(true)) + QStringLiteral("&rnam=") + Encoded(QString())
           + QStringLiteral("&type=normal");
}

} // namespace ProductWeb
