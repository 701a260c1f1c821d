/*
 * Asks the platform for address book access and records the answer in two flags before running the
 * caller's continuation.
 */
#include "bugreporter/ContactsStore.h"

#include "core/DebugLog.h"
#include "platform/Contacts.h"
#include "platform/DesktopActions.h"

#include <QPointer>

void ContactsStore::Authorize(std::function<void()> then)
{
    DebugLogging::LogDebugLine(QStringLiteral("Reading the user's address book entry"));
    // Reset before the request goes out, so that a repeated call does not show the last answer
    // while it waits.
    RequestFinished = false;
    WasGranted = false;
    QPointer<ContactsStore> self(this);
    Platform::ContactStore().RequestAccess([self, then](bool granted, const QString& error) {
        if (self) {
            self->requestAccessForEntityType(granted, error);
        }
        if (then) {
            then();
        }
    });
}

void ContactsStore::requestAccessForEntityType(bool granted, const QString& error)
{
    DebugLogging::LogDebugLine(QStringLiteral("Address book access: ")
                               + (granted ? QStringLiteral("True") : QStringLiteral("False")));
    if (!error.isEmpty()) {
        Platform::Desktop().Beep();
        DebugLogging::LogDebugLine(error);
    }
    // Finished is set on refusal and error too; only WasGranted tells consent from refusal.
    RequestFinished = true;
    WasGranted = granted;
}
