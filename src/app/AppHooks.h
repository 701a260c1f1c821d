#pragma once

// The lower layers reach the later modules only through hooks and services
// that the application installs, all of them here: the debug log for the back
// ends, Qt's own messages, the message service for any layer that must tell
// or ask the user something, the program's own preference records, the
// status menu's own commands, what the process catalogue and Settings ask,
// and the requests made of the application object. What the models tell is
// connected by TrayConnections and WindowRequests. The application object
// installs them when it is made.
namespace AppHooks {

void Install();

} // namespace AppHooks
