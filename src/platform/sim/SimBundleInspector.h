#pragma once

#include "platform/BundleInspector.h"

#include <QHash>
#include <QSet>

namespace Platform::Sim {

// Keeps the bundle shape of the platform the program was made for: the
// program is an "X.app" folder whose resources sit in Contents/Resources,
// and an application is a folder named "*.app". Other items are bundles only
// when a test describes them; every description counts as installed.
class SimBundleInspector final : public BundleInspector {
public:
    QString ApplicationBundlePath() override { return mApplicationBundle; }
    QString ApplicationResourcesFolder() override;
    BundleInfo Inspect(const QString& path) override;
    bool HasBundleForm(const QString& path) override;
    QString BundleSuffix() override { return QStringLiteral(".app"); }
    bool IsPackage(const QString& path) override;
    QList<BundleInfo> InstalledApplications() override;
    quint64 InstalledApplicationsGeneration() override { return mGeneration; }

    void SetApplicationBundlePath(const QString& path) { mApplicationBundle = path; }
    void SetBundleInfo(const QString& path, const BundleInfo& info);
    void RemoveBundleInfo(const QString& path);
    // Makes a folder count as a package (folders named "*.app" always do).
    void SetPackage(const QString& path) { mPackages.insert(path); }
    int InspectCount() const { return mInspectCount; }

private:
    QString mApplicationBundle;
    QHash<QString, BundleInfo> mInfos;
    QList<QString> mOrder;
    QSet<QString> mPackages;
    quint64 mGeneration = 1;
    QList<BundleInfo> mInstalled;
    quint64 mListedGeneration = 0;
    int mInspectCount = 0;
};

} // namespace Platform::Sim
