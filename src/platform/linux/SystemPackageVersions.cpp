/*
 * Finds the version of the package behind the first file in a list that has a known owner. Owning
 * tries the files in order, each as a Flatpak export first and then through dpkg under the names
 * NamesOf gives. Cancelling yields an empty version, the same answer as finding nothing.
 */
#include "platform/linux/SystemPackageVersions.h"

#include "platform/linux/FlatpakDeployment.h"

#include <QFileInfo>

namespace Platform::Linux {

SystemPackageVersions::SystemPackageVersions(const QString& dpkgFolder)
    : mDpkg(dpkgFolder)
{
}

PackageVersion SystemPackageVersions::Owning(const QStringList& files, const std::atomic_bool& cancelled)
{
    for (const QString& file : files) {
        if (cancelled) {
            return {};
        }
        if (file.isEmpty()) {
            continue;
        }
        const PackageVersion flatpak = FlatpakDeployment::ForExportedFile(file);
        if (flatpak.Found()) {
            return flatpak;
        }
        const QString owner = mDpkg.OwnerOf(NamesOf(file), cancelled);
        if (!owner.isEmpty()) {
            return cancelled ? PackageVersion() : mDpkg.VersionOf(owner);
        }
    }
    return {};
}

QStringList SystemPackageVersions::NamesOf(const QString& file)
{
    QStringList names;
    const auto add = [&names](const QString& name) {
        if (name.startsWith(QLatin1Char('/')) && !names.contains(name)) {
            names.append(name);
        }
    };
    add(file);
    add(QFileInfo(file).canonicalFilePath());
    // Loops over a copy, because add appends to names on the way.
    for (const QString& name : QStringList(names)) {
        // /bin/ls also gives /usr/bin/ls and the other way round, since a package may record
        // either name where these folders are merged.
        for (const char* folder : {"/bin/", "/sbin/", "/lib/", "/lib64/"}) {
            const QString merged = QStringLiteral("/usr") + QLatin1String(folder);
            if (name.startsWith(QLatin1String(folder))) {
                add(QStringLiteral("/usr") + name);
            } else if (name.startsWith(merged)) {
                add(name.mid(4));
            }
        }
    }
    return names;
}

} // namespace Platform::Linux
