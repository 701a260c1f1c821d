#include "processes/ProcessCatalogEvents.h"

#include "processes/ProcessCatalog.h"

namespace ProcessCatalog {

ProcessCatalogEvents& Events()
{
    // Never destroyed: connections to it may outlive the application object.
    static auto* events = new ProcessCatalogEvents();
    return *events;
}

} // namespace ProcessCatalog
