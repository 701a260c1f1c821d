#pragma once

#include <QString>

namespace MakerWebSite::Detail {
// The stand-in set by the test library; empty when none is set.
extern QString gTestHost;
// The certificate the test library trusts for that stand-in; empty when none.
extern QString gTestCertificateFile;
} // namespace MakerWebSite::Detail
