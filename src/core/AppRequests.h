#pragma once

#include <QString>

#include <functional>

// What the modules below the application object ask of it. The application
// installs the handlers when it is made; until then, and without an
// application object, a request does nothing and a question is answered no.
// Main thread only.
namespace AppRequests {

struct Handlers {
    // A one-button message in the program's message window; returns once read.
    std::function<void(const QString& text)> ShowMessage;
    // A question with an action and a cancel button: true for the action.
    // Cancel is the default, as the actions asked about end something.
    std::function<bool(const QString& message, const QString& explanation, const QString& action,
                       const QString& cancel)>
        Confirm;
    // Brings the program's windows to the front, before a message or question.
    std::function<void()> ActivateProgram;
    // Whether the tray menu is open.
    std::function<bool()> MenuIsOpen;
};

void Install(Handlers handlers);

void ShowMessage(const QString& text);
bool Confirm(const QString& message, const QString& explanation, const QString& action, const QString& cancel);
void ActivateProgram();
bool MenuIsOpen();

} // namespace AppRequests
