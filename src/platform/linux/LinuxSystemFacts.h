#pragma once

#include "platform/SystemFacts.h"

namespace Platform::Linux {

// Reads the system from os-release and the kernel, the program's name from
// its installed desktop entry, and the user from the password database.
class LinuxSystemFacts final : public SystemFacts {
public:
    // desktopId names the program's own entry ("x.desktop"); osReleaseFiles
    // are tried in order, the first that can be read wins. root is where the
    // sandbox's "/.flatpak-info" is looked for (a planted tree in tests).
    LinuxSystemFacts(const QString& desktopId, const QStringList& osReleaseFiles,
                     const QString& root = QStringLiteral("/"));

    OSVersion SystemVersion() const override;
    QString SystemName() const override;
    QString BundleName() const override;
    double MenuBarHeight() const override;
    QStringList InstalledFonts() const override;
    bool IsSandboxed() const override;
    QString HomeFolder() const override;
    QString SandboxHome() const override;
    QString ShortUserName() const override;
    QString StartupVolume() const override;

    static QStringList DefaultOSReleaseFiles();

private:
    QString OSReleaseValue(const QString& key) const;
    QString SandboxInfoFile() const;

    QString mDesktopId;
    QStringList mOSReleaseFiles;
    QString mRoot;
};

} // namespace Platform::Linux
