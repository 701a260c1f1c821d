#pragma once

#include "platform/PackageVersions.h"

#include <QString>

namespace Platform::Linux {

// A Flatpak application as its installation deployed it. Flatpak exports an
// application's desktop entry as a link into the deployment
// (<installation>/app/<id>/<arch>/<branch>/<commit>/export/...); the
// deployment's AppStream file lists the application's releases, newest
// first. Reads files only; safe on any thread.
class FlatpakDeployment {
public:
    // The application whose exported desktop entry this is: its id, its
    // newest release as the version and the deployed commit (shortened) as
    // the build. Nothing found for a file Flatpak did not export; a
    // deployment without releases gives the id with an empty version.
    static PackageVersion ForExportedFile(const QString& path);
};

} // namespace Platform::Linux
