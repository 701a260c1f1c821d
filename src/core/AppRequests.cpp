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

void ShowMessage(const QString& text)
{
    if (gHandlers.ShowMessage) {
        gHandlers.ShowMessage(text);
    }
}

bool Confirm(const QString& message, const QString& explanation, const QString& action, const QString& cancel)
{
    return gHandlers.Confirm && gHandlers.Confirm(message, explanation, action, cancel);
}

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
