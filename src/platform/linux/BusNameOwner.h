#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

class QDBusServiceWatcher;

namespace Platform::Linux {

// Follows which connection owns a well-known name on a bus, without a call
// that waits: the owner is asked for once without waiting, and each change
// comes as the bus's own signal. A signal matched by the name itself would
// make Qt look the owner up with a blocking call, up to 25 s on a bus that
// is slow to answer; the watches match any sender and check it here instead.
class BusNameOwner final : public QObject {
    Q_OBJECT
public:
    BusNameOwner(const QDBusConnection& connection, const QString& name, QObject* parent = nullptr);

    // The unique name of the owner; empty while none holds the name or the
    // first answer has not come.
    QString Owner() const { return mOwner; }
    // Whether the message's sender owns the name now.
    bool Sent(const QString& sender) const { return !sender.isEmpty() && sender == mOwner; }

private:
    QString mName;
    QString mOwner;
    QDBusServiceWatcher* mWatcher = nullptr;
};

} // namespace Platform::Linux
