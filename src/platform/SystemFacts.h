#pragma once

#include "platform/ServiceSlot.h"

#include <QString>
#include <QStringList>

namespace Platform {

struct OSVersion {
    int Major = 0;
    int Minor = 0;
    int Patch = 0;
};

// What the program reads about the system it runs on and the user it runs
// for. Safe from any thread except MenuBarHeight and InstalledFonts, which
// ask the desktop and belong to the main thread.
class SystemFacts {
public:
    virtual ~SystemFacts() = default;

    virtual OSVersion SystemVersion() const = 0;
    // The system's own name ("Debian GNU/Linux").
    virtual QString SystemName() const = 0;
    // The program's name as its installed entry gives it; empty when none.
    virtual QString BundleName() const = 0;
    // Height in points of a panel reserved along the top of the primary
    // screen; 0 when there is none.
    virtual double MenuBarHeight() const = 0;
    // Font family names, in the desktop's order.
    virtual QStringList InstalledFonts() const = 0;
    // Whether the program runs in a Flatpak sandbox.
    virtual bool IsSandboxed() const = 0;
    // The home folder as the process sees it.
    virtual QString HomeFolder() const = 0;
    // The program's own home in its sandbox, "~/.var/app/<app id>"; empty
    // outside a sandbox or when the sandbox names no application.
    virtual QString SandboxHome() const = 0;
    virtual QString ShortUserName() const = 0;
    // The folder at the top of the start-up volume.
    virtual QString StartupVolume() const = 0;
};

inline SystemFacts& Facts()
{
    return ServiceSlot<SystemFacts>::Get();
}

} // namespace Platform
