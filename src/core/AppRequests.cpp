/*
 * Keeps one set of handlers and forwards each request to it; an unset handler means no action, or
 * false for MenuIsOpen.
 */
#include "core/AppRequests.h"

#include <utility>

namespace {
AppRequests::Handlers gHandlers;
}

namespace AppRequests {

Handlers Install(Handlers handlers)
{
    return std::exchange(gHandlers, std::move(handlers));
}

} // namespace AppRequests

namespace AppRequests {

void ActivateProgram()
{
    if (gHandlers.ActivateProgram) {
        gHandlers.ActivateProgram();
    }
}

bool MenuIsOpen()
{
    return gHandlers.MenuIsOpen && gHandlers.MenuIsOpen();
}

} // namespace AppRequests
