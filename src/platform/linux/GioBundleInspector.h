#pragma once

#include "platform/BundleInspector.h"

namespace Platform::Linux {

// Desktop entries stand for application bundles; the program itself is its
// executable, with its resources compiled in.
class GioBundleInspector final : public BundleInspector {
public:
    QString ApplicationBundlePath() override;
    QString ApplicationResourcesFolder() override;
    BundleInfo Inspect(const QString& path) override;
};

} // namespace Platform::Linux
