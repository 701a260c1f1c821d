#pragma once

#include <QByteArray>
#include <QStringList>

#include <chrono>

namespace Platform::Linux {

// Before the application object is made, probes the system and the session
// bus side by side (BusProbe); a bus that does not answer in time, or
// answers with something else than D-Bus, is set to "disabled:" in the
// environment, which libdbus refuses at once, so neither the program nor Qt
// ever waits on it. Each bus set aside leaves one line for the debug log.
class BusStartupCheck {
public:
    // Both probes together stay within it.
    static constexpr std::chrono::milliseconds kBudget{400};

    static void Run();
    // The lines of the last run, once; written to the debug log when it is there.
    static QStringList TakeNotes();

    // Where libdbus looks for each bus, from the environment.
    static QByteArray SystemAddress();
    static QByteArray SessionAddress();
};

} // namespace Platform::Linux
