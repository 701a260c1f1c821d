#include "core/AppRequests.h"

namespace {
AppRequests::Handlers gHandlers;
}

namespace AppRequests {

void Install(Handlers handlers)
{
    gHandlers = std::move(handlers);
}

void ShowWelcome()
{
    if (gHandlers.ShowWelcome) {
        gHandlers.ShowWelcome();
    }
}

void Quit(int exitCode)
{
    if (gHandlers.Quit) {
        gHandlers.Quit(exitCode);
    }
}

} // namespace AppRequests
