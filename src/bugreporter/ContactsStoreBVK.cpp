/*
 * Requests access to the contact store, keeps the outcome in RequestFinished and WasGranted, and
 * then lets the caller carry on.
 */
#include "bugreporter/ContactsStoreBVK.h"

#include "core/DebugLog.h"
#include "platform/Contacts.h"
#include "platform/DesktopActions.h"

#include <QPointer>

void ContactsStoreBVK::Authorize(std::function<void()> then)
{
    CoreBasicUI::DebugLogBVK(QStringLiteral("Reading the user's contact card"));
    RequestFinished = false;
    WasGranted = false;
    QPointer<ContactsStoreBVK> self(this);
    // The lambda holds the store weakly but the continuation by value: if the store is gone, its
    // flags are skipped and the continuation still runs.
    Platform::ContactStore().RequestAccess([self, then](bool granted, const QString& error) {
        if (self) {
            self->requestAccessForEntityType(granted, error);
        }
        if (then) {
            then();
        }
    });
}

void ContactsStoreBVK::requestAccessForEntityType(bool granted, const QString& error)
{
    CoreBasicUI::DebugLogBVK(QStringLiteral("Contact card access: ")
                             + (granted ? QStringLiteral("True") : QStringLiteral("False")));
    // An error is only reported here; the flags below follow the granted argument whatever the
    // error says.
    if (!error.isEmpty()) {
        Platform::Desktop().Beep();
        CoreBasicUI::DebugLogBVK(error);
    }
    RequestFinished = true;
    WasGranted = granted;
}
