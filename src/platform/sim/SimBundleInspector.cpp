/*
 * Answers bundle questions from descriptions a test has set, falling back on the disk for the
 * bundle form. Setting or removing a description raises mGeneration, which tells
 * InstalledApplications to rebuild its list.
 */
#include "platform/sim/SimBundleInspector.h"

#include <QFileInfo>

namespace Platform::Sim {

QString SimBundleInspector::ApplicationResourcesFolder()
{
    return mApplicationBundle.isEmpty() ? QString() : mApplicationBundle + QStringLiteral("/Contents/Resources");
}

BundleInfo SimBundleInspector::Inspect(const QString& path)
{
    ++mInspectCount;
    // An undescribed path still gets an answer: a default BundleInfo carrying only the path.
    if (mInfos.contains(path)) {
        return mInfos.value(path);
    }
    BundleInfo info;
    info.Path = path;
    return info;
}

bool SimBundleInspector::HasBundleForm(const QString& path)
{
    const QFileInfo item(path);
    return !path.isEmpty() && item.isDir() && item.fileName().endsWith(BundleSuffix(), Qt::CaseInsensitive);
}

bool SimBundleInspector::IsPackage(const QString& path)
{
    return mPackages.contains(path) || HasBundleForm(path);
}

void SimBundleInspector::SetBundleInfo(const QString& path, const BundleInfo& info)
{
    // Describing a path again replaces its info but keeps its place in the order, so no
    // application is listed twice.
    if (!mInfos.contains(path)) {
        mOrder.append(path);
    }
    mInfos.insert(path, info);
    ++mGeneration;
}

void SimBundleInspector::RemoveBundleInfo(const QString& path)
{
    mInfos.remove(path);
    mOrder.removeAll(path);
    ++mGeneration;
}

QList<BundleInfo> SimBundleInspector::InstalledApplications()
{
    // One list handed out until something changes, as the desktop's index does.
    if (mListedGeneration != mGeneration) {
        // mGeneration starts at 1 and mListedGeneration at 0, so the first call always builds.
        // Descriptions not marked as bundles are left out.
        mInstalled.clear();
        for (const QString& path : mOrder) {
            const BundleInfo info = mInfos.value(path);
            if (info.IsBundle) {
                mInstalled.append(info);
            }
        }
        mListedGeneration = mGeneration;
    }
    return mInstalled;
}

} // namespace Platform::Sim
