#pragma once

namespace Platform::Linux {

// Opens the connection to the session bus on a worker, so that its
// handshake with the bus runs beside start-up instead of inside it: the tray
// icon, the accessibility bridge and the notifications all ask for the
// connection soon after, on the main thread, and then find it made (or
// being made). Needs the application object; once per run.
void ConnectSessionBusEarly();

} // namespace Platform::Linux
