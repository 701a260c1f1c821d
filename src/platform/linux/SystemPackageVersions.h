#pragma once

#include "platform/PackageVersions.h"
#include "platform/linux/DpkgDatabase.h"

namespace Platform::Linux {

// The package of a program: a Flatpak deployment for a file Flatpak
// exported, else the dpkg package that installed the file (under its own
// path, its resolved path or its other name on a merged /usr, where /bin is
// /usr/bin). A system without dpkg finds only Flatpak applications.
class SystemPackageVersions final : public PackageVersions {
public:
    explicit SystemPackageVersions(const QString& dpkgFolder = QStringLiteral("/var/lib/dpkg"));

    PackageVersion Owning(const QStringList& files, const std::atomic_bool& cancelled) override;

    // The names under which dpkg may list a file: as given, resolved, and
    // with /usr added or taken away for the folders a merged /usr links.
    static QStringList NamesOf(const QString& file);

private:
    DpkgDatabase mDpkg;
};

} // namespace Platform::Linux
