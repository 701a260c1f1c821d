#pragma once

// The lower layers reach the later modules only through hooks and services
// that the application installs, all of them here: the debug log for the back
// ends, Qt's own messages, the message service for any layer that must tell
// or ask the user something, the report windows, the program's own preference
// records, the windows that process notifications and process actions open,
// the status menu's own commands, and the requests made of the application
// object. The application object installs them when it is made.
namespace AppHooks {

void Install();

// Connects the crash reporter's requests to the report windows, in place of
// any receiver before (Install does it once).
void ConnectReportWindows();

} // namespace AppHooks
