/*
 * Defines the start-up values and plain accessors that read and write them, with no lock and no
 * check on the order of calls.
 */
#include "core/Startup.h"

#include "core/StartupState.h"

namespace Startup::Detail {

bool gApplicationStartupHandled = false;
bool gCachedDebugMode = false;
std::optional<StartupOptions> gStartupOptions;
QTimer* gTimerCheckGlobalWeb = nullptr;

} // namespace Startup::Detail

namespace Startup {

using namespace Detail;

bool ApplicationStartupHandled()
{
    return gApplicationStartupHandled;
}

void SetApplicationStartupHandled(bool handled)
{
    gApplicationStartupHandled = handled;
}

bool CachedDebugMode()
{
    return gCachedDebugMode;
}

void SetCachedDebugMode(bool enabled)
{
    gCachedDebugMode = enabled;
}

std::optional<StartupOptions> xStartupOptions()
{
    // Returned by value, so a caller cannot alter the stored record through it.
    return gStartupOptions;
}

void SetStartupOptions(const StartupOptions& options)
{
    gStartupOptions = options;
}

QTimer* xTimerCheckGlobalWeb()
{
    return gTimerCheckGlobalWeb;
}

void SetTimerCheckGlobalWeb(QTimer* timer)
{
    // Only the pointer is stored: a timer set earlier is neither stopped nor deleted here.
    gTimerCheckGlobalWeb = timer;
}

} // namespace Startup
