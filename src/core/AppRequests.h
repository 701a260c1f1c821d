#pragma once

#include <functional>

// What the modules below the application object ask of it. The application
// installs the handlers when it is made; until then, and without an
// application object, a request does nothing. Main thread only.
namespace AppRequests {

struct Handlers {
    std::function<void()> ShowWelcome;
    // The program's own quit request, with the exit code.
    std::function<void(int exitCode)> Quit;
};

void Install(Handlers handlers);

void ShowWelcome();
void Quit(int exitCode = 0);

} // namespace AppRequests
