#pragma once

#include "platform/ServiceSlot.h"

#include <QString>

namespace Platform {

// The system's registration of the program itself to open when the user logs
// in. Main thread only.
class LoginItem {
public:
    // The registration states the system reports.
    enum Status : qint64 {
        kNotRegistered = 0,
        kEnabled = 1,
        // Registered, but the user has to allow it in the desktop's settings.
        kRequiresApproval = 2,
        // Something is registered under the program's name that does not
        // start this program.
        kNotFound = 3,
    };

    virtual ~LoginItem() = default;

    // Whether the system offers a login-item service to this program at all.
    virtual bool HasService() = 0;

    // The current registration, asked afresh. False with a technical message
    // in error when it cannot be read.
    virtual bool ReadStatus(qint64& status, QString& error) = 0;

    // Register or remove the registration. False on failure; error then holds
    // one sentence for the user, or stays empty when the system gave none.
    virtual bool Register(QString& error) = 0;
    virtual bool Unregister(QString& error) = 0;

    // Shows the desktop's settings page for login items. False with a
    // technical message in error when there is none or it cannot be opened.
    virtual bool OpenSettings(QString& error) = 0;
};

inline LoginItem& StartupApplications()
{
    return ServiceSlot<LoginItem>::Get();
}

} // namespace Platform
