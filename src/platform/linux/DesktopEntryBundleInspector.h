#pragma once

#include "platform/BundleInspector.h"

#include <memory>

namespace Platform::Linux {

class ProgramLookup;
class XdgApplicationIndex;

// Desktop entries stand for application bundles, read with GLib's key-file
// reader so that localised names follow the Desktop Entry rules; the program
// itself is its executable, with its resources compiled in.
class DesktopEntryBundleInspector final : public BundleInspector {
public:
    DesktopEntryBundleInspector();
    ~DesktopEntryBundleInspector() override;

    QString ApplicationBundlePath() override;
    QString ApplicationResourcesFolder() override;
    BundleInfo Inspect(const QString& path) override;
    bool HasBundleForm(const QString& path) override;
    QString BundleSuffix() override { return QStringLiteral(".desktop"); }
    bool IsPackage(const QString& path) override { return false; }
    QList<BundleInfo> InstalledApplications() override;
    quint64 InstalledApplicationsGeneration() override;
    bool RecheckInstalledApplications() override;
    bool InstalledApplicationsReady() override;

    // Starts reading the installed applications now, on a worker.
    void Preload();

    // Reads one entry file under the given desktop id, finding its program
    // through the lookup. programMissing: set when the entry is an
    // application whose program is not installed.
    static BundleInfo ReadEntry(const QString& path, const QString& identifier, ProgramLookup& programs,
                                bool* programMissing = nullptr);

private:
    std::unique_ptr<XdgApplicationIndex> mIndex;
};

} // namespace Platform::Linux
