#pragma once

#include "platform/FileReveal.h"

namespace Platform::Linux {

// The file manager's ShowItems call on the session bus, sent without waiting
// for its answer; without a file manager there, or when it refuses or does
// not answer in time, the item's folder is opened instead.
class DBusFileReveal final : public FileReveal {
public:
    // The named connection, or the session bus when none is named.
    explicit DBusFileReveal(QString connectionName = QString());

    bool Reveal(const QString& path, QString& error) override;

private:
    QString mConnectionName;
};

} // namespace Platform::Linux
