#pragma once

// The lower layers reach the later modules only through hooks and services
// that the application installs, all of them here: the debug log for the back
// ends, the message box for helpers and controls that must tell the user
// something, the Debug Log window, the program's own preference records, the
// windows that process notifications and process actions open, the status
// menu's own commands, and the requests made of the application object. The
// application object installs them when it is made.
namespace AppHooks {

void Install();

// Connects the crash reporter's requests to the report windows, in place of
// any receiver before (Install does it once).
void ConnectReportWindows();

} // namespace AppHooks
