#pragma once

#include <QString>

#include <functional>

// What the modules below the application object ask of it. The application
// installs the handlers when it is made; until then, and without an
// application object, a request does nothing. Messages and questions go
// through UserMessage. Main thread only.
namespace AppRequests {

struct Handlers {
    // Brings the program's windows to the front, before a message or question.
    std::function<void()> ActivateProgram;
    // Whether the tray menu is open.
    std::function<bool()> MenuIsOpen;
};

// Hands back the handlers it replaces.
Handlers Install(Handlers handlers);

void ActivateProgram();
bool MenuIsOpen();

} // namespace AppRequests
