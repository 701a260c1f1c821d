#include "core/AppRequests.h"

namespace {
AppRequests::Handlers gHandlers;
}

namespace AppRequests {

void Install(Handlers handlers)
{
    gHandlers = std::move(handlers);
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
