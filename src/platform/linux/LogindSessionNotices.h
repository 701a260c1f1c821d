#pragma once

#include "platform/SessionNotices.h"

namespace Platform::Linux {

// Sleep and session notices from systemd-logind on the system bus: the
// manager's PrepareForSleep, and the Lock signal and the Active property of
// the program's own session. Any process on the bus may send a signal that
// looks like logind's, so only those whose sender currently owns
// "org.freedesktop.login1" count.
class LogindSessionNotices final : public SessionNotices {
public:
    // On the system bus, or on the named connection that the caller opened.
    explicit LogindSessionNotices(const QString& connectionName = QString());

    std::unique_ptr<SessionWatch> Watch(std::function<void()> handler, QString& error) override;

private:
    QString mConnectionName;
};

} // namespace Platform::Linux
