/*
 * Undoes whatever calls a test put in the shared table, by assigning a freshly built default table
 * over the whole of it.
 */
#include "app/AppModulesTesting.h"

#include "app/AppModules.h"

namespace AppModulesTesting {

void Reset()
{
    AppModules::Current() = AppModules::Defaults();
}

} // namespace AppModulesTesting
