/*
 * Puts the shared start-up variables back to their initial values without going through the
 * setters.
 */
#include "core/StartupTesting.h"

#include "core/StartupState.h"

#include <QTimer>

namespace StartupTesting {

void Reset()
{
    using namespace Startup::Detail;
    gApplicationStartupHandled = false;
    gCachedDebugMode = false;
    gStartupOptions.reset();
    // Deleting null does nothing, so no check is needed.
    delete gTimerCheckGlobalWeb;
    gTimerCheckGlobalWeb = nullptr;
}

} // namespace StartupTesting
