#include "platform/sim/SimBundleInspector.h"

namespace Platform::Sim {

QString SimBundleInspector::ApplicationResourcesFolder()
{
    return mApplicationBundle.isEmpty() ? QString() : mApplicationBundle + QStringLiteral("/Contents/Resources");
}

BundleInfo SimBundleInspector::Inspect(const QString& path)
{
    if (mInfos.contains(path)) {
        return mInfos.value(path);
    }
    BundleInfo info;
    info.Path = path;
    return info;
}

} // namespace Platform::Sim
