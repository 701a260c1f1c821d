#pragma once

#include <QString>

namespace MakerWebSiteTesting {

// A loopback port nothing listens on: the test programs start pointed at
// it, so no test ever reaches the maker's real site.
inline const QString kUnreachable = QStringLiteral("127.0.0.1:1");

// Points the maker's web site at a loopback stand-in ("127.0.0.1:<port>");
// its certificate is trusted through TrustCertificateFile. An empty text
// puts the product's host back.
void PointAt(const QString& host);

// Lets requests to the stand-in named by PointAt trust the certificate in
// this PEM file, as the stand-in's own; an empty path trusts none.
void TrustCertificateFile(const QString& path);

} // namespace MakerWebSiteTesting
