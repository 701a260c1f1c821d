/*
 * Writes the globals that MakerWebSite reads at each call, so a change applies from the next call.
 */
#include "core/MakerWebSiteTesting.h"

#include "core/MakerWebSiteState.h"

namespace MakerWebSiteTesting {

void PointAt(const QString& host)
{
    MakerWebSite::Detail::gTestHost = host;
}

void TrustCertificateFile(const QString& path)
{
    MakerWebSite::Detail::gTestCertificateFile = path;
}

} // namespace MakerWebSiteTesting
