#pragma once

#include "platform/BundleInspector.h"

#include <QHash>

namespace Platform::Sim {

// Keeps the bundle shape of the platform the program was made for: the
// program is an "X.app" folder whose resources sit in Contents/Resources.
// Other items are bundles only when a test describes them.
class SimBundleInspector final : public BundleInspector {
public:
    QString ApplicationBundlePath() override { return mApplicationBundle; }
    QString ApplicationResourcesFolder() override;
    BundleInfo Inspect(const QString& path) override;

    void SetApplicationBundlePath(const QString& path) { mApplicationBundle = path; }
    void SetBundleInfo(const QString& path, const BundleInfo& info) { mInfos.insert(path, info); }

private:
    QString mApplicationBundle;
    QHash<QString, BundleInfo> mInfos;
};

} // namespace Platform::Sim
