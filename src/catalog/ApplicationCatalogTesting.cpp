#include "catalog/ApplicationCatalogTesting.h"

#include "catalog/ApplicationActionHooks.h"
#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogState.h"
#include "catalog/CatalogResolutionCache.h"

namespace ApplicationCatalogTesting {

void Reset()
{
    ApplicationCatalog::Shutdown();
    ApplicationCatalog::State() = ApplicationCatalogState();
    CatalogResolutionCache::Instance().Clear();
}

void SetActionClock(std::function<double()> clock)
{
    ApplicationCatalog::Detail::Clock() = std::move(clock);
}

void SetActionMessageHook(std::function<void(const QString&)> hook)
{
    ApplicationCatalog::Detail::MessageHook() = std::move(hook);
}

void SetMenuTrackingProbe(std::function<bool()> probe)
{
    ApplicationCatalog::Detail::TrackingProbe() = std::move(probe);
}

qint64 Revision()
{
    return ApplicationCatalog::State().Revision;
}

quint64 ConfigRevision()
{
    return ApplicationCatalog::State().mConfigRevision;
}

bool ExactImportIdentity(const ApplicationEntryRef& a, const ApplicationEntryRef& b)
{
    if (!a || !b || a->IsSeparator || b->IsSeparator) {
        return false;
    }
    using ApplicationCatalog::NormalizedImportPath;
    return a->IsFolder == b->IsFolder && a->IsFile == b->IsFile && a->BundleIdentifier == b->BundleIdentifier
           && ApplicationCatalog::SamePath(NormalizedImportPath(a->BundlePath), NormalizedImportPath(b->BundlePath));
}

} // namespace ApplicationCatalogTesting
