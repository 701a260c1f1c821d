#pragma once

// Connects what the models tell to those that act on it: the notifications
// to the process catalogue's scans, and the application's windows to what
// the models ask to be shown (a process's info or sample, an application's
// info, a crash report).
namespace WindowRequests {

void Connect();

// Connects the crash reporter's requests to the report windows, in place of
// any receiver before (Connect does it once).
void ConnectReportWindows();

} // namespace WindowRequests
