/*
 * Puts the catalogue back to its starting state and lets the clock be replaced.
 */
#include "catalog/ApplicationCatalogTesting.h"

#include "catalog/ApplicationActionHooks.h"
#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogState.h"
#include "catalog/CatalogResolutionCache.h"

namespace ApplicationCatalogTesting {

void Reset()
{
    // Shutdown needs the old state in place; the fresh one then also clears mShuttingDown.
    ApplicationCatalog::Shutdown();
    ApplicationCatalog::State() = ApplicationCatalogState();
    CatalogResolutionCache::Instance().Clear();
}

void SetActionClock(std::function<double()> clock)
{
    ApplicationCatalog::Detail::Clock() = std::move(clock);
}

} // namespace ApplicationCatalogTesting
