#pragma once

// The lower layers reach the later modules only through hooks and services
// that the application installs: the debug log for the back ends, the message
// box for helpers that must tell the user something, the Debug Log window,
// the program's own preference records, and the requests made of the
// application object. The application object installs them when it is made.
namespace AppHooks {

void Install();

} // namespace AppHooks
