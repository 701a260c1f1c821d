#include "core/MakerWebSite.h"

#include "core/DebugLog.h"
#include "core/MakerWebSiteState.h"
#include "platform/AddressText.h"
#include "platform/ProductIdentity.h"

#include <QUrl>

namespace MakerWebSite::Detail {

QString gTestHost;
QString gTestCertificateFile;

} // namespace MakerWebSite::Detail

namespace {

struct WebStandIn {
    QString Host; // "127.0.0.1:<port>"; empty when none
    QString CertificateFile;
};

const WebStandIn& EnvironmentStandIn();

} // namespace

namespace MakerWebSite {

// Only a loopback address, so the setting can never send the program's
// requests anywhere but this machine.
bool AcceptsStandIn(const QString& host)
{
    const QUrl url(QStringLiteral("https://") + host);
    if (!url.isValid() || url.port() <= 0 || url.userInfo().size() > 0 || url.path().size() > 0
        || url.authority() != host) {
        return false;
    }
    if (url.host() == QLatin1String("localhost")) {
        return true;
    }
    return Platform::AddressText::IsLoopback(url.host());
}

} // namespace MakerWebSite

namespace {

const WebStandIn& EnvironmentStandIn()
{
    static const WebStandIn standIn = [] {
        WebStandIn result;
        const QString host = qEnvironmentVariable("VANTREL_TEST_WEB_HOST");
        if (host.isEmpty()) {
            return result;
        }
        if (!MakerWebSite::AcceptsStandIn(host)) {
            DebugLogging::LogDebugLine(
                QStringLiteral(
                    "VANTREL_TEST_WEB_HOST \"%1\" is ignored: only a loopback address with a port is accepted.")
                    .arg(host));
            // Both fields stay empty, so Host falls back to the product's host.
            return result;
        }
        result.Host = host;
        result.CertificateFile = qEnvironmentVariable("VANTREL_TEST_WEB_CA");
        return result;
    }();
    return standIn;
}

} // namespace

namespace MakerWebSite {

QString Host()
{
    if (!Detail::gTestHost.isEmpty()) {
        return Detail::gTestHost;
    }
    const WebStandIn& standIn = EnvironmentStandIn();
    return standIn.Host.isEmpty() ? ProductIdentity::WebSiteHost() : standIn.Host;
}

QString Address(const QString& pathAndQuery)
{
    return QStringLiteral("https://") + Host() + pathAndQuery;
}

QString StandInCertificateFile(const QUrl& address)
{
    if (address.scheme() != QLatin1String("https")) {
        return QString();
    }
    // The file is handed to the request's helper, which reads it: the
    // program itself never loads a certificate.
    if (!Detail::gTestHost.isEmpty()) {
        // The authority includes the port, so another port on the same machine gets no
        // certificate. While gTestHost is set, the environment's certificate is not considered.
        return address.authority() == Detail::gTestHost ? Detail::gTestCertificateFile : QString();
    }
    const WebStandIn& standIn = EnvironmentStandIn();
    if (standIn.Host.isEmpty() || address.authority() != standIn.Host) {
        return QString();
    }
    return standIn.CertificateFile;
}

} // namespace MakerWebSite
