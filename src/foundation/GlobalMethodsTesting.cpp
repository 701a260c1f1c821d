/*
 * Empties the shared installed-fonts holder, so no earlier value outlives the call.
 */
#include "foundation/GlobalMethodsTesting.h"

#include "foundation/GlobalMethodsQueriesState.h"

namespace GlobalMethodsTesting {

void ResetQueries()
{
    GlobalMethods::Detail::gInstalledFonts.reset();
}

} // namespace GlobalMethodsTesting
