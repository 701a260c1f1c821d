#pragma once

#include "platform/PackageVersions.h"

#include <QString>
#include <QStringList>

#include <atomic>

namespace Platform::Linux {

// dpkg's own records of what is installed, read as files: info/<package>.list
// names every file a package installed, and status holds each package's
// version. Nothing here runs dpkg, and nothing waits on a lock of dpkg's: a
// record changed while it is read gives an older or a missing answer, never a
// hang. Safe on any thread; each call reads afresh.
class DpkgDatabase {
public:
    explicit DpkgDatabase(const QString& folder = QStringLiteral("/var/lib/dpkg"));

    // The package ("name" or "name:arch", as its list is named) that installed
    // a file under one of these absolute paths (names of one file); empty
    // when none did, when the database cannot be read, or once cancelled is
    // set. One pass over the lists.
    QString OwnerOf(const QStringList& paths, const std::atomic_bool& cancelled) const;

    // The installed package's version, split into the program's own version
    // and the packaging revision; nothing found when the package is not
    // installed.
    PackageVersion VersionOf(const QString& owner) const;

    // "1:2.3.4-1+deb12u1" → version "2.3.4", build "1+deb12u1": the epoch
    // only orders versions, and a native package has no revision.
    static void SplitVersion(const QString& debian, QString& version, QString& build);

private:
    QString mFolder;
};

} // namespace Platform::Linux
