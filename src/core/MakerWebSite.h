#pragma once

#include <QString>

class QUrl;

// Where the maker's web site is reached: update checks, web notices and bug
// reports all go to this one host over https. The product's host stands
// unless a loopback stand-in is set for a test run: the test library sets one
// directly, and an end-to-end run names one in the environment with
// VANTREL_TEST_WEB_HOST ("127.0.0.1:<port>") and the certificate of its local
// server in VANTREL_TEST_WEB_CA (a PEM file). A stand-in that is not a
// loopback address is ignored, the scheme stays https, and the extra
// certificate is trusted for the stand-in's own address only.
namespace MakerWebSite {

// The host, with ":<port>" for a stand-in: the part between "https://" and
// the path of an address.
QString Host();

// "https://" and Host(), followed by the path (which starts with "/").
QString Address(const QString& pathAndQuery);

// True for "<loopback address>:<port>" and nothing else: the only stand-in
// the environment may name.
bool AcceptsStandIn(const QString& host);

// The certificate file (PEM) that a request to this address may trust
// besides the system's: the stand-in's, for an https address of the
// stand-in itself; empty for every other address.
QString StandInCertificateFile(const QUrl& address);

} // namespace MakerWebSite
