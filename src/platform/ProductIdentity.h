#pragma once

#include <QString>

// Who the program is: the one place for its bundle identifier, its name and
// its maker. It sits in the lowest layer because the back ends name their
// files and sockets after it.
namespace ProductIdentity {

// Names the preference domain, the data folder and the instance socket.
inline QString BundleIdentifier()
{
    return QStringLiteral("com.brenvikapps.vantrel");
}

// The program's own desktop entry, the desktop id it announces and installs.
inline QString DesktopId()
{
    return BundleIdentifier() + QStringLiteral(".desktop");
}

// The maker's web site, reached over https only.
inline QString WebSiteHost()
{
    return QStringLiteral("www.brenvikapps.com");
}

inline QString Name()
{
    return QStringLiteral("Vantrel");
}

inline QString Maker()
{
    return QStringLiteral("Brenvik");
}

} // namespace ProductIdentity
