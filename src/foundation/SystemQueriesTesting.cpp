/*
 * Drops the installed-font set, so the next font query rebuilds it.
 */
#include "foundation/SystemQueriesTesting.h"

#include "foundation/SystemQueriesState.h"

namespace SystemQueriesTesting {

void ResetQueries()
{
    SystemQueries::Detail::gInstalledFonts.reset();
}

} // namespace SystemQueriesTesting
