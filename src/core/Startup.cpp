#include "core/Startup.h"

#include "update/TimerCheckWebGlobal.h"

namespace {

bool gApplicationStartupHandled = false;
bool gCachedDebugMode = false;
std::optional<StartupOptionsBVK> gStartupOptions;
TimerCheckWebGlobal* gTimerCheckGlobalWeb = nullptr;

} // namespace

namespace Startup {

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

std::optional<StartupOptionsBVK> xStartupOptions()
{
    return gStartupOptions;
}

void SetStartupOptions(const StartupOptionsBVK& options)
{
    gStartupOptions = options;
}

TimerCheckWebGlobal* xTimerCheckGlobalWeb()
{
    return gTimerCheckGlobalWeb;
}

void SetTimerCheckGlobalWeb(TimerCheckWebGlobal* timer)
{
    gTimerCheckGlobalWeb = timer;
}

} // namespace Startup

namespace StartupTesting {

void Reset()
{
    gApplicationStartupHandled = false;
    gCachedDebugMode = false;
    gStartupOptions.reset();
    delete gTimerCheckGlobalWeb;
    gTimerCheckGlobalWeb = nullptr;
}

} // namespace StartupTesting
